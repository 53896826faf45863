#!/usr/bin/env python3
"""Draws all pictures, pointers, icons and the click sound of the system, and writes the sample CD.

Run from anywhere: `python3 tools/mkart.py` rewrites resources/ and sample-cd/ in place. Standard
library only. Pictures are drawn in true colour and written as uncompressed 256-colour BMPs whose
palettes start with the 16 standard colours; pictures that must match pixel for pixel (a strip and
the picture cut from it) are written with one shared palette. Nothing is random: textures come from
a fixed hash, file contents from a seeded generator, so every run writes the same bytes.
"""

import math
import os
import shutil
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, 'resources')
CD = os.path.join(ROOT, 'sample-cd')

# ---------------------------------------------------------------------------------------------
# Colours, gradients, hashing

# The 16 colours of the standard Windows palette, in their usual order.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
       (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
FACE = (192, 192, 192)
OLIVE = (128, 128, 0)

# 4x4 ordered-dither thresholds: gradients step between neighbouring shades in a fixed pattern.
BAYER = [[(v + 0.5) / 16 for v in row]
         for row in ([0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5])]


def clamp8(v):
    return 0 if v < 0 else 255 if v > 255 else int(round(v))


def lerp(a, b, t):
    return tuple(clamp8(a[i] + (b[i] - a[i]) * t) for i in range(3))


def scale(c, f):
    return tuple(clamp8(v * f) for v in c)


def ramp(stops, t):
    """Colour at t on a gradient given as [(position, colour), ...] in rising positions."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return lerp(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


def dramp(stops, t, x, y, levels=12):
    """The gradient cut into a few shades, ordered-dithered between them: the period look."""
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    q = t * (levels - 1)
    i = int(q)
    if q - i > BAYER[y & 3][x & 3]:
        i += 1
    return ramp(stops, i / (levels - 1))


def hsh(x, y, seed=0):
    """A fixed hash of a position into [0, 1): speckle and stars without a random generator."""
    n = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xffffffff
    n = ((n ^ (n >> 13)) * 1274126177) & 0xffffffff
    return ((n ^ (n >> 16)) & 0xffffff) / 16777216.0


class XorShift:
    """Seeded byte source for the made-up level files (the same bytes on every run)."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 0x9E3779B9) & 0xffffffff or 1

    def byte(self):
        s = self.s
        s ^= (s << 13) & 0xffffffff
        s ^= s >> 17
        s ^= (s << 5) & 0xffffffff
        self.s = s
        return (s >> 11) & 0xff

    def bytes(self, n):
        return bytes(self.byte() for _ in range(n))


# ---------------------------------------------------------------------------------------------
# The picture and its drawing operations

class Image:
    def __init__(self, w, h, fill=BLACK):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def fill(self, x0, y0, w, h, c):
        """A rectangle in one colour, or in c(x, y) when c is a function."""
        for y in range(max(0, y0), min(self.h, y0 + h)):
            for x in range(max(0, x0), min(self.w, x0 + w)):
                self.px[y * self.w + x] = c(x, y) if callable(c) else c

    def crop(self, x0, y0, w, h):
        out = Image(w, h)
        for y in range(h):
            out.px[y * w:(y + 1) * w] = self.px[(y0 + y) * self.w + x0:(y0 + y) * self.w + x0 + w]
        return out

    def paste(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                self.put(x0 + x, y0 + y, other.px[y * other.w + x])

    def points(self, pts, c):
        for (x, y) in pts:
            self.put(x, y, c(x, y) if callable(c) else c)


def bevel(img, x0, y0, w, h, light, dark, width=1):
    """A frame whose top-left edge is light and bottom-right edge dark (raised; swap for sunken)."""
    for i in range(width):
        for x in range(x0 + i, x0 + w - i):
            img.put(x, y0 + i, light)
            img.put(x, y0 + h - 1 - i, dark)
        for y in range(y0 + i, y0 + h - i):
            img.put(x0 + i, y, light)
            img.put(x0 + w - 1 - i, y, dark)
        img.put(x0 + w - 1 - i, y0 + i, dark)
        img.put(x0 + i, y0 + h - 1 - i, dark)


def disc_points(cx, cy, r):
    """Pixels whose centres lie within radius r of (cx, cy)."""
    pts = []
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                pts.append((x, y))
    return pts


def polygon_points(poly):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    ys = [p[1] for p in poly]
    pts = []
    for y in range(int(min(ys)), int(max(ys)) + 1):
        yc = y + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
            if (y0 <= yc < y1) or (y1 <= yc < y0):
                xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(int(math.ceil(a - 0.5)), int(math.ceil(b - 0.5))):
                pts.append((x, y))
    return pts


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy or 1)
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def thick_line_points(x0, y0, w, h, segs, r):
    """Pixels of the box (x0, y0, w, h) within r of any segment: thick strokes with round ends."""
    pts = []
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if any(seg_dist(x + 0.5, y + 0.5, *s) <= r for s in segs):
                pts.append((x, y))
    return pts


def dilate(pts, r):
    """The point set grown by a round brush of radius r."""
    offs = [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= r * r + 1]
    return {(x + dx, y + dy) for (x, y) in pts for (dx, dy) in offs}


# ---------------------------------------------------------------------------------------------
# Bitmap fonts: 5x7 for words, 3x5 for the small tile labels

FONT57_SRC = {
    'A': ".###.|#...#|#...#|#####|#...#|#...#|#...#",
    'B': "####.|#...#|#...#|####.|#...#|#...#|####.",
    'C': ".###.|#...#|#....|#....|#....|#...#|.###.",
    'D': "####.|#...#|#...#|#...#|#...#|#...#|####.",
    'E': "#####|#....|#....|####.|#....|#....|#####",
    'F': "#####|#....|#....|####.|#....|#....|#....",
    'G': ".###.|#...#|#....|#.###|#...#|#...#|.####",
    'H': "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    'I': "###|.#.|.#.|.#.|.#.|.#.|###",
    'J': "..###|...#.|...#.|...#.|...#.|#..#.|.##..",
    'K': "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#",
    'L': "#....|#....|#....|#....|#....|#....|#####",
    'M': "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
    'N': "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#",
    'O': ".###.|#...#|#...#|#...#|#...#|#...#|.###.",
    'P': "####.|#...#|#...#|####.|#....|#....|#....",
    'Q': ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#",
    'R': "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    'S': ".####|#....|#....|.###.|....#|....#|####.",
    'T': "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    'U': "#...#|#...#|#...#|#...#|#...#|#...#|.###.",
    'V': "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    'W': "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.",
    'X': "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    'Y': "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..",
    'Z': "#####|....#|...#.|..#..|.#...|#....|#####",
    '0': ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.",
    '1': "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    '2': ".###.|#...#|....#|...#.|..#..|.#...|#####",
    '3': "#####|...#.|..#..|...#.|....#|#...#|.###.",
    '4': "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.",
    '5': "#####|#....|####.|....#|....#|#...#|.###.",
    '6': "..##.|.#...|#....|####.|#...#|#...#|.###.",
    '7': "#####|....#|...#.|..#..|.#...|.#...|.#...",
    '8': ".###.|#...#|#...#|.###.|#...#|#...#|.###.",
    '9': ".###.|#...#|#...#|.####|....#|...#.|.##..",
    '&': ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#",
    '.': "..|..|..|..|..|##|##",
    ',': "..|..|..|..|..|.#|#.",
    '-': "....|....|....|####|....|....|....",
    ':': "..|##|##|..|##|##|..",
    '/': "....#|....#|...#.|..#..|.#...|#....|#....",
    "'": "#|#|.|.|.|.|.",
    '!': "#|#|#|#|#|.|#",
    '?': ".###.|#...#|....#|...#.|..#..|.....|..#..",
    '(': "..#|.#.|#..|#..|#..|.#.|..#",
    ')': "#..|.#.|..#|..#|..#|.#.|#..",
    ' ': "...|...|...|...|...|...|...",
}

FONT35_SRC = {
    'A': ".#.|#.#|###|#.#|#.#", 'B': "##.|#.#|##.|#.#|##.", 'C': ".##|#..|#..|#..|.##",
    'D': "##.|#.#|#.#|#.#|##.", 'E': "###|#..|##.|#..|###", 'F': "###|#..|##.|#..|#..",
    'G': ".##|#..|#.#|#.#|.##", 'H': "#.#|#.#|###|#.#|#.#", 'I': "#|#|#|#|#",
    'J': "..#|..#|..#|#.#|.#.", 'K': "#.#|#.#|##.|#.#|#.#", 'L': "#..|#..|#..|#..|###",
    'M': "#...#|##.##|#.#.#|#...#|#...#", 'N': "#..#|##.#|#.##|#..#|#..#",
    'O': ".#.|#.#|#.#|#.#|.#.", 'P': "##.|#.#|##.|#..|#..", 'Q': ".#.|#.#|#.#|##.|.##",
    'R': "##.|#.#|##.|#.#|#.#", 'S': ".##|#..|.#.|..#|##.", 'T': "###|.#.|.#.|.#.|.#.",
    'U': "#.#|#.#|#.#|#.#|###", 'V': "#.#|#.#|#.#|#.#|.#.", 'W': "#...#|#...#|#.#.#|##.##|#...#",
    'X': "#.#|#.#|.#.|#.#|#.#", 'Y': "#.#|#.#|.#.|.#.|.#.", 'Z': "###|..#|.#.|#..|###",
    '-': "..|..|##|..|..", '.': ".|.|.|.|#", ' ': "..|..|..|..|..",
}


def parse_font(src):
    return {ch: s.split('|') for ch, s in src.items()}


FONT57 = parse_font(FONT57_SRC)
FONT35 = parse_font(FONT35_SRC)


class Style:
    """How a word is set: font, horizontal and vertical scale, extra bold columns, letter gap."""

    def __init__(self, sx=1, sy=1, bold=0, gap=1, font=FONT57):
        self.sx, self.sy, self.bold, self.gap, self.font = sx, sy, bold, gap, font

    def mask(self, text):
        """Pixels of the set text relative to its top-left corner, with its width and height."""
        pts = set()
        x = 0
        for ch in text:
            g = self.font[ch]
            for gy, row in enumerate(g):
                for gx, c in enumerate(row):
                    if c == '#':
                        for yy in range(self.sy):
                            for xx in range(self.sx + self.bold):
                                pts.add((x + gx * self.sx + xx, gy * self.sy + yy))
            x += len(g[0]) * self.sx + self.bold + self.gap * self.sx
        w = x - self.gap * self.sx if text else 0
        h = len(next(iter(self.font.values()))) * self.sy
        return pts, w, h

    def size(self, text):
        _, w, h = self.mask(text)
        return w, h


def grad_fill(stops, levels=10):
    """A text fill that runs from top to bottom of the letters, dithered."""
    return lambda ty, x, y: dramp(stops, ty, x, y, levels)


def draw_text(img, x0, y0, text, st, fill, shadow=None, glow=None, outline=None):
    """Sets text with its top-left at (x0, y0). fill: a colour or f(ty, x, y) with ty 0..1 from
    the top of the letters. shadow: (dx, dy, colour); glow: (radius, colour); outline: colour."""
    mask, w, h = st.mask(text)
    pts = {(x0 + x, y0 + y) for (x, y) in mask}
    body = dilate(pts, 1) if outline else pts
    if glow:
        img.points(dilate(body, glow[0]), glow[1])
    if shadow:
        dx, dy, c = shadow
        img.points({(x + dx, y + dy) for (x, y) in body}, c)
    if outline:
        img.points(body - pts, outline)
    for (x, y) in pts:
        ty = (y - y0) / float(max(1, h - 1))
        img.put(x, y, fill(ty, x, y) if callable(fill) else fill)
    return w, h


def centre_text(img, rect, text, st, fill, dx=0, dy=0, extra=(0, 0), **kw):
    """Sets text centred in rect (x, y, w, h), then moved by (dx, dy). extra: room kept for a
    shadow to the right and below, so that the text with its shadow is what is centred."""
    w, h = st.size(text)
    x = rect[0] + (rect[2] - w - extra[0]) // 2 + dx
    y = rect[1] + (rect[3] - h - extra[1]) // 2 + dy
    draw_text(img, x, y, text, st, fill, **kw)
    return x, y, w, h


# Text fills used across the pictures.
CHROME = [(0, (255, 255, 255)), (0.42, (150, 175, 235)), (0.5, (30, 40, 110)),
          (0.72, (100, 125, 215)), (1, (225, 235, 255))]
FIRE = [(0, (255, 255, 170)), (0.35, (255, 210, 40)), (0.75, (235, 90, 10)), (1, (150, 20, 0))]
GOLD = [(0, (255, 250, 200)), (0.45, (240, 200, 80)), (0.55, (160, 100, 20)), (1, (250, 215, 120))]
RED = [(0, (255, 90, 70)), (1, (165, 0, 0))]
BLUE = [(0, (80, 125, 255)), (1, (0, 0, 150))]


# ---------------------------------------------------------------------------------------------
# File formats

def build_palette(images):
    """16 standard colours, then the pictures' other colours: all of them when they fit,
    otherwise 240 found by median cut. One palette for several pictures keeps them identical."""
    counts = {}
    for im in images:
        for c in im.px:
            counts[c] = counts.get(c, 0) + 1
    vga = set(VGA)
    extra = {c: n for c, n in counts.items() if c not in vga}
    if len(extra) <= 240:
        pal = VGA + sorted(extra)
    else:
        pal = VGA + median_cut(extra, 240)
    return pal + [BLACK] * (256 - len(pal))


def median_cut(counts, n):
    boxes = [sorted(counts.items())]
    while len(boxes) < n:
        best, best_score, best_ch = None, -1, 0
        for i, b in enumerate(boxes):
            if len(b) < 2:
                continue
            for ch in range(3):
                vals = [c[ch] for c, _ in b]
                score = (max(vals) - min(vals)) * math.sqrt(sum(k for _, k in b))
                if score > best_score:
                    best, best_score, best_ch = i, score, ch
        if best is None:
            break
        b = sorted(boxes[best], key=lambda e: (e[0][best_ch], e[0]))
        total = sum(k for _, k in b)
        acc, cut = 0, 1
        for j, (_, k) in enumerate(b):
            acc += k
            if acc * 2 >= total:
                cut = max(1, min(len(b) - 1, j + 1))
                break
        boxes[best:best + 1] = [b[:cut], b[cut:]]
    pal = []
    for b in boxes:
        total = sum(k for _, k in b)
        pal.append(tuple(clamp8(sum(c[i] * k for c, k in b) / total) for i in range(3)))
    return sorted(pal)


def palette_indices(img, pal):
    index = {}
    for i, c in enumerate(pal[:16]):
        index.setdefault(c, i)
    for i, c in enumerate(pal):
        index.setdefault(c, i)
    out = []
    for c in img.px:
        i = index.get(c)
        if i is None:
            i = min(range(256), key=lambda k: sum((pal[k][j] - c[j]) ** 2 for j in range(3)))
            index[c] = i
        out.append(i)
    return out


def bmp_bytes(img, pal):
    """An uncompressed 8-bit BMP: BITMAPINFOHEADER, 256 palette entries, bottom-up rows."""
    idx = palette_indices(img, pal)
    stride = (img.w + 3) & ~3
    rows = bytearray()
    for y in range(img.h - 1, -1, -1):
        rows += bytes(idx[y * img.w:(y + 1) * img.w]) + b'\0' * (stride - img.w)
    offset = 14 + 40 + 256 * 4
    head = b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, img.w, img.h, 1, 8, 0, len(rows), 3780, 3780, 256, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in pal)
    return head + info + palette + bytes(rows)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def save_bmps(pairs):
    """Writes [(path, image), ...] with one palette shared by all of them."""
    pal = build_palette([im for _, im in pairs])
    for path, im in pairs:
        write(path, bmp_bytes(im, pal))


def ico_bytes(img, transparent):
    """A 32x32 icon of 16 colours: pixels equal to transparent become clear in the AND mask."""
    idx = []
    for c in img.px:
        if c == transparent:
            idx.append(None)
        else:
            idx.append(min(range(16), key=lambda k: sum((VGA[k][j] - c[j]) ** 2 for j in range(3))))
    xor, andm = bytearray(), bytearray()
    for y in range(31, -1, -1):
        row = [idx[y * 32 + x] for x in range(32)]
        for x in range(0, 32, 2):
            xor.append(((row[x] or 0) << 4) | (row[x + 1] or 0))
        bits = 0
        for x in range(32):
            bits = (bits << 1) | (1 if row[x] is None else 0)
        andm += struct.pack('>I', bits)
    info = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in VGA)
    image = info + palette + bytes(xor) + bytes(andm)
    head = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 16, 0, 1, 4, len(image), 22)
    return head + image


def cur_bytes(shape, hot):
    """A 32x32 black-and-white pointer. shape[y][x]: None clear, 0 black, 1 white."""
    xor, andm = bytearray(), bytearray()
    for y in range(31, -1, -1):
        xb = ab = 0
        for x in range(32):
            v = shape[y][x]
            xb = (xb << 1) | (1 if v == 1 else 0)
            ab = (ab << 1) | (1 if v is None else 0)
        xor += struct.pack('>I', xb)
        andm += struct.pack('>I', ab)
    info = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + palette + bytes(xor) + bytes(andm)
    head = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, hot[0], hot[1], len(image), 22)
    return head + image


def wav_bytes(samples, rate):
    """8-bit mono PCM in a RIFF WAVE file."""
    data = bytes(samples)
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate, 1, 8)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data
    if len(data) % 2:
        body += b'\0'
    return b'RIFF' + struct.pack('<I', len(body)) + body


# ---------------------------------------------------------------------------------------------
# Shared motifs: flags, the disc, the logo, landscapes

def draw_flag(img, x0, y0, w, h, kind, wave=0.0):
    """A national flag in the box, with a thin dark edge. wave > 0 shades it in soft folds."""
    def colour(u, v):
        if kind == 'DEN':
            # Off-centre cross of the Nordic flags.
            cross = abs(u - 0.375) < 0.055 or abs(v - 0.5) < 0.08
            return WHITE if cross else (200, 16, 46)
        if kind == 'GER':
            return [(16, 16, 16), (221, 0, 0), (255, 206, 0)][min(2, int(v * 3))]
        if kind == 'POL':
            return (250, 250, 250) if v < 0.5 else (220, 20, 60)
        # The Union flag: diagonals in white with red, then the broad white and red cross.
        px, py = u * w, v * h
        dd1 = abs(px * h - py * w) / math.hypot(w, h)
        dd2 = abs(px * h - (h - py) * w) / math.hypot(w, h)
        t = h / 15.0
        if abs(px - w / 2) < t * 1.6 or abs(py - h / 2) < t * 1.6:
            return (200, 16, 46) if abs(px - w / 2) < t or abs(py - h / 2) < t else WHITE
        if dd1 < t * 1.5 or dd2 < t * 1.5:
            # The red diagonals lie off the middle of the white ones, as they do on the flag.
            side1 = (px * h - py * w) > 0
            side2 = (px * h - (h - py) * w) > 0
            red1 = dd1 < t * 0.6 and (side1 == (px < w / 2))
            red2 = dd2 < t * 0.6 and (side2 != (px < w / 2))
            return (200, 16, 46) if red1 or red2 else WHITE
        return (1, 33, 105)

    for y in range(h):
        for x in range(w):
            if x in (0, w - 1) or y in (0, h - 1):
                c = (20, 20, 30)
            else:
                c = colour((x + 0.5) / w, (y + 0.5) / h)
                if wave:
                    f = 1.0 + wave * math.sin((x + y * 0.35) * 2 * math.pi / (w / 2.5))
                    levels = [0.8, 0.9, 1.0, 1.1]
                    q = (f - (1 - wave)) / (2 * wave) * (len(levels) - 1)
                    i = int(q)
                    if q - i > BAYER[(y0 + y) & 3][(x0 + x) & 3]:
                        i += 1
                    c = scale(c, levels[max(0, min(len(levels) - 1, i))])
            img.put(x0 + x, y0 + y, c)


def disc_cell(angle_deg, bg, size=39):
    """A size x size (39x39 unless told) picture of the publisher's disc over the ground bg(x, y), its red mark turned
    angle_deg clockwise from the top. The sheen stays still while the mark goes round."""
    cell = Image(size, size)
    k = size / 39.0
    cx = cy = size / 2.0
    a = math.radians(angle_deg)
    mx, my = cx + 12.5 * k * math.sin(a), cy - 12.5 * k * math.cos(a)
    sheen = [(0, (150, 155, 175)), (0.45, (205, 210, 225)), (0.7, (245, 245, 255)),
             (0.85, (255, 235, 200)), (1, (200, 230, 255))]
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            r = math.hypot(px - cx, py - cy) / k
            if r > 18.6:
                c = bg(x, y)
            elif r > 17.4:
                c = (40, 44, 60)
            elif r < 2.8:
                c = bg(x, y)
            elif r < 3.9:
                c = (60, 64, 80)
            elif r < 6.5:
                c = (170, 185, 200) if r < 5.4 else (120, 130, 150)
            else:
                phi = math.atan2(py - cy, px - cx)
                t = 0.5 + 0.5 * math.cos(2 * (phi + 0.6))
                c = dramp(sheen, t, x, y, 8)
            if math.hypot(px - mx, py - my) <= 3.3 * k:
                c = (255, 140, 120) if math.hypot(px - mx + 1, py - my + 1) < 1.3 else (210, 20, 30)
            cell.put(x, y, c)
    return cell


def draw_wordmark(img, x0, y0, st, shadow_colour, small=False):
    """The publisher's name in blue chrome with a navy edge and a red underline sweep; small
    sizes get a plain blue, which stays readable."""
    w, h = st.size('TARNWICK')
    if small:
        draw_text(img, x0, y0, 'TARNWICK', st, grad_fill(BLUE, 6), shadow=(1, 1, shadow_colour))
    else:
        draw_text(img, x0, y0, 'TARNWICK', st, grad_fill(CHROME, 12), outline=(0, 0, 64),
                  shadow=(2, 2, shadow_colour))
    # The sweep under the name narrows to the right.
    for i in range(w):
        t = i / float(w)
        thick = 3 if t < 0.6 else 2 if t < 0.85 else 1
        for k in range(thick):
            img.put(x0 + i, y0 + h + 3 + k, (220, 20, 30) if k < thick - 1 or thick == 1 else (130, 0, 10))
    return w, h


SKY = [(0, (18, 8, 48)), (0.55, (70, 30, 95)), (0.85, (170, 70, 80)), (1, (235, 140, 70))]


def landscape(img, x0, y0, w, h, seed, cliff_from=0.64, moon_at=(0.16, 0.26)):
    """A gloomy dusk: dithered sky, stars, moon, two mountain ridges, and on the right a cliff
    whose stream falls into a dark pool."""
    def ridge(x, base, amp, k):
        return h * base + amp * (math.sin(x * 0.045 * k + seed) + 0.6 * math.sin(x * 0.11 * k + 2 * seed)
                                 + 0.3 * math.sin(x * 0.27 * k + 3 * seed))

    cx0 = int(w * cliff_from)
    fall0 = cx0 + max(6, int(w * 0.05))
    fall1 = fall0 + max(6, w // 45)
    pool = int(h * 0.9)

    def cliff_top(x):
        u = (x - cx0) / float(max(1, w - cx0))
        lip = 3 if fall0 <= x < fall1 else 0
        return h * (0.40 - 0.16 * u) + 2.0 * math.sin(x * 0.8 + seed) + 1.5 * math.sin(x * 0.33) + lip

    def face(y):
        return cx0 - (y - h * 0.4) * 0.10 + 2.5 * math.sin(y * 0.45 + seed)

    rock = [(0, (84, 72, 104)), (0.4, (46, 38, 62)), (1, (16, 12, 26))]
    for y in range(h):
        for x in range(w):
            X, Y = x0 + x, y0 + y
            c = dramp(SKY, y / (h * 0.78), X, Y, 14)
            if y < h * 0.5 and hsh(X, Y, seed) > 0.993:
                c = (255, 255, 230)
            if y >= ridge(x, 0.5, h * 0.07, 1.0):
                c = dramp([(0, (70, 45, 95)), (1, (40, 25, 60))], (y - h * 0.45) / (h * 0.5), X, Y, 5)
            if y >= ridge(x, 0.68, h * 0.06, 1.7):
                c = (22, 14, 34)
            top = cliff_top(x)
            if x >= face(y) and y >= top:
                c = dramp(rock, (y - top) / (h * 0.55), X, Y, 8)
                if (y + int(2 * math.sin(x * 0.15 + seed))) % 7 == 0 and hsh(x // 5, y, seed + 5) > 0.3:
                    c = scale(c, 0.7)  # rock strata
                if x - face(y) < 2 or y - top < 1.5:
                    c = (110, 96, 130)  # moonlit edge
            if fall0 <= x < fall1 and y >= cliff_top(x) - 1 and y < pool:
                streak = hsh(x, (y + x * 7) // 3, seed + 2)
                c = (235, 240, 255) if streak > 0.55 else (150, 175, 230) if streak > 0.2 else (90, 110, 170)
            if y >= pool:
                c = (14, 16, 40) if hsh(x // 3, y, seed + 3) > 0.2 else (40, 50, 100)
            mist = math.hypot((x - (fall0 + fall1) / 2.0) / 1.6, y - pool)
            if mist < max(5, w * 0.018) and hsh(X, Y, seed + 4) > 0.45:
                c = (200, 210, 240)
            img.put(X, Y, c)
    if moon_at:
        mx, my, r = x0 + w * moon_at[0], y0 + h * moon_at[1], max(6, h * 0.1)
        inner = set(disc_points(mx + r * 0.45, my - r * 0.2, r * 0.9))
        for (x, y) in disc_points(mx, my, r):
            if (x, y) not in inner:
                img.put(x, y, (245, 235, 180))


def ground_slate(x, y):
    """The dark stone of the backgrounds: a coarse speckle dithered into a few shades."""
    t = 0.35 + 0.15 * (1 - y / 453.0) + 0.7 * (hsh(x // 2, y // 2, 7) - 0.5)
    return dramp([(0, (8, 8, 22)), (1, (50, 50, 84))], t, x, y, 6)


def groove(img, x0, y0, w, h, margin=2, width=2):
    """A dark field for a control, sunk into the ground by a two-pixel frame."""
    bevel(img, x0 - margin - width, y0 - margin - width, w + 2 * (margin + width), h + 2 * (margin + width),
          (4, 4, 12), (80, 80, 120), width)


# ---------------------------------------------------------------------------------------------
# Level menu pictures

PLAIN_DARK = (8, 8, 22)


def make_splash(with_publisher=True):
    img = Image(313, 77)
    sky = [(0, (30, 10, 70)), (0.5, (12, 6, 40)), (1, (0, 0, 8))]
    img.fill(0, 0, 313, 77, lambda x, y: dramp(sky, y / 76.0, x, y, 10))
    for y in range(77):
        for x in range(313):
            if hsh(x, y, 3) > 0.992:
                img.put(x, y, (200, 200, 255) if hsh(x, y, 4) > 0.5 else WHITE)
    title = Style(sx=4, sy=5, bold=2, gap=1)
    if with_publisher:
        centre_text(img, (0, 6, 313, 44), 'GLOOMFALL', title, grad_fill(CHROME, 12), extra=(3, 3),
                    outline=BLACK, shadow=(3, 3, (0, 0, 0)))
        pub = Style(sx=2, sy=2, bold=1, gap=1)
        x, y, w, h = centre_text(img, (0, 52, 313, 18), 'TARNWICK', pub, grad_fill(RED, 6),
                                 shadow=(1, 1, BLACK))
        for i in range(60):
            c = lerp((40, 40, 110), (160, 170, 240), i / 59.0)
            img.put(x - 8 - i, y + h // 2, c)
            img.put(x + w + 7 + i, y + h // 2, c)
    else:
        # Title high up: the lower part carries the loading message later.
        t2 = Style(sx=4, sy=4, bold=2, gap=1)
        centre_text(img, (0, 4, 313, 30), 'GLOOMFALL', t2, grad_fill(CHROME, 12), extra=(3, 3),
                    outline=BLACK, shadow=(3, 3, BLACK))
        for x in range(313):
            h = 70 + 3 * math.sin(x * 0.05) + 2 * math.sin(x * 0.17 + 1)
            for y in range(int(h), 77):
                img.put(x, y, (10, 6, 24))
    bevel(img, 0, 0, 313, 77, (90, 90, 160), (4, 4, 20), 1)
    return img


def make_main_bg():
    img = Image(632, 453)
    img.fill(0, 0, 632, 453, ground_slate)
    controls = [(14, 14, 154, 364),  # the five game panels as one column
                (182, 199, 153, 178), (348, 199, 269, 178),  # level list, description
                (8, 386, 331, 25), (8, 414, 249, 31), (348, 386, 73, 25)]  # hint, menu bar, Copy
    for r in controls:
        groove(img, *r)
    for (x, y, w, h) in controls:
        img.fill(x - 2, y - 2, w + 4, h + 4, PLAIN_DARK)
    # Title across the top of the free area right of the game column.
    title = Style(sx=5, sy=6, bold=2, gap=1)
    centre_text(img, (182, 10, 436, 50), 'GLOOMFALL', title, grad_fill(CHROME, 14), extra=(4, 4),
                outline=BLACK, shadow=(4, 4, (2, 2, 8)))
    # The scene between title and list, framed like a picture on the wall.
    sx, sy, sw, sh = 186, 70, 428, 114
    bevel(img, sx - 3, sy - 3, sw + 6, sh + 6, (110, 110, 160), (4, 4, 12), 2)
    img.fill(sx - 1, sy - 1, sw + 2, sh + 2, BLACK)
    landscape(img, sx, sy, sw, sh, seed=1)
    # Publisher's mark in the bottom right corner.
    cell = disc_cell(0, lambda x, y: ground_slate(560 + x, 396 + y))
    img.paste(cell, 576, 396)
    small = Style(sx=1, sy=2, bold=1, gap=1)
    draw_text(img, 440, 406, 'A TARNWICK', small, (170, 175, 220), shadow=(1, 1, BLACK))
    draw_text(img, 440, 422, 'CD-ROM', small, (170, 175, 220), shadow=(1, 1, BLACK))
    return img


def make_game_pictures():
    pics = []
    big = Style(sx=2, sy=3, bold=1, gap=1)

    # 1: olive camouflage, stencil yellow.
    g = Image(150, 64)
    for y in range(64):
        for x in range(150):
            v = math.sin(x * 0.09 + math.sin(y * 0.13) * 2) + math.sin(y * 0.17 + math.cos(x * 0.07) * 2)
            c = (86, 96, 52) if v > 0.6 else (60, 66, 36) if v > -0.4 else (112, 104, 70)
            if hsh(x, y, 11) > 0.9:
                c = scale(c, 0.8)
            g.put(x, y, c)
    centre_text(g, (0, 6, 150, 24), 'COMMAND &', big, grad_fill(FIRE, 8), outline=BLACK, shadow=(2, 2, (20, 20, 10)))
    centre_text(g, (0, 34, 150, 24), 'CONQUER', big, grad_fill(FIRE, 8), outline=BLACK, shadow=(2, 2, (20, 20, 10)))
    pics.append(g)

    # 2: deep space with a planet's rim.
    g = Image(150, 64)
    space = [(0, (0, 0, 10)), (1, (10, 20, 70))]
    g.fill(0, 0, 150, 64, lambda x, y: dramp(space, y / 63.0, x, y, 8))
    for y in range(64):
        for x in range(150):
            if hsh(x, y, 21) > 0.985:
                g.put(x, y, WHITE)
            d = math.hypot(x - 120, y - 110)
            if d < 70:
                g.put(x, y, dramp([(0, (20, 60, 140)), (1, (120, 200, 255))], (d - 40) / 30.0, x, y, 8))
    st = Style(sx=2, sy=4, bold=1, gap=1)
    centre_text(g, (0, 0, 150, 64), 'DESCENT II', st, grad_fill(FIRE, 10), extra=(2, 2),
                outline=(60, 0, 0), shadow=(2, 2, BLACK))
    pics.append(g)

    # 3: dark rock over a glow of fire.
    g = Image(150, 64)
    for y in range(64):
        for x in range(150):
            t = y / 63.0 + 0.25 * (hsh(x // 3, y // 3, 31) - 0.5)
            g.put(x, y, dramp([(0, (20, 6, 4)), (0.6, (60, 14, 6)), (1, (200, 70, 10))], t, x, y, 8))
    st = Style(sx=3, sy=5, bold=2, gap=1)
    centre_text(g, (0, 0, 150, 64), 'DOOM II', st, grad_fill([(0, (230, 220, 200)), (0.5, (150, 120, 90)),
                                                             (1, (90, 50, 30))], 8),
                extra=(3, 3), outline=BLACK, shadow=(3, 3, (10, 0, 0)))
    pics.append(g)

    # 4: hazard stripes top and bottom, steel between.
    g = Image(150, 64)
    for y in range(64):
        for x in range(150):
            if y < 7 or y >= 57:
                c = (255, 200, 0) if ((x + y) // 6) % 2 == 0 else (20, 20, 20)
            else:
                c = dramp([(0, (90, 95, 110)), (1, (40, 42, 55))], (y - 7) / 50.0, x, y, 8)
                if (x % 25 == 3 or x % 25 == 21) and y % 12 == 10:
                    c = (150, 155, 170)
            g.put(x, y, c)
    red = grad_fill([(0, (255, 120, 60)), (1, (180, 0, 0))], 8)
    centre_text(g, (0, 8, 150, 24), 'DUKE NUKEM', big, red, outline=(255, 230, 0), shadow=(2, 2, BLACK))
    st3 = Style(sx=3, sy=3, bold=2, gap=1)
    centre_text(g, (0, 32, 150, 24), '3D', st3, red, outline=(255, 230, 0), shadow=(2, 2, BLACK))
    pics.append(g)

    # 5: blue-grey castle stones, gold letters.
    g = Image(150, 64)
    for y in range(64):
        for x in range(150):
            row = y // 11
            off = 0 if row % 2 == 0 else 11
            bx, by = (x + off) % 22, y % 11
            if bx == 0 or by == 0:
                c = (30, 32, 40)
            elif bx == 1 or by == 1:
                c = (120, 125, 145)
            elif bx == 21 or by == 10:
                c = (50, 54, 70)
            else:
                c = (80, 86, 106) if hsh((x + off) // 22, row, 51) > 0.5 else (72, 78, 96)
            g.put(x, y, c)
    st = Style(sx=2, sy=4, bold=1, gap=1)
    centre_text(g, (0, 0, 150, 64), 'WARCRAFT II', st, grad_fill(GOLD, 10), extra=(2, 2),
                outline=(50, 25, 0), shadow=(2, 2, BLACK))
    pics.append(g)
    return pics


# Menu bar item areas in strip coordinates (x0, x1 inclusive); HELP lies left of the panel's view.
MENU_ITEMS = [('HELP', 2, 80, RED), ('ABOUT', 83, 183, BLUE), ('INFO', 185, 255, RED), ('EXIT', 257, 325, BLUE)]


def make_menu_strips():
    ground = [(0, (168, 176, 200)), (1, (104, 112, 140))]

    def base():
        img = Image(340, 30)
        img.fill(0, 0, 340, 30, lambda x, y: dramp(ground, y / 29.0, x, y, 10))
        for x in range(340):
            img.put(x, 0, (210, 216, 232))
            img.put(x, 29, (52, 56, 80))
        for x in (82, 184, 256, 326):
            for y in range(2, 28):
                img.put(x, y, (70, 74, 100))
                img.put(x + 1, y, (200, 206, 226))
        return img

    st = Style(sx=2, sy=3, bold=1, gap=1)
    looks = []
    for look in ('up', 'hg', 'dn'):
        img = base()
        for word, x0, x1, fill in MENU_ITEMS:
            rect = (x0, 1, x1 - x0 + 1, 28)
            if look == 'up':
                centre_text(img, rect, word, st, grad_fill(fill, 6), extra=(2, 2), shadow=(2, 2, (36, 38, 60)))
            elif look == 'hg':
                centre_text(img, rect, word, st, grad_fill(fill, 6), extra=(2, 2), shadow=(2, 2, (240, 244, 255)))
            else:
                centre_text(img, rect, word, st, grad_fill(fill, 6), extra=(2, 2), dx=2, dy=2)
        looks.append(img)
    return looks


def make_ok_buttons():
    def base():
        img = Image(50, 30)
        img.fill(0, 0, 50, 30, lambda x, y: (168, 168, 176) if (x % 3 == 0 and y % 3 == 0) else (208, 208, 212))
        bevel(img, 0, 0, 46, 30, WHITE, (120, 120, 128), 1)
        return img

    st = Style(sx=2, sy=3, bold=1, gap=1)
    out = []
    rect = (0, 0, 46, 30)
    for look in ('up', 'hg', 'dn'):
        img = base()
        if look == 'up':
            centre_text(img, rect, 'OK', st, grad_fill(BLUE, 6), extra=(2, 2), shadow=(2, 2, (70, 70, 80)))
        elif look == 'hg':
            centre_text(img, rect, 'OK', st, grad_fill(BLUE, 6), extra=(2, 2), shadow=(2, 2, (250, 250, 255)))
        else:
            centre_text(img, rect, 'OK', st, grad_fill(BLUE, 6), extra=(2, 2), dx=1, dy=2)
        out.append(img)
    return out


def make_home_pic():
    img = Image(300, 220)
    img.fill(0, 0, 300, 220, lambda x, y: dramp([(0, (236, 236, 244)), (1, (176, 180, 200))], y / 219.0, x, y, 10))
    red = grad_fill(RED, 6)
    centre_text(img, (0, 6, 300, 24), 'VISIT US ON THE WEB', Style(sx=2, sy=3, bold=1, gap=1), red,
                extra=(1, 1), shadow=(1, 1, (90, 90, 110)))
    # The address sits in a white field that is exactly the link area (columns 7..293, rows 34..70).
    img.fill(7, 34, 287, 37, WHITE)
    bevel(img, 7, 34, 287, 37, (120, 120, 140), (250, 250, 255), 1)
    st = Style(sx=2, sy=4, bold=1, gap=1)
    x, y, w, h = centre_text(img, (8, 35, 285, 35), 'WWW.TARNWICK.EXAMPLE', st, red, extra=(0, 4))
    img.fill(x, y + h + 2, w, 2, (200, 0, 0))
    # A browser window showing the home page.
    bx, by, bw, bh = 12, 80, 276, 134
    bevel(img, bx, by, bw, bh, WHITE, (64, 64, 72), 2)
    img.fill(bx + 2, by + 2, bw - 4, bh - 4, FACE)
    img.fill(bx + 3, by + 3, bw - 6, 10, lambda x, yy: dramp([(0, (0, 0, 128)), (1, (16, 132, 208))], (x - bx) / float(bw), x, yy, 8))
    draw_text(img, bx + 6, by + 5, 'TARNWICK - HOME PAGE', Style(font=FONT35), WHITE)
    for i in range(4):
        img.fill(bx + 5 + i * 22, by + 16, 19, 10, FACE)
        bevel(img, bx + 5 + i * 22, by + 16, 19, 10, WHITE, (96, 96, 96), 1)
        img.fill(bx + 9 + i * 22, by + 19, 11, 4, [(0, 128, 0), (128, 0, 0), (0, 0, 128), (128, 128, 0)][i])
    px, py, pw, ph = bx + 4, by + 29, bw - 8, bh - 33
    img.fill(px, py, pw, ph, WHITE)
    bevel(img, px, py, pw, ph, (96, 96, 96), WHITE, 1)
    draw_wordmark(img, px + 8, py + 6, Style(sx=2, sy=2, bold=1, gap=1), (190, 190, 210), small=True)
    # Links down the left, text lines and a picture on the right.
    for i in range(5):
        img.fill(px + 8, py + 32 + i * 13, 44, 8, [(0, 0, 200), (200, 0, 0)][i % 2])
        bevel(img, px + 8, py + 32 + i * 13, 44, 8, (160, 160, 255) if i % 2 == 0 else (255, 160, 160), BLACK, 1)
    for i in range(8):
        ln = 120 - (i * 37) % 50
        img.fill(px + 62, py + 33 + i * 8, ln, 3, (128, 128, 136))
    ix, iy = px + 196, py + 32
    landscape(img, ix, iy, 60, 56, seed=4, cliff_from=0.55)
    bevel(img, ix - 1, iy - 1, 62, 58, (96, 96, 96), WHITE, 1)
    return img


def make_ok_glyph():
    """Check mark and its greyed form side by side on olive, the usual key colour of button
    glyphs: the bottom-left pixel names the colour that the button leaves transparent."""
    img = Image(36, 18, OLIVE)
    segs = [(3.5, 9.5, 7.0, 13.0), (7.0, 13.0, 14.5, 4.0)]
    mark = thick_line_points(0, 0, 18, 17, segs, 1.6)
    img.points(mark, (0, 128, 0))
    img.points([(x, y) for (x, y) in thick_line_points(0, 0, 18, 17, segs, 0.6)], (0, 255, 0))
    grey = [(x + 18, y) for (x, y) in mark]
    img.points([(x + 1, y + 1) for (x, y) in grey], WHITE)
    img.points(grey, (128, 128, 128))
    return img


def hand_cursor():
    """The pointing hand, drawn upright in its own frame and turned 45 degrees so that the finger
    tip points up and left to the hot spot at (0, 0)."""
    def capsule(ax, ay, bx, by, r):
        return lambda X, Y: seg_dist(X, Y, ax, ay, bx, by) <= r

    def rrect(x0, y0, x1, y1, r):
        def f(X, Y):
            cx, cy = min(max(X, x0 + r), x1 - r), min(max(Y, y0 + r), y1 - r)
            return math.hypot(X - cx, Y - cy) <= r
        return f

    parts = [('index', capsule(0, 2.4, 0, 15, 2.4)),
             ('f1', capsule(4.6, 12.6, 4.6, 15, 2.2)),
             ('f2', capsule(8.8, 14.4, 8.8, 17, 2.1)),
             ('f3', capsule(12.6, 16.4, 12.6, 18.5, 1.9)),
             ('thumb', capsule(-2.2, 22.0, -6.4, 16.5, 2.1)),
             ('palm', rrect(-2.4, 14.0, 14.5, 26.0, 3.5)),
             ('cuff', rrect(0.2, 25.5, 13.6, 30.0, 0.8))]
    separated = {frozenset(p) for p in (('index', 'f1'), ('f1', 'f2'), ('f2', 'f3'), ('thumb', 'palm'),
                                        ('cuff', 'palm'), ('cuff', 'thumb'), ('index', 'thumb'))}
    k = 1 / math.sqrt(2) / 0.95
    off = 0.2

    def part_at(x, y):
        sx, sy = x + 0.5 - off, y + 0.5 - off
        X, Y = (sx - sy) * k, (sx + sy) * k
        for name, f in parts:
            if f(X, Y):
                return name
        return None

    grid = [[part_at(x, y) for x in range(32)] for y in range(32)]
    shape = [[None] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            p = grid[y][x]
            if p is None:
                continue
            edge = False
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                q = grid[ny][nx] if 0 <= nx < 32 and 0 <= ny < 32 else None
                if q is None or (q != p and frozenset((p, q)) in separated and (p, q) < (q, p)):
                    edge = True
            shape[y][x] = 0 if edge else 1
    return shape


def make_icon(kind):
    """32x32 program icons in the 16 standard colours: the disc with a red arrow (the level menu)
    or with a green play mark (the start program)."""
    clear = (1, 2, 3)
    img = Image(32, 32, clear)
    cx = cy = 16.0
    for y in range(32):
        for x in range(32):
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r <= 15.5:
                phi = math.atan2(y + 0.5 - cy, x + 0.5 - cx)
                c = WHITE if math.cos(2 * (phi + 0.6)) > 0.55 else FACE
                if r > 14.5:
                    c = (128, 128, 128)
                elif r < 2.5:
                    c = clear
                elif r < 3.5:
                    c = (128, 128, 128)
                elif r < 6:
                    c = (0, 255, 255) if r < 5 else (0, 128, 128)
                img.put(x, y, c)
    if kind == 'menu':
        arrow = [(13, 6), (19, 6), (19, 16), (25, 16), (16, 26), (7, 16), (13, 16)]
        img.points(polygon_points(arrow), (255, 0, 0))
        edge = dilate(polygon_points(arrow), 1) - set(polygon_points(arrow))
        img.points(edge, (128, 0, 0))
    else:
        tri = [(11, 8), (25, 16), (11, 24)]
        pts = polygon_points(tri)
        img.points(dilate(pts, 1) - set(pts), (0, 128, 0))
        img.points(pts, (0, 255, 0))
    return ico_bytes(img, clear)


# ---------------------------------------------------------------------------------------------
# About box and product-line panel

FLAG_CELLS = [('DEN', 15), ('GBR', 75), ('GER', 138), ('POL', 201), ('OK', 368)]
BAR_GROUND = [(0, (196, 202, 220)), (1, (112, 120, 148))]


def bar_ground(x, yb):
    """The bar's ground at row yb of a band: the same in every band."""
    if yb == 0:
        return (228, 232, 242)
    if yb == 33:
        return (60, 64, 86)
    return dramp(BAR_GROUND, yb / 33.0, x, yb, 10)


def make_flags():
    img = Image(425, 102)
    for band in range(3):
        for yb in range(34):
            for x in range(425):
                img.put(x, band * 34 + yb, bar_ground(x, yb))
        # Engraved publisher's name between the flags and the OK button.
        st = Style(sx=1, sy=2, bold=1, gap=1)
        w, h = st.size('TARNWICK')
        tx = 250 + (114 - w) // 2
        draw_text(img, tx + 1, band * 34 + 11, 'TARNWICK', st, (236, 240, 250))
        draw_text(img, tx, band * 34 + 10, 'TARNWICK', st, (70, 76, 104))
    ok = Style(sx=2, sy=3, bold=1, gap=1)
    for band, look in enumerate(('normal', 'hover', 'pressed')):
        top = band * 34
        for kind, cx in FLAG_CELLS:
            # Visible button area: 43x32 from the cell's top-left corner.
            if kind == 'OK':
                rect = (cx, top, 43, 32)
                if look == 'normal':
                    centre_text(img, rect, 'OK', ok, grad_fill(BLUE, 6), extra=(2, 2), shadow=(2, 2, (30, 32, 50)))
                elif look == 'hover':
                    centre_text(img, rect, 'OK', ok, grad_fill(BLUE, 6), extra=(2, 2), glow=(2, (255, 255, 215)))
                else:
                    centre_text(img, rect, 'OK', ok, grad_fill(BLUE, 6), extra=(2, 2), dx=2, dy=2)
                continue
            fx, fy, fw, fh = cx + 4, top + 4, 32, 21
            if look == 'normal':
                img.fill(fx + 3, fy + 3, fw, fh, (30, 32, 50))
            elif look == 'hover':
                img.fill(fx - 2, fy - 2, fw + 4, fh + 4, (255, 255, 215))
                bevel(img, fx - 2, fy - 2, fw + 4, fh + 4, WHITE, (230, 220, 160), 1)
            else:
                fx, fy = fx + 2, fy + 2
            draw_flag(img, fx, fy, fw, fh, kind)
    return img


def make_home_strip():
    img = Image(360, 40)
    st = Style(sx=2, sy=3, bold=1, gap=1)
    for i, look in enumerate(('normal', 'hover', 'pressed')):
        x0 = i * 120

        def pattern(x, y):
            u = x - x0
            return (214, 198, 160) if (u + y) % 6 < 2 else (240, 230, 200) if (u - y) % 6 else (226, 214, 178)

        img.fill(x0, 0, 120, 40, pattern)
        if look == 'pressed':
            bevel(img, x0, 0, 120, 40, (110, 90, 60), (255, 250, 235), 2)
        else:
            bevel(img, x0, 0, 120, 40, (255, 250, 235), (110, 90, 60), 2)
        rect = (x0, 0, 120, 40)
        fill = grad_fill(RED, 6)
        if look == 'normal':
            centre_text(img, rect, 'HOMEPAGE', st, fill, extra=(2, 2), shadow=(2, 2, (70, 50, 30)))
        elif look == 'hover':
            centre_text(img, rect, 'HOMEPAGE', st, fill, extra=(2, 2), glow=(1, WHITE))
        else:
            centre_text(img, rect, 'HOMEPAGE', st, fill, extra=(2, 2), dx=2, dy=2)
    return img


TILES = [(3, 'PRODUCTS'), (45, 'MULTIMEDIA'), (87, 'DIGITISE'), (130, 'LINKS'), (173, 'ABOUT US'),
         (215, 'ORDER'), (257, 'MAIL')]


def tile_icon(img, kind, cx, cy):
    """A small picture for one offer, centred on (cx, cy)."""
    if kind == 'PRODUCTS':
        img.paste(disc_cell(60, lambda x, y: img.get(cx - 13 + x, cy - 13 + y), 27), cx - 13, cy - 13)
    elif kind == 'MULTIMEDIA':
        img.fill(cx - 12, cy - 10, 24, 17, (200, 200, 208))
        bevel(img, cx - 12, cy - 10, 24, 17, WHITE, (80, 80, 90), 1)
        img.fill(cx - 9, cy - 7, 18, 11, lambda x, y: dramp(SKY, (y - cy + 7) / 10.0, x, y, 6))
        img.fill(cx - 4, cy + 7, 8, 2, (160, 160, 170))
        img.fill(cx - 8, cy + 9, 16, 2, (120, 120, 130))
    elif kind == 'DIGITISE':
        img.fill(cx - 12, cy - 7, 24, 16, (60, 60, 70))
        img.fill(cx - 7, cy - 10, 8, 3, (60, 60, 70))
        bevel(img, cx - 12, cy - 7, 24, 16, (140, 140, 150), (20, 20, 25), 1)
        img.points(disc_points(cx + 0.5, cy + 1, 6), (200, 200, 210))
        img.points(disc_points(cx + 0.5, cy + 1, 4.5), (20, 40, 90))
        img.points(disc_points(cx - 1, cy - 0.5, 1.5), (200, 220, 255))
        img.fill(cx + 6, cy - 5, 3, 2, (255, 60, 40))
    elif kind == 'LINKS':
        for (x, y) in disc_points(cx + 0.5, cy + 0.5, 12):
            u, v = (x + 0.5 - cx) / 12.0, (y + 0.5 - cy) / 12.0
            land = math.sin(u * 5 + 1) + math.cos(v * 4 + u * 2) > 0.6
            c = (40, 160, 60) if land else (40, 90, 220)
            if abs(v) < 0.05 or abs(u) < 0.05 or abs(u * u + v * v - 0.5) < 0.03:
                c = (200, 230, 255)
            img.put(x, y, c)
    elif kind == 'ABOUT US':
        img.points(disc_points(cx + 0.5, cy + 0.5, 12), (255, 220, 60))
        img.points(set(disc_points(cx + 0.5, cy + 0.5, 12)) - set(disc_points(cx + 0.5, cy + 0.5, 11)), (150, 100, 0))
        draw_text(img, cx - 1, cy - 7, 'I', Style(sx=1, sy=2, bold=0, gap=1), (0, 0, 160))
    elif kind == 'ORDER':
        img.points(polygon_points([(cx - 11, cy - 4), (cx + 4, cy - 4), (cx + 11, cy - 10), (cx - 4, cy - 10)]), (230, 190, 120))
        img.points(polygon_points([(cx + 4, cy - 4), (cx + 11, cy - 10), (cx + 11, cy + 5), (cx + 4, cy + 11)]), (150, 100, 50))
        img.fill(cx - 11, cy - 4, 15, 15, (200, 150, 80))
        img.fill(cx - 5, cy - 4, 3, 15, (240, 230, 200))
        img.points(polygon_points([(cx - 5, cy - 4), (cx - 2, cy - 4), (cx + 5, cy - 10), (cx + 2, cy - 10)]), (240, 230, 200))
    elif kind == 'MAIL':
        img.fill(cx - 12, cy - 8, 24, 17, WHITE)
        bevel(img, cx - 12, cy - 8, 24, 17, (120, 120, 130), (120, 120, 130), 1)
        for i in range(12):
            img.put(cx - 12 + i, cy - 8 + i * 8 // 12, (120, 120, 130))
            img.put(cx + 11 - i, cy - 8 + i * 8 // 12, (120, 120, 130))
        img.fill(cx + 6, cy - 6, 4, 5, (220, 30, 30))


def make_product():
    img = Image(300, 211)
    img.fill(0, 0, 300, 211, lambda x, y: dramp([(0, (244, 244, 250)), (1, (190, 196, 216))], y / 210.0, x, y, 10))
    red = grad_fill(RED, 6)
    line = Style(sx=2, sy=2, bold=1, gap=1)
    centre_text(img, (0, 5, 300, 16), 'VISIT OUR HOME PAGE', line, red, extra=(1, 1), shadow=(1, 1, (120, 120, 140)))
    centre_text(img, (0, 24, 300, 16), 'WWW.TARNWICK.EXAMPLE', line, red, extra=(1, 1), shadow=(1, 1, (120, 120, 140)))
    # The logo: the disc and the name.
    st = Style(sx=3, sy=4, bold=2, gap=1)
    w, h = st.size('TARNWICK')
    lx = (300 - (39 + 8 + w)) // 2
    cell = disc_cell(0, lambda x, y: img.get(lx + x, 78 + y))
    img.paste(cell, lx, 78)
    draw_wordmark(img, lx + 47, 80, st, (150, 155, 180))
    sub = Style(sx=1, sy=1, bold=0, gap=1)
    centre_text(img, (lx + 47, 120, w, 9), 'MULTIMEDIA  CD-ROM  SHAREWARE', sub, (60, 64, 110))
    # The offer tiles along the bottom.
    for tx, label in TILES:
        img.fill(tx, 160, 41, 49, lambda x, y: dramp([(0, (40, 60, 150)), (1, (10, 16, 70))], (y - 160) / 48.0, x, y, 8))
        bevel(img, tx, 160, 41, 49, (150, 170, 240), (0, 0, 30), 2)
        tile_icon(img, label, tx + 20, 178)
        lw, lh = Style(font=FONT35).size(label)
        draw_text(img, tx + (41 - lw) // 2, 199, label, Style(font=FONT35), (255, 255, 200))
    return img


# ---------------------------------------------------------------------------------------------
# Launcher pictures

HOT_SPOTS = [('DEN', 24, 167, 127, 75), ('GBR', 177, 167, 125, 77), ('GER', 330, 168, 129, 78),
             ('POL', 484, 169, 128, 75)]
STRIP_RECT = (160, 344, 312, 64)


def make_start_bg():
    img = Image(632, 453)
    night = [(0, (6, 4, 24)), (0.6, (28, 14, 60)), (1, (60, 24, 80))]
    img.fill(0, 0, 632, 150, lambda x, y: dramp(night, y / 149.0, x, y, 12))
    for y in range(150):
        for x in range(632):
            if hsh(x, y, 61) > 0.994:
                img.put(x, y, WHITE if hsh(x, y, 62) > 0.4 else (170, 170, 255))
    title = Style(sx=6, sy=8, bold=3, gap=1)
    centre_text(img, (0, 22, 632, 64), 'GLOOMFALL', title, grad_fill(CHROME, 16), extra=(5, 5),
                outline=BLACK, shadow=(5, 5, (0, 0, 0)))
    sub = Style(sx=2, sy=2, bold=1, gap=1)
    centre_text(img, (0, 104, 632, 16), 'A TARNWICK CD-ROM', sub, grad_fill(RED, 6), shadow=(1, 1, BLACK))
    # The dark band of the flags, down past the prompt line at 272.
    img.fill(0, 150, 632, 152, lambda x, y: dramp([(0, (14, 14, 30)), (1, (6, 6, 14))],
                                                  0.5 + 0.6 * (hsh(x // 2, y // 2, 63) - 0.5), x, y, 4))
    for x in range(632):
        img.put(x, 150, (110, 110, 170))
        img.put(x, 151, (50, 50, 90))
        img.put(x, 300, (50, 50, 90))
        img.put(x, 301, (110, 110, 170))
    for kind, x, y, w, h in HOT_SPOTS:
        fx, fy, fw, fh = x + 6, y + 5, w - 14, h - 12
        img.fill(fx + 5, fy + 5, fw, fh, BLACK)
        bevel(img, fx - 3, fy - 3, fw + 6, fh + 6, (150, 150, 200), (30, 30, 50), 2)
        draw_flag(img, fx, fy, fw, fh, kind, wave=0.12)
    # Below: the dusk, with a dark sunken field for the information strip.
    landscape(img, 0, 302, 632, 151, seed=3, cliff_from=0.8, moon_at=(0.1, 0.3))
    sx, sy, sw, sh = STRIP_RECT
    bevel(img, sx - 4, sy - 4, sw + 8, sh + 8, (10, 6, 20), (140, 120, 170), 2)
    img.fill(sx - 2, sy - 2, sw + 4, sh + 4, PLAIN_DARK)
    return img


DISC_AT = (202, 12)  # the animation square of the information strip


def info_ground(x, y):
    return dramp([(0, (24, 26, 70)), (1, (6, 6, 26))], y / 63.0, x, y, 10)


def make_infostrip_and_slide():
    img = Image(312, 64)
    img.fill(0, 0, 312, 64, info_ground)
    st = Style(sx=3, sy=4, bold=2, gap=1)
    w, h = st.size('TARNWICK')
    draw_wordmark(img, 200 - 8 - w - 4, 12, st, BLACK)
    small = Style(font=FONT35)
    sw, _ = small.size('MULTIMEDIA CD-ROM')
    draw_text(img, 188 - 8 - sw, 50, 'MULTIMEDIA CD-ROM', small, (160, 170, 230))
    info = Style(sx=2, sy=3, bold=1, gap=1)
    draw_text(img, 252, 22, 'INFO', info, grad_fill(FIRE, 6), outline=BLACK)
    bevel(img, 0, 0, 312, 64, (90, 96, 170), (0, 0, 10), 1)
    cells = [disc_cell(30 * k, lambda x, y: img.get(DISC_AT[0] + x, DISC_AT[1] + y)) for k in range(12)]
    img.paste(cells[0], *DISC_AT)
    slide = Image(39, 468)
    for k, c in enumerate(cells):
        slide.paste(c, 0, 39 * k)
    return img, slide


# ---------------------------------------------------------------------------------------------
# The click sound

def click_sound():
    """60 ms at 22050 Hz: a sharp knock of two damped tones over a short noise burst."""
    rate, n = 22050, 1324  # an even count: the data chunk needs no pad byte
    rng = XorShift(7)
    out = []
    for i in range(n):
        t = i / float(rate)
        env = math.exp(-t / 0.009)
        v = 0.55 * math.sin(2 * math.pi * 1850 * t) + 0.3 * math.sin(2 * math.pi * 3300 * t + 1)
        if i < 90:
            v += (rng.byte() / 127.5 - 1) * 0.6 * (1 - i / 90.0)
        s = 128 + 110 * env * v
        if i >= n - 40:
            s = 128 + (s - 128) * (n - i) / 40.0
        out.append(clamp8(s))
    return wav_bytes(out, rate)


# ---------------------------------------------------------------------------------------------
# The sample CD

def crlf(lines):
    return ''.join(l + '\r\n' for l in lines).encode('cp1252')


def description(title, author, lines):
    return crlf(['Level: ' + title, 'Author: ' + author] + lines)


def blob(name, size, magic=b''):
    """Made-up binary level data: a small header, then seeded bytes; the same on every run."""
    seed = sum((i + 1) * b for i, b in enumerate(name.encode()))
    head = magic + struct.pack('<I', size) + name.encode().ljust(16, b'\0')
    return (head + XorShift(seed).bytes(size))[:size]


# Each game: folder, entries of its list in order; each level: entry, files (name -> bytes).
def cd_levels():
    games = []

    def cc_ini(name, title, theatre):
        return crlf(['[Basic]', 'Name=' + title, 'Theater=' + theatre, 'Player=Blue',
                     '', '[Map]', 'X=%d' % (len(name) * 3), 'Y=%d' % (len(title) * 2), 'Width=48', 'Height=40'])

    cc = [
        ('SCG20EA.INI', 'Operation Iron Fist', 'TEMPERATE', 'Lars Brandt',
         ['Players: 1 (against the computer)', 'Take the valley, hold the bridge,', 'then wipe out the base on the hill.'],
         'README.TXT', 900),
        ('SCB13EB.INI', 'Sandstorm', 'DESERT', 'Mette Holm',
         ['Players: 1', 'A convoy has to cross the dunes before', 'the storm hides the enemy\'s rockets.'],
         'BRIEF.TXT', 1400),
        ('SCG05EA.INI', 'River Crossing', 'TEMPERATE', None, None, None, 700),
        ('SCU31EA.INI', 'Night Raid', 'WINTER', 'Søren Kjærgaard',
         ['Players: 2-4', 'Snow, darkness and three harvesters.', 'Whoever holds the ridge holds the crystal fields.'],
         'SCU31EA.TXT', 2600),
        ('SCG11EB.INI', 'Twin Bridges', 'TEMPERATE', 'Jens Ulrik',
         ['Players: 1', 'Two bridges, one of them mined.', 'Choose well.'],
         'README.TXT', 1100),
    ]
    levels = []
    for entry, title, theatre, author, text, txt_name, binsize in cc:
        base = entry.split('.')[0]
        files = {base + '.INI': cc_ini(base, title, theatre), base + '.BIN': blob(base + '.BIN', binsize, b'CCMP')}
        if txt_name:
            files[txt_name] = description(title, author, text)
        levels.append((entry, files))
    games.append(('C_AND_C', 'folder', levels))

    def flat(folder, specs):
        levels = []
        for entry, title, author, text, others in specs:
            base = entry.split('.')[0]
            files = {}
            for ext, size, magic in others:
                files[base + '.' + ext] = blob(base + '.' + ext, size, magic)
            if title:
                files[base + '.TXT'] = description(title, author, text)
            levels.append((entry, files))
        games.append((folder, 'files', levels))

    flat('DESCENT', [
        ('HELIX.RL2', 'Helix Station', 'Piotr Nowak',
         ['Mission: 1 level', 'A spiral mine shaft around a reactor core.', 'Watch out for the hidden robot generator.'],
         [('RL2', 3100, b'LVLP'), ('HOG', 2048, b'DHF')]),
        ('CRYOBASE.RL2', 'Cryo Base', 'Anna Lindqvist',
         ['Mission: 1 level', 'Frozen tunnels, a blue key and a red one.'],
         [('RL2', 2700, b'LVLP'), ('MN2', 300, b'')]),
        ('VORTEX.RL2', None, None, None, [('RL2', 1900, b'LVLP'), ('HOG', 1200, b'DHF')]),
        ('ORBITAL.RL2', 'Orbital Dock', 'Jürgen Weiß',
         ['Mission: 1 level', 'Fight your way out of a space dock', 'before the self-destruct counts down.'],
         [('RL2', 3500, b'LVLP')]),
    ])
    flat('DOOM', [
        ('DEADZONE.WAD', 'Dead Zone', 'Mikkel Dahl',
         ['Replaces: MAP01', 'Skill levels: all', 'A ruined base full of demons and toxic slime.'],
         [('WAD', 16384, b'PWAD')]),
        ('FOUNDRY.WAD', 'The Foundry', 'Karen Vestergaard',
         ['Replaces: MAP07', 'Lava, chains and a very angry boss at the end.'],
         [('WAD', 4200, b'PWAD'), ('DEH', 600, b'Patch File')]),
        ('CATACOMB.WAD', None, None, None, [('WAD', 3300, b'PWAD')]),
        ('OUTPOST.WAD', 'Outpost Omega', 'Tomasz Zielinski',
         ['Replaces: MAP02', 'Deathmatch: yes, 4 starts'], [('WAD', 5100, b'PWAD')]),
        ('ASHES.WAD', 'Ashes', 'Ole Bak',
         ['Replaces: MAP12', 'A burnt-out city under a red sky.'], [('WAD', 2900, b'PWAD')]),
    ])
    flat('DUKE', [
        ('ACT.MAP', 'Act One', 'Henrik Skov',
         ['Players: 1-8', 'A short warm-up: the cinema, the roof and the sewer.'], [('MAP', 1800, b'\x07\0\0\0')]),
        ('ACTMAN.MAP', 'Action Man', 'Henrik Skov',
         ['Players: 1-8', 'The big brother of ACT.MAP: a whole city block.', 'Comes with its own CON file.'],
         [('MAP', 3900, b'\x07\0\0\0'), ('CON', 800, b'')]),
        ('HARBOUR.MAP', 'Harbour Lights', 'Birgit Friis',
         ['Players: 1', 'Docks, cranes and a ship to blow up.'], [('MAP', 3200, b'\x07\0\0\0')]),
        ('SKYLINE.MAP', None, None, None, [('MAP', 2500, b'\x07\0\0\0')]),
        ('REACTOR.MAP', 'Meltdown', 'Marek Kowalski',
         ['Players: 1-4', 'Shut the reactor down before it goes critical.'],
         [('MAP', 4400, b'\x07\0\0\0'), ('ART', 1500, b'\x01\0\0\0')]),
    ])
    flat('WARCRAFT', [
        ('ISLANDS.PUD', 'Seven Islands', 'Rasmus Lund',
         ['Players: 2-7', 'Map size: 96 x 96', 'Every player starts on an island of his own.'],
         [('PUD', 2400, b'TYPE')]),
        ('FROSTPAS.PUD', 'Frost Pass', 'Ewa Wójcik',
         ['Players: 2', 'Map size: 64 x 64', 'One narrow pass through the mountains.'], [('PUD', 1700, b'TYPE')]),
        ('TWINKEEP.PUD', None, None, None, [('PUD', 2100, b'TYPE')]),
        ('MARSHES.PUD', 'The Marshes', 'Niels Hjort',
         ['Players: 4', 'Map size: 128 x 128', 'Slow going in the swamp; gold lies in the middle.'],
         [('PUD', 3600, b'TYPE')]),
        ('CROSSING.PUD', 'River Crossing', 'Élise Moreau',
         ['Players: 2-4', 'Map size: 96 x 96', 'Ford the river or build ships.'], [('PUD', 2800, b'TYPE')]),
    ])
    return games


def write_sample_cd():
    shutil.rmtree(os.path.join(CD, 'LEVELS'), ignore_errors=True)
    for n, (folder, kind, levels) in enumerate(cd_levels(), 1):
        write(os.path.join(CD, 'INSTALL', 'LV%d.TXT' % n), crlf([entry for entry, _ in levels]))
        for entry, files in levels:
            where = os.path.join(CD, 'LEVELS', folder)
            if kind == 'folder':
                where = os.path.join(where, entry.split('.')[0])
            for name, data in files.items():
                write(os.path.join(where, name), data)
    write(os.path.join(CD, 'INSTALL', 'UP.WAV'), click_sound())


# ---------------------------------------------------------------------------------------------

def main():
    menu, about, launcher = (os.path.join(RES, d) for d in ('menu', 'about', 'launcher'))

    save_bmps([(os.path.join(menu, 'splash.bmp'), make_splash(True))])
    save_bmps([(os.path.join(menu, 'main_bg.bmp'), make_main_bg())])
    for i, g in enumerate(make_game_pictures(), 1):
        save_bmps([(os.path.join(menu, 'game%d.bmp' % i), g)])
    save_bmps(list(zip([os.path.join(menu, 'menu_%s.bmp' % k) for k in ('up', 'hg', 'dn')], make_menu_strips())))
    save_bmps(list(zip([os.path.join(menu, 'ok_%s.bmp' % k) for k in ('up', 'hg', 'dn')], make_ok_buttons())))
    save_bmps([(os.path.join(menu, 'home_pic.bmp'), make_home_pic())])
    glyph = make_ok_glyph()
    save_bmps([(os.path.join(menu, 'ok_glyph.bmp'), glyph), (os.path.join(about, 'ok_glyph2.bmp'), glyph)])
    write(os.path.join(menu, 'cursor_1.cur'), cur_bytes(hand_cursor(), (0, 0)))
    write(os.path.join(menu, 'levmenu.ico'), make_icon('menu'))

    flags = make_flags()
    save_bmps([(os.path.join(about, 'flags.bmp'), flags), (os.path.join(about, 'aboutbar.bmp'), flags.crop(0, 0, 425, 34))])
    home = make_home_strip()
    save_bmps([(os.path.join(about, 'homebtn.bmp'), home), (os.path.join(about, 'home_normal.bmp'), home.crop(0, 0, 120, 40))])
    save_bmps([(os.path.join(about, 'product.bmp'), make_product())])

    save_bmps([(os.path.join(launcher, 'start_splash.bmp'), make_splash(False))])
    save_bmps([(os.path.join(launcher, 'start_bg.bmp'), make_start_bg())])
    strip, slide = make_infostrip_and_slide()
    save_bmps([(os.path.join(launcher, 'infostrip.bmp'), strip), (os.path.join(launcher, 'slide.bmp'), slide)])
    write(os.path.join(launcher, 'start.ico'), make_icon('start'))

    write_sample_cd()


if __name__ == '__main__':
    main()
