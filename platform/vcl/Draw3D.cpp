/*
 * Paints the edges, arrows, scroll tracks and captions that the controls share, and breaks text
 * into lines. The edges are nested rings from Frame3D, each shrinking the caller's rectangle so
 * that the next ring or the face goes inside it. Fill, Frame3D and Arrow leave the brush in the
 * last colour they used, so callers set their own colour before they fill. A caption goes through
 * ParsePrefix first and then, already measured and placed, to DrawPrefixText.
 */
#include "Draw3D.h"

namespace vcl::draw {

namespace {
void Fill(TCanvas& c, const TRect& r, TColor color) {
    c.Brush()->SetColor(color);
    c.FillRect(r);
}
}  // namespace

void Frame3D(TCanvas& c, TRect& r, TColor tl, TColor br, int width) {
    // The top and left strips stop one pixel short, so the top-right and bottom-left corners
    // belong to br. A width of 0 draws nothing and leaves r alone; a rectangle too small for all
    // the rings ends the loop early.
    for (int i = 0; i < width && !r.Empty(); ++i) {
        Fill(c, {r.left, r.top, r.right - 1, r.top + 1}, tl);
        Fill(c, {r.left, r.top, r.left + 1, r.bottom - 1}, tl);
        Fill(c, {r.right - 1, r.top, r.right, r.bottom}, br);
        Fill(c, {r.left, r.bottom - 1, r.right, r.bottom}, br);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

void SunkenEdge(TCanvas& c, TRect& r) {
    Frame3D(c, r, clBtnShadow, clBtnHighlight);
    Frame3D(c, r, cl3DDkShadow, cl3DLight);
}

void ButtonEdge(TCanvas& c, TRect& r) {
    Frame3D(c, r, clBtnHighlight, cl3DDkShadow);
    Frame3D(c, r, cl3DLight, clBtnShadow);
}

void RaisedEdge(TCanvas& c, TRect& r) {
    Frame3D(c, r, cl3DLight, cl3DDkShadow);
    Frame3D(c, r, clBtnHighlight, clBtnShadow);
}

void FlatPressedEdge(TCanvas& c, TRect& r) { Frame3D(c, r, clBtnShadow, clBtnShadow); }

void Arrow(TCanvas& c, const TRect& r, ArrowDir dir, bool enabled) {
    // A triangle of 4 rows (7, 5, 3, 1 pixels), scaled down for small buttons.
    const bool vertical = dir == ArrowDir::Up || dir == ArrowDir::Down;
    const int across = vertical ? r.Width() : r.Height();
    // A button 16 pixels across gives min(4, 6) = 4 rows, one of 9 gives 2, and a tiny one still
    // gets 1.
    int rows = std::max(1, std::min(4, (across - 4) / 2));
    const int cx = r.left + (r.Width() - 1) / 2, cy = r.top + (r.Height() - 1) / 2;
    auto paint = [&](int ox, int oy, TColor color) {
        c.Brush()->SetColor(color);
        for (int i = 0; i < rows; ++i) {
            const int half = rows - 1 - i;  // row i from the base
            switch (dir) {
            case ArrowDir::Down: {
                // With 4 rows the base lies at cy - 2 and the tip at cy + 1; Up fills the same
                // four lines from the other end, so both sit alike in the button.
                const int y = cy - rows / 2 + i;
                c.FillRect({cx - half + ox, y + oy, cx + half + 1 + ox, y + 1 + oy});
                break;
            }
            case ArrowDir::Up: {
                const int y = cy + (rows - 1) / 2 - i;
                c.FillRect({cx - half + ox, y + oy, cx + half + 1 + ox, y + 1 + oy});
                break;
            }
            case ArrowDir::Right: {
                const int x = cx - rows / 2 + i;
                c.FillRect({x + ox, cy - half + oy, x + 1 + ox, cy + half + 1 + oy});
                break;
            }
            case ArrowDir::Left: {
                const int x = cx + (rows - 1) / 2 - i;
                c.FillRect({x + ox, cy - half + oy, x + 1 + ox, cy + half + 1 + oy});
                break;
            }
            }
        }
    };
    if (enabled) {
        paint(0, 0, clBtnText);
    } else {
        // The highlight goes first, so that the grey triangle covers all but its lower right rim.
        paint(1, 1, clBtnHighlight);
        paint(0, 0, clBtnShadow);
    }
}

void ArrowButton(TCanvas& c, const TRect& r, ArrowDir dir, bool pressed, bool enabled) {
    TRect face = r;
    if (pressed)
        FlatPressedEdge(c, face);
    else
        RaisedEdge(c, face);
    Fill(c, face, clBtnFace);
    // The glyph is centred in r, not in face, whose inset differs between the two states; pressing
    // therefore moves it by exactly one pixel.
    Arrow(c, pressed ? r.Offset(1, 1) : r, dir, enabled);
}

void ScrollTrack(TCanvas& c, const TRect& r) {
    if (r.Empty()) return;
    // The white pixels laid over this fill are those where x + y is even, whatever r.left is, so
    // tracks painted in separate pieces join without a seam.
    Fill(c, r, clScrollBar);
    // Every other pixel white: the halftone of the track.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left + ((y + r.left) & 1); x < r.right; x += 2) c.SetPixels(x, y, clBtnHighlight);
}

PrefixText ParsePrefix(const std::string& caption, bool showAccel) {
    PrefixText t;
    if (!showAccel) {
        t.text = caption;
        return t;
    }
    t.text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 >= caption.size()) break;  // a lone "&" at the end shows nothing
            ++i;
            // The index is taken before the character is appended. Only the first prefix counts:
            // "&Save && E&xit" gives "Save & Exit" with underline 0.
            if (caption[i] != '&' && t.underline < 0) t.underline = static_cast<int>(t.text.size());
        }
        t.text += caption[i];
    }
    return t;
}

void DrawPrefixText(TCanvas& c, int x, int y, const PrefixText& t, bool enabled) {
    auto font = c.Font()->Handle();
    auto one = [&](int ox, int oy, TColor color) {
        const TColor saved = c.Font()->Color();
        c.Font()->SetColor(color);
        c.TextOut(x + ox, y + oy, t.text);
        if (t.underline >= 0) {
            const int ux = x + ox + font->TextWidth(std::string_view(t.text).substr(0, t.underline));
            const int uw = font->TextWidth(std::string_view(t.text).substr(t.underline, 1));
            const int uy = y + oy + font->Ascent() + 1;
            // The style goes back after the colour, so that a clear brush is clear again for the
            // next text.
            const TBrushStyle style = c.Brush()->Style();
            const TColor brush = c.Brush()->Color();
            c.Brush()->SetColor(color);
            c.FillRect({ux, uy, ux + uw, uy + 1});
            c.Brush()->SetColor(brush);
            c.Brush()->SetStyle(style);
        }
        c.Font()->SetColor(saved);
    };
    if (enabled) {
        one(0, 0, c.Font()->Color());
    } else {
        const TBrushStyle style = c.Brush()->Style();
        one(1, 1, clBtnHighlight);
        // The second pass needs a clear brush, or its background would wipe out the highlight just
        // drawn.
        c.Brush()->SetStyle(bsClear);
        one(0, 0, clBtnShadow);
        c.Brush()->SetStyle(style);
    }
}

ClipScope::ClipScope(TCanvas& c, const TRect& r) : c_(c), saved_(c.Target().clip) {
    CanvasTarget t = c.Target();
    // The clip is kept in surface coordinates, hence the shift by the origin. Intersecting with
    // the old clip means a nested scope can only narrow it.
    t.clip = saved_.Intersect(r.Offset(t.origin.x, t.origin.y));
    c.SetTarget(std::move(t));
}

ClipScope::~ClipScope() {
    // Starts from the target as it is now and puts back the clip alone; nested scopes must end in
    // reverse order.
    CanvasTarget t = c_.Target();
    t.clip = saved_;
    c_.SetTarget(std::move(t));
}

std::vector<std::string> WrapLines(TCanvas& c, const std::string& text, int width) {
    std::vector<std::string> lines;
    auto font = c.Font()->Handle();
    std::size_t start = 0;
    // The test is <=, so empty text gives one empty line and a newline at the end gives a last
    // empty one.
    while (start <= text.size()) {
        std::size_t nl = text.find_first_of("\r\n", start);
        std::string_view para = std::string_view(text).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Break the paragraph at the last blank that keeps the line within width.
        std::size_t p = 0;
        do {
            std::size_t end = para.size(), lastBlank = std::string_view::npos;
            int w = 0;  // widths add up: the faces have no kerning
            for (std::size_t i = p; i < para.size(); ++i) {
                if (para[i] == ' ') lastBlank = i;
                w += font->TextWidth(para.substr(i, 1));
                if (w > width) {
                    // With characters one unit wide and width 5, "ab cdef" overflows at "e" and
                    // breaks at the blank: "ab", "cdef". Without a usable blank the break comes
                    // before the overflowing character, but after at least one, so the loop moves
                    // on even if width is too small for any.
                    end = lastBlank != std::string_view::npos && lastBlank > p ? lastBlank : std::max(i, p + 1);
                    break;
                }
            }
            lines.emplace_back(para.substr(p, end - p));
            p = end;
            while (p < para.size() && para[p] == ' ') ++p;
        } while (p < para.size());
        if (nl == std::string::npos) break;
        start = nl + (text.compare(nl, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

}  // namespace vcl::draw
