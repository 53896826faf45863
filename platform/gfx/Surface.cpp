// Rectangles and the pixel buffer's drawing operations.
#include "Gfx.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gfx {

Rect Rect::Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.Empty() ? Rect{} : r;
}

Rect Rect::Union(const Rect& o) const {
    if (o.Empty()) return Empty() ? Rect{} : *this;
    if (Empty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

Surface::Surface(int width, int height, Pixel fill) { Resize(width, height, fill); }

void Surface::Resize(int width, int height, Pixel fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

Pixel Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void Surface::SetPixel(int x, int y, Pixel p, const Rect& clip) {
    Point pt{x, y};
    if (clip.Contains(pt) && Bounds().Contains(pt)) Row(y)[x] = p;
}

void Surface::FillRect(const Rect& r, Pixel p, const Rect& clip) {
    Rect d = r.Intersect(clip).Intersect(Bounds());
    for (int y = d.top; y < d.bottom; ++y) std::fill(Row(y) + d.left, Row(y) + d.right, p);
}

void Surface::Blit(const Surface& src, const Rect& srcRect, Point dst, const Rect& clip) {
    // Clip in destination space: the source rectangle moved onto dst, cut by everything.
    const int dx = dst.x - srcRect.left, dy = dst.y - srcRect.top;
    Rect d = srcRect.Intersect(src.Bounds()).Offset(dx, dy).Intersect(clip).Intersect(Bounds());
    if (d.Empty()) return;
    if (&src == this) {
        // Overlapping copy within one surface: go through a copy of the source part.
        Surface part(d.Width(), d.Height());
        part.Blit(src, d.Offset(-dx, -dy), {0, 0}, part.Bounds());
        Blit(part, part.Bounds(), {d.left, d.top}, d);
        return;
    }
    for (int y = d.top; y < d.bottom; ++y)
        std::memcpy(Row(y) + d.left, src.Row(y - dy) + (d.left - dx), sizeof(Pixel) * d.Width());
}

void Surface::StretchBlit(const Surface& src, const Rect& srcRect, const Rect& dstRect, const Rect& clip) {
    if (srcRect.Empty() || dstRect.Empty()) return;
    Rect d = dstRect.Intersect(clip).Intersect(Bounds());
    if (d.Empty()) return;
    if (&src == this) {
        Surface copy = src;
        StretchBlit(copy, srcRect, dstRect, clip);
        return;
    }
    const long long sw = srcRect.Width(), sh = srcRect.Height();
    const long long dw = dstRect.Width(), dh = dstRect.Height();
    for (int y = d.top; y < d.bottom; ++y) {
        // Each destination pixel takes the source pixel under its centre.
        const int sy = srcRect.top + static_cast<int>(((2LL * (y - dstRect.top) + 1) * sh) / (2 * dh));
        if (sy < 0 || sy >= src.height_) continue;
        const Pixel* srow = src.Row(sy);
        Pixel* drow = Row(y);
        for (int x = d.left; x < d.right; ++x) {
            const int sx = srcRect.left + static_cast<int>(((2LL * (x - dstRect.left) + 1) * sw) / (2 * dw));
            if (sx >= 0 && sx < src.width_) drow[x] = srow[sx];
        }
    }
}

// Bresenham from a towards b; b itself is never drawn, so a polyline draws each joint once.
// Where the error term is exactly zero both axes step together, which makes the pixel set
// depend only on the end points and the direction of travel.
// A pen of width N > 1 paints, for every point (x, y) of that thin line, the N x N square
// from (x - (N-1)/2, y - (N-1)/2) on: width 2 covers the point and the pixels to its right and
// below it, width 3 the point and one pixel on every side. So a two-pixel frame drawn clockwise
// from the bottom-left corner keeps its first colour on the left and top sides and its second on
// the right and bottom sides, with clean corners.
void Surface::Line(Point a, Point b, Pixel p, int penWidth, const Rect& clip) {
    const int n = std::max(1, penWidth);
    const int off = (n - 1) / 2;
    const Rect c = clip.Intersect(Bounds());
    if (c.Empty()) return;
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y;
    while (x != b.x || y != b.y) {
        if (n == 1) {
            if (c.Contains({x, y})) Row(y)[x] = p;
        } else {
            FillRect({x - off, y - off, x - off + n, y - off + n}, p, c);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

}  // namespace gfx
