// Colours, pens, brushes, fonts, canvases and bitmaps.
#include "Graphics.h"

#include <algorithm>

#include "Dos.h"
#include "Resources.h"

namespace vcl {

namespace {

// The system colours of the standard scheme of that desktop, indexed by -c - 1.
constexpr gfx::Pixel kSystemColors[] = {
    gfx::Rgb(192, 192, 192),  // clScrollBar
    gfx::Rgb(0, 128, 128),    // clBackground
    gfx::Rgb(0, 0, 128),      // clActiveCaption
    gfx::Rgb(128, 128, 128),  // clInactiveCaption
    gfx::Rgb(192, 192, 192),  // clMenu
    gfx::Rgb(255, 255, 255),  // clWindow
    gfx::Rgb(0, 0, 0),        // clWindowFrame
    gfx::Rgb(0, 0, 0),        // clMenuText
    gfx::Rgb(0, 0, 0),        // clWindowText
    gfx::Rgb(255, 255, 255),  // clCaptionText
    gfx::Rgb(192, 192, 192),  // clActiveBorder
    gfx::Rgb(192, 192, 192),  // clInactiveBorder
    gfx::Rgb(128, 128, 128),  // clAppWorkSpace
    gfx::Rgb(0, 0, 128),      // clHighlight
    gfx::Rgb(255, 255, 255),  // clHighlightText
    gfx::Rgb(192, 192, 192),  // clBtnFace
    gfx::Rgb(128, 128, 128),  // clBtnShadow
    gfx::Rgb(128, 128, 128),  // clGrayText
    gfx::Rgb(0, 0, 0),        // clBtnText
    gfx::Rgb(192, 192, 192),  // clInactiveCaptionText
    gfx::Rgb(255, 255, 255),  // clBtnHighlight
    gfx::Rgb(0, 0, 0),        // cl3DDkShadow
    gfx::Rgb(192, 192, 192),  // cl3DLight
    gfx::Rgb(0, 0, 0),        // clInfoText
    gfx::Rgb(255, 255, 225),  // clInfoBk
};

// One row of the table that IdentToColor scans to turn a colour identifier into its TColor.
struct ColorName {
    const char* name;
    TColor color;
};
// A new colour constant needs a row here before IdentToColor can find it. System colours are
// stored as their negative numbers, not as pixels, so they are looked up in kSystemColors only
// when something is drawn.
constexpr ColorName kColorNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
};

}  // namespace

// A negative colour is an index into kSystemColors: clBtnFace is -16, so -(-16) - 1 = 15 picks
// (192, 192, 192).
gfx::Pixel ColorToPixel(TColor c) {
    if (c < 0) {
        const long index = -static_cast<long>(c) - 1;
        if (index < static_cast<long>(std::size(kSystemColors))) return kSystemColors[index];
        // Numbers below clInfoBk (-25) have no table entry and come out black.
        return gfx::Rgb(0, 0, 0);
    }
    // Red is the low byte, so 0x0000FF gives Rgb(255, 0, 0). Bits above the third byte are
    // ignored.
    return gfx::Rgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The result is a plain colour and never a system one: clBtnFace turned into a pixel and back is
// clSilver, with the same look but no longer tied to the table.
TColor PixelToColor(gfx::Pixel p) { return RGB(gfx::RedOf(p), gfx::GreenOf(p), gfx::BlueOf(p)); }

// Searches the table from the top and leaves c untouched when it returns false, so a caller can
// preset a default.
bool IdentToColor(std::string_view ident, TColor& c) {
    for (const auto& n : kColorNames) {
        if (SameText(ident, n.name)) {
            c = n.color;
            return true;
        }
    }
    return false;
}

// ---- Pens, brushes, fonts -------------------------------------------------------------------

void TPen::SetColor(TColor c) {
    // Setting the value already held fires no OnChange. The setters below follow the same rule,
    // which also stops a handler that sets the same value again from calling itself without end.
    if (c == color_) return;
    color_ = c;
    Changed();
}

// The width is stored as given, even zero or less; LineTo and Rectangle raise it to 1 when they
// draw.
void TPen::SetWidth(int w) {
    if (w == width_) return;
    width_ = w;
    Changed();
}

void TBrush::SetColor(TColor c) {
    // The style is part of the test because a clear brush given the colour it already holds still
    // has to become solid.
    if (c == color_ && style_ == bsSolid) return;
    color_ = c;
    style_ = bsSolid;  // choosing a colour makes the brush solid again
    Changed();
}

// The colour is kept, so going to bsClear and back to bsSolid restores the former fill.
void TBrush::SetStyle(TBrushStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed();
}

void TFont::SetName(const std::string& n) {
    if (n == name_) return;
    name_ = n;
    Changed();
}

void TFont::SetHeight(int h) {
    if (h == height_) return;
    height_ = h;
    Changed();
}

// Points at 96 pixels per inch, rounded as the desktop's MulDiv rounds.
int TFont::Size() const {
    // Adding 48, half of 96, rounds to the nearest point: the default height of -11 gives (11 * 72
    // + 48) / 96 = 8. The sign is reversed, so a cell height gives a negative size and a character
    // height a positive one.
    const int h = height_ < 0 ? -height_ : height_;
    const int points = (h * 72 + 48) / 96;
    return height_ < 0 ? points : -points;
}

// The inverse of Size for a positive point size: 8 points give (8 * 96 + 36) / 72 = 11, stored as
// -11, a character height.
void TFont::SetSize(int points) { SetHeight(-((points * 96 + 36) / 72)); }

void TFont::SetColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    Changed();
}

void TFont::SetStyle(TFontStyles s) {
    if (s == style_) return;
    style_ = s;
    Changed();
}

// Copies the look but not OnChange, so this font keeps its own listener. All four values are set
// before the single notification; going through the setters could fire up to four, some with a
// half-copied font.
void TFont::Assign(const TFont& other) {
    if (name_ == other.name_ && height_ == other.height_ && color_ == other.color_ && style_ == other.style_)
        return;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    Changed();
}

// Of the style bits only bold reaches the font lookup; TextOut draws underline and strike-out
// itself as filled bars.
gfx::FontSpec TFont::Spec() const {
    gfx::FontSpec spec;
    spec.face = name_;
    spec.bold = (style_ & fsBold) != 0;
    spec.codePage = dos::AnsiCodePage();
    // A height of 0 takes neither branch and keeps the default of FontSpec. A positive height is
    // tried as a character height first, then lowered by one until LineHeight fits the cell,
    // stopping at 1.
    if (height_ < 0) {
        spec.pixelHeight = -height_;
    } else if (height_ > 0) {
        // A positive height is the whole cell: take the largest character height whose cell fits.
        spec.pixelHeight = height_;
        while (spec.pixelHeight > 1 && gfx::Font::Get(spec)->LineHeight() > height_) --spec.pixelHeight;
    }
    return spec;
}

// ---- Canvas ---------------------------------------------------------------------------------

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

// Replaces only the target: pen, brush, font and pen position carry over to the next surface.
void TCanvas::SetTarget(CanvasTarget target) { target_ = std::move(target); }

// Reports a finished operation to the target's owner. The rectangle comes in canvas coordinates
// and goes out in surface coordinates: with the origin at (10, 20), {0, 0, 5, 5} becomes {10, 20,
// 15, 25}, then is cut to the clip and the surface.
void TCanvas::Drawn(const gfx::Rect& canvasRect) {
    if (!target_.surface || !target_.drawn) return;
    gfx::Rect r = canvasRect.Offset(target_.origin.x, target_.origin.y)
                      .Intersect(target_.clip)
                      .Intersect(target_.surface->Bounds());
    // An operation that falls wholly outside the clip makes no call, so it neither presents pixels
    // nor marks a bitmap changed.
    if (!r.Empty()) target_.drawn(r);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    const TPoint a = penPos_, b{x, y};
    // The pen moves before the surface check, so its position is right even on a canvas without a
    // target.
    penPos_ = b;
    if (!target_.surface) return;
    const int w = std::max(1, pen_.Width());
    const gfx::Point o = target_.origin;
    target_.surface->Line({a.x + o.x, a.y + o.y}, {b.x + o.x, b.y + o.y}, ColorToPixel(pen_.Color()), w,
                          target_.clip);
    // The end points may come in either order and a thick line spreads to both sides, so the box
    // is sorted and grown by the width. From (5, 2) to (1, 2) with width 1 it is {0, 1, 7, 4}.
    Drawn({std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w + 1, std::max(a.y, b.y) + w + 1});
}

// Corners may come in any order; a box without width or height draws nothing.
void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (!target_.surface || x1 == x2 || y1 == y2) return;
    const gfx::Point o = target_.origin;
    if (brush_.Style() == bsSolid)
        target_.surface->FillRect(gfx::Rect{x1, y1, x2, y2}.Offset(o.x, o.y), ColorToPixel(brush_.Color()), target_.clip);
    // The outline runs along the outermost pixels, each corner drawn once.
    const gfx::Point pts[] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}};
    const int w = std::max(1, pen_.Width());
    const gfx::Pixel p = ColorToPixel(pen_.Color());
    // A box one pixel wide or high is filled with the pen colour, whatever the pen width. Lines
    // leave out their end point, so the four sides of a 1 by 1 box would have no length and draw
    // nothing.
    if (x2 - x1 == 1 || y2 - y1 == 1) {
        target_.surface->FillRect(gfx::Rect{x1, y1, x2, y2}.Offset(o.x, o.y), p, target_.clip);
    } else {
        // Each side leaves its last pixel to the next one: for (0, 0, 3, 3) and a pen of width 1
        // the four sides draw two pixels each, the eight around the centre.
        for (int i = 0; i < 4; ++i)
            target_.surface->Line({pts[i].x + o.x, pts[i].y + o.y}, {pts[i + 1].x + o.x, pts[i + 1].y + o.y}, p, w,
                                  target_.clip);
    }
    Drawn({x1 - w, y1 - w, x2 + w, y2 + w});
}

// Uses the brush alone and draws no outline. An empty r needs no test here for the notification,
// as Drawn drops it.
void TCanvas::FillRect(const TRect& r) {
    if (!target_.surface || brush_.Style() == bsClear) return;
    target_.surface->FillRect(r.Offset(target_.origin.x, target_.origin.y), ColorToPixel(brush_.Color()),
                              target_.clip);
    Drawn(r);
}

// Draws a frame one pixel thick, inside r, in the brush colour; neither the pen nor the brush
// style matters. The strips overlap at the corners, which is harmless for a plain fill.
void TCanvas::FrameRect(const TRect& r) {
    if (!target_.surface || r.Empty()) return;
    const gfx::Point o = target_.origin;
    const gfx::Pixel p = ColorToPixel(brush_.Color());
    auto fill = [&](gfx::Rect e) { target_.surface->FillRect(e.Offset(o.x, o.y), p, target_.clip); };
    fill({r.left, r.top, r.right, r.top + 1});
    fill({r.left, r.bottom - 1, r.right, r.bottom});
    fill({r.left, r.top, r.left + 1, r.bottom});
    fill({r.right - 1, r.top, r.right, r.bottom});
    Drawn(r);
}

void TCanvas::DrawFocusRect(const TRect& r) {
    if (!target_.surface || r.Empty()) return;
    gfx::Surface& s = *target_.surface;
    // flip writes to the rows directly, without the clipping of the Surface calls, so the clip
    // must be cut to the surface first.
    const gfx::Rect clip = target_.clip.Intersect(s.Bounds());
    const gfx::Point o = target_.origin;
    // Every other pixel of the outline is inverted, so drawing it twice takes it away again.
    auto flip = [&](int x, int y) {
        // The pattern is counted from the corner of r, not from the surface, so a second call with
        // the same r hits the same pixels.
        const int sx = x + o.x, sy = y + o.y;
        if (((x - r.left) + (y - r.top)) % 2 != 0 || !clip.Contains({sx, sy})) return;
        // Inverts the three colour bytes and leaves the top byte alone.
        s.Row(sy)[sx] ^= 0x00FFFFFFu;
    };
    for (int x = r.left; x < r.right; ++x) {
        flip(x, r.top);
        // With a height of 1 the top and bottom rows are the same, and flipping a pixel twice
        // would restore it.
        if (r.bottom - 1 > r.top) flip(x, r.bottom - 1);
    }
    // The corner rows are left out because the loop above has already flipped them.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        flip(r.left, y);
        if (r.right - 1 > r.left) flip(r.right - 1, y);
    }
    Drawn(r);
}

// Each rectangle is shifted by the origin of its own canvas. The source's clip is not applied,
// only that of the destination.
void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
    if (!target_.surface || !source || !source->SourceSurface()) return;
    const gfx::Surface& from = *source->SourceSurface();
    const gfx::Point so = source->Target().origin;
    const gfx::Rect s = src.Offset(so.x, so.y);
    const gfx::Rect d = dest.Offset(target_.origin.x, target_.origin.y);
    if (s.Width() == d.Width() && s.Height() == d.Height())
        target_.surface->Blit(from, s, {d.left, d.top}, target_.clip);
    else
        target_.surface->StretchBlit(from, s, d, target_.clip);
    Drawn(dest);
}

void TCanvas::Draw(int x, int y, TBitmap* bitmap) {
    if (!target_.surface || !bitmap || bitmap->Empty()) return;
    target_.surface->Blit(bitmap->Surface(), bitmap->Surface().Bounds(), {x + target_.origin.x, y + target_.origin.y},
                          target_.clip);
    Drawn({x, y, x + bitmap->Width(), y + bitmap->Height()});
}

void TCanvas::StretchDraw(const TRect& r, TBitmap* bitmap) {
    if (!target_.surface || !bitmap || bitmap->Empty()) return;
    target_.surface->StretchBlit(bitmap->Surface(), bitmap->Surface().Bounds(),
                                 r.Offset(target_.origin.x, target_.origin.y), target_.clip);
    Drawn(r);
}

void TCanvas::DrawTransparent(int x, int y, const TBitmap* bitmap, const TRect& src, TColor key) {
    if (!target_.surface || !bitmap || bitmap->Empty()) return;
    const gfx::Surface& from = bitmap->Surface();
    const gfx::Pixel k = ColorToPixel(key);
    // Keeps the row reads below inside the bitmap when src reaches past its edges.
    const gfx::Rect s = src.Intersect(from.Bounds());
    const gfx::Rect clip = target_.clip.Intersect(target_.surface->Bounds());
    // The shift uses the uncut src, so a cut does not move the picture: with x = 10, src.left = -2
    // and the origin at 0, dx is 12 and bitmap column 0 lands at 12.
    const int dx = x - src.left + target_.origin.x, dy = y - src.top + target_.origin.y;
    for (int sy = s.top; sy < s.bottom; ++sy) {
        const int ty = sy + dy;
        if (ty < clip.top || ty >= clip.bottom) continue;
        const gfx::Pixel* row = from.Row(sy);
        gfx::Pixel* out = target_.surface->Row(ty);
        for (int sx = s.left; sx < s.right; ++sx) {
            const int tx = sx + dx;
            if (tx >= clip.left && tx < clip.right && row[sx] != k) out[tx] = row[sx];
        }
    }
    Drawn({x, y, x + src.Width(), y + src.Height()});
}

// Measures and advances the pen even without a target; only the drawing depends on a surface.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    auto font = font_.Handle();
    const int w = font->TextWidth(text), h = font->LineHeight();
    if (target_.surface) {
        const gfx::Point o = target_.origin;
        if (brush_.Style() == bsSolid)
            target_.surface->FillRect(gfx::Rect{x, y, x + w, y + h}.Offset(o.x, o.y), ColorToPixel(brush_.Color()),
                                      target_.clip);
        const gfx::Pixel ink = ColorToPixel(font_.Color());
        font->Draw(*target_.surface, {x + o.x, y + o.y}, text, ink, target_.clip);
        // The bar is one pixel high and starts one row below the ascent: with y = 10 and an ascent
        // of 11 it fills row 22.
        if (font_.Style() & fsUnderline)
            target_.surface->FillRect(gfx::Rect{x, y + font->Ascent() + 1, x + w, y + font->Ascent() + 2}.Offset(o.x, o.y),
                                      ink, target_.clip);
        if (font_.Style() & fsStrikeOut) {
            // A third of the ascent above the baseline: an ascent of 12 puts the bar at y + 8.
            const int sy = y + font->Ascent() - font->Ascent() / 3;
            target_.surface->FillRect(gfx::Rect{x, sy, x + w, sy + 1}.Offset(o.x, o.y), ink, target_.clip);
        }
        Drawn({x, y, x + w + 1, y + h});
    }
    // The pen ends at the right edge of the text, so a further TextOut at PenPos continues the
    // line.
    penPos_ = {x + w, y};
}

// The text may start outside r, as fill and glyphs are both held to r within the target's clip.
// Unlike TextOut, it leaves the pen where it was.
void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    if (!target_.surface) return;
    const gfx::Point o = target_.origin;
    const gfx::Rect clip = target_.clip.Intersect(r.Offset(o.x, o.y));
    if (brush_.Style() == bsSolid) target_.surface->FillRect(r.Offset(o.x, o.y), ColorToPixel(brush_.Color()), clip);
    font_.Handle()->Draw(*target_.surface, {x + o.x, y + o.y}, text, ColorToPixel(font_.Color()), clip);
    Drawn(r);
}

int TCanvas::TextWidth(const std::string& text) { return font_.Handle()->TextWidth(text); }
int TCanvas::TextHeight(const std::string& text) {
    (void)text;
    // The height belongs to the font, so an empty string gives a full line too.
    return font_.Handle()->LineHeight();
}

// Returns -1 without a target or outside the clip or the surface. PixelToColor gives no negative
// values, so -1 cannot be mistaken for a pixel that was read.
TColor TCanvas::Pixels(int x, int y) {
    if (!target_.surface) return -1;
    const gfx::Point p{x + target_.origin.x, y + target_.origin.y};
    if (!target_.clip.Contains(p) || !target_.surface->Bounds().Contains(p)) return -1;
    return PixelToColor(target_.surface->GetPixel(p.x, p.y));
}

void TCanvas::SetPixels(int x, int y, TColor c) {
    if (!target_.surface) return;
    target_.surface->SetPixel(x + target_.origin.x, y + target_.origin.y, ColorToPixel(c), target_.clip);
    Drawn({x, y, x + 1, y + 1});
}

// ---- Bitmaps --------------------------------------------------------------------------------

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

// The canvas is made on first use and kept, so its pen, brush and font settings last between
// calls. It belongs to the bitmap, and the returned pointer is valid only as long as the bitmap
// is.
TCanvas* TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>();
    // Re-aimed on every use: the pixels may have been replaced by a load or a resize.
    CanvasTarget t;
    t.surface = &pixels_;
    t.clip = pixels_.Bounds();
    // Drawing through the canvas fires the bitmap's OnChange once for each operation that touches
    // its area. Capturing this is sound because the bitmap owns the canvas that holds the
    // callback.
    t.drawn = [this](const gfx::Rect&) {
        if (OnChange) OnChange(this);
    };
    canvas_->SetTarget(std::move(t));
    return canvas_.get();
}

void TBitmap::SetSize(int w, int h) {
    // Asking for the present size leaves the pixels alone, so SetSize does not serve to blank a
    // bitmap.
    if (w == Width() && h == Height()) return;
    pixels_.Resize(w, h, gfx::Rgb(255, 255, 255));
    // A caller may still hold the canvas pointer; without this its clip would keep the old bounds.
    if (canvas_) Canvas();
    if (OnChange) OnChange(this);
}

// The pixels are replaced only after decoding succeeds, so invalid data raises EResourceError with
// the old picture intact and no OnChange.
void TBitmap::LoadFromData(std::span<const std::uint8_t> bmp) {
    std::string error;
    auto b = gfx::LoadBmp(bmp, &error);
    if (!b) throw EResourceError("Bitmap image is not valid (" + error + ")");
    pixels_ = std::move(b->pixels);
    if (canvas_) Canvas();
    if (OnChange) OnChange(this);
}

void TBitmap::LoadFromResourceName(const std::string& name) {
    auto data = FindResource(name);
    if (data.empty()) throw EResourceError("Resource " + name + " not found");
    // Raises the error again with the resource name in front, which LoadFromData does not know.
    try {
        LoadFromData(data);
    } catch (const EResourceError& e) {
        throw EResourceError(name + ": " + e.Message());
    }
}

TColor TBitmap::TransparentColor() const {
    // An empty bitmap has no corner pixel to read, so white stands in for it.
    if (Empty()) return clWhite;
    return PixelToColor(pixels_.GetPixel(0, pixels_.Height() - 1));
}

void TIcon::LoadFromResourceName(const std::string& name) {
    auto data = FindResource(name);
    if (data.empty()) throw EResourceError("Resource " + name + " not found");
    std::string error;
    // LoadIco is given a finished pixel, so the system colour is resolved here, to (192, 192,
    // 192). As with bitmaps, a failed load leaves the previous image in place.
    auto s = gfx::LoadIco(data, ColorToPixel(clBtnFace), &error);
    if (!s) throw EResourceError(name + ": Icon image is not valid (" + error + ")");
    pixels_ = std::move(*s);
}

}  // namespace vcl
