// Frames in the style of the desktop: grey 3D border, navy caption bar when active, grey when not,
// bold 8-point caption text, the system-menu box at the left and the close box at the right.
#include "Frame.h"

#include <algorithm>

#include "Dos.h"

namespace win {

namespace {

// Works out where the parts of a window frame lie and paints them. The window style gives the
// border width, and from that and the outer size follow the client area, the caption bar and,
// inside the bar, the boxes. Hit testing and drawing take the same rectangles, so a part is
// clicked exactly where it is seen. All coordinates count from the outer corner of the window.
// Drawing reads the pressed and hot flags of the window and changes only its screen surface; input
// handling sets those flags and asks for the redraw.
constexpr gfx::Pixel kFace = gfx::Rgb(0xC0, 0xC0, 0xC0);
constexpr gfx::Pixel kHighlight = gfx::Rgb(0xFF, 0xFF, 0xFF);
constexpr gfx::Pixel kShadow = gfx::Rgb(0x80, 0x80, 0x80);
constexpr gfx::Pixel kDark = gfx::Rgb(0, 0, 0);
constexpr gfx::Pixel kActiveCaption = gfx::Rgb(0, 0, 0x80);
constexpr gfx::Pixel kInactiveCaption = gfx::Rgb(0x80, 0x80, 0x80);
constexpr gfx::Pixel kActiveText = gfx::Rgb(0xFF, 0xFF, 0xFF);
constexpr gfx::Pixel kInactiveText = gfx::Rgb(0xC0, 0xC0, 0xC0);

constexpr int kCaptionHeight = 18;  // the coloured bar is one less: a face-coloured line follows
constexpr int kBoxWidth = 16, kBoxHeight = 14;
constexpr int kMenuItemHeight = 18;

int BorderWidth(const WindowStyle& s) {
    switch (s.border) {
        case BorderKind::Single: return 3;
        case BorderKind::Dialog: return 4;
        case BorderKind::None: return 0;
    }
    // Reached when border holds a value that no case names; it then counts as no border.
    return 0;
}

// A caption needs a border to sit in. With BorderKind::None the caption flag is ignored, so the
// metrics add no height and the bar rectangle stays empty.
bool HasCaption(const WindowStyle& s) { return s.caption && s.border != BorderKind::None; }

std::shared_ptr<const gfx::Font> CaptionFont() {
    return gfx::Font::Get({"MS Sans Serif", 11, true, dos::AnsiCodePage()});
}

// A raised (or pressed) edge of two pixels around r.
void DrawEdge(gfx::Surface& s, const Rect& r, bool pressed, const Rect& clip) {
    // Light falls from the upper left. Pressing swaps light and dark on both rings, which makes
    // the box look sunken.
    const gfx::Pixel tl = pressed ? kDark : kHighlight, br = pressed ? kHighlight : kDark;
    const gfx::Pixel tlInner = pressed ? kShadow : kFace, brInner = pressed ? kFace : kShadow;
    s.FillRect({r.left, r.top, r.right, r.top + 1}, tl, clip);
    s.FillRect({r.left, r.top, r.left + 1, r.bottom}, tl, clip);
    // Painted after the top and left lines, so the upper-right and lower-left corner pixels take
    // the bottom-right colour. The inner ring below keeps the same order.
    s.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, br, clip);
    s.FillRect({r.right - 1, r.top, r.right, r.bottom}, br, clip);
    s.FillRect({r.left + 1, r.top + 1, r.right - 1, r.top + 2}, tlInner, clip);
    s.FillRect({r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, tlInner, clip);
    s.FillRect({r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, brInner, clip);
    s.FillRect({r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, brInner, clip);
}

void DrawBox(gfx::Surface& s, const Rect& r, FramePart part, bool pressed, const Rect& clip) {
    s.FillRect(r, kFace, clip);
    DrawEdge(s, r, pressed, clip);
    // The mark moves one pixel right and down while pressed, so it seems to sink with the box.
    const int ox = r.left + (pressed ? 1 : 0), oy = r.top + (pressed ? 1 : 0);
    if (part == FramePart::Close) {
        // An x of 8 by 7 pixels, two pixels thick.
        for (int i = 0; i < 7; ++i) {
            // One row of both strokes. At i = 0 they cover x offsets 4-5 and 10-11, at i = 3 both
            // cover 7-8 and cross, and at i = 6 they have changed sides.
            s.FillRect({ox + 4 + i, oy + 3 + i, ox + 6 + i, oy + 4 + i}, kDark, clip);
            s.FillRect({ox + 10 - i, oy + 3 + i, ox + 12 - i, oy + 4 + i}, kDark, clip);
        }
    } else {
        // Any part other than Close gets the minimise mark, a bar of 6 by 2 pixels near the
        // bottom.
        s.FillRect({ox + 4, oy + 9, ox + 10, oy + 11}, kDark, clip);
    }
}

// The system-menu box of a window without an icon: a small window.
void DrawGenericIcon(gfx::Surface& s, const Rect& r, const Rect& clip) {
    // 14 by 12 pixels inside the 16 by 16 box: a dark outline, a white inside, and a navy strip of
    // two rows as its caption.
    const Rect w{r.left + 1, r.top + 2, r.left + 15, r.top + 14};
    s.FillRect(w, kDark, clip);
    s.FillRect({w.left + 1, w.top + 1, w.right - 1, w.bottom - 1}, kHighlight, clip);
    s.FillRect({w.left + 1, w.top + 1, w.right - 1, w.top + 3}, kActiveCaption, clip);
}

}  // namespace

FrameMetrics GetFrameMetrics(const WindowStyle& style) {
    // The caption height is added to the top only. A Single border with a caption gives left 3,
    // top 21, right 3, bottom 3.
    const int b = BorderWidth(style);
    return {b, b + (HasCaption(style) ? kCaptionHeight : 0), b, b};
}

Rect FrameClientRect(const Window& w) {
    const FrameMetrics m = GetFrameMetrics(w.style);
    // The right and bottom edges never fall before the left and top ones. An outer width of 4 with
    // border 3 would give right = 1; it becomes 3, an empty client area instead of an inverted
    // one.
    return {m.left, m.top, std::max(m.left, w.outer.Width() - m.right),
            std::max(m.top, w.outer.Height() - m.bottom)};
}

Rect FrameCaptionRect(const Window& w) {
    if (!HasCaption(w.style)) return {};
    const int b = BorderWidth(w.style);
    // A window 200 wide with a Single border and a caption gets the bar {3, 3, 197, 20}, 17 rows
    // high; row 20 is the face-coloured line and the client area starts at 21.
    return {b, b, w.outer.Width() - b, b + kCaptionHeight - 1};
}

Rect FramePartRect(const Window& w, FramePart part) {
    const Rect bar = FrameCaptionRect(w);
    // Without a system menu there are no boxes at all, so minimizeBox alone has no effect.
    if (bar.Empty() || !w.style.systemMenu) return {};
    // The boxes are placed from the right end of the bar. With bar.right = 197 and bar.top = 3,
    // Close is {179, 5, 195, 19}, and Minimize lies 18 pixels further left at {161, 5, 177, 19}.
    const Rect close{bar.right - 2 - kBoxWidth, bar.top + 2, bar.right - 2, bar.top + 2 + kBoxHeight};
    switch (part) {
        case FramePart::SystemMenu: return {bar.left + 1, bar.top, bar.left + 17, bar.top + 16};
        case FramePart::Close: return close;
        case FramePart::Minimize:
            if (!w.style.minimizeBox) return {};
            return close.Offset(-(kBoxWidth + 2), 0);
        default: return {};
    }
}

FramePart HitTestFrame(const Window& w, Point p) {
    if (!Rect{0, 0, w.outer.Width(), w.outer.Height()}.Contains(p)) return FramePart::None;
    if (FrameClientRect(w).Contains(p)) return FramePart::Client;
    // The boxes lie inside the bar, so they must be tested before it; otherwise a click on them
    // would count as the caption and start a drag.
    for (FramePart part : {FramePart::Close, FramePart::Minimize, FramePart::SystemMenu})
        if (FramePartRect(w, part).Contains(p)) return part;
    const Rect bar = FrameCaptionRect(w);
    // The face-coloured line under the bar belongs to the caption too.
    if (!bar.Empty() && Rect{bar.left, bar.top, bar.right, bar.bottom + 1}.Contains(p)) return FramePart::Caption;
    return FramePart::Border;
}

void DrawFrame(Window& w, bool active) {
    gfx::Surface& s = w.screen;
    const Rect all = s.Bounds();
    const int b = BorderWidth(w.style);
    if (b == 0) return;
    // Only the four strips around this rectangle are filled, so repainting the frame leaves the
    // program's own pixels alone.
    const Rect client = FrameClientRect(w);
    // The face everywhere outside the client area, then the two rings of the edge.
    s.FillRect({0, 0, all.right, client.top}, kFace, all);
    s.FillRect({0, client.bottom, all.right, all.bottom}, kFace, all);
    s.FillRect({0, client.top, client.left, client.bottom}, kFace, all);
    s.FillRect({client.right, client.top, all.right, client.bottom}, kFace, all);
    // The outermost ring is face-coloured at the top and left and dark at the bottom and right;
    // the ring inside it has highlight and shadow. This differs from DrawEdge, where the highlight
    // is outermost.
    s.FillRect({0, 0, all.right, 1}, kFace, all);
    s.FillRect({0, 0, 1, all.bottom}, kFace, all);
    s.FillRect({0, all.bottom - 1, all.right, all.bottom}, kDark, all);
    s.FillRect({all.right - 1, 0, all.right, all.bottom}, kDark, all);
    s.FillRect({1, 1, all.right - 1, 2}, kHighlight, all);
    s.FillRect({1, 1, 2, all.bottom - 1}, kHighlight, all);
    s.FillRect({1, all.bottom - 2, all.right - 1, all.bottom - 1}, kShadow, all);
    s.FillRect({all.right - 2, 1, all.right - 1, all.bottom - 1}, kShadow, all);

    const Rect bar = FrameCaptionRect(w);
    if (bar.Empty()) return;
    s.FillRect(bar, active ? kActiveCaption : kInactiveCaption, all);
    int textLeft = bar.left + 2;
    int textRight = bar.right - 2;
    if (w.style.systemMenu) {
        const Rect box = FramePartRect(w, FramePart::SystemMenu);
        if (w.icon && w.icon->Width() > 0)
            s.StretchBlit(*w.icon, w.icon->Bounds(), box, box);
        else
            DrawGenericIcon(s, box, box);
        textLeft = box.right + 2;
        for (FramePart part : {FramePart::Close, FramePart::Minimize}) {
            const Rect r = FramePartRect(w, part);
            if (r.Empty()) continue;
            DrawBox(s, r, part, w.pressed == part && w.pressedInside, all);
            // The caption text ends two pixels before the leftmost box that is present. In a
            // window 200 wide with a Single border and both boxes, the text has x 22 to 159.
            textRight = std::min(textRight, r.left - 2);
        }
    }
    auto font = CaptionFont();
    const int y = bar.top + (bar.Height() - font->LineHeight() + 1) / 2;
    // A long caption is cut at textRight instead of running under the boxes.
    font->Draw(s, {textLeft, y}, w.caption, active ? kActiveText : kInactiveText,
               Rect{textLeft, bar.top, textRight, bar.bottom}.Intersect(bar));
}

Rect SystemMenuRect(const Window& w) {
    const Rect bar = FrameCaptionRect(w);
    auto font = CaptionFont();
    // Must agree with DrawSystemMenu, which starts Close 22 pixels from the left edge and ends
    // Alt+F4 12 pixels from the right one. The sum then leaves 26 pixels between the two texts.
    const int width = 4 + 20 + font->TextWidth("Close") + 24 + font->TextWidth("Alt+F4") + 12;
    // The menu starts at the first client row, directly below the face-coloured line, and is 22
    // pixels high: one item of 18 and two edge pixels above and below.
    return {bar.left, bar.bottom + 1, bar.left + width, bar.bottom + 1 + 4 + kMenuItemHeight};
}

Rect SystemMenuItemRect(const Window& w) {
    const Rect r = SystemMenuRect(w);
    return {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void DrawSystemMenu(Window& w) {
    gfx::Surface& s = w.screen;
    const Rect r = SystemMenuRect(w).Intersect(s.Bounds());
    if (r.Empty()) return;
    // The edge is drawn around the full rectangle and merely clipped to the surface. In a small
    // window the menu is therefore cut off, not squeezed with a false border at the cut.
    const Rect full = SystemMenuRect(w);
    s.FillRect(full, kFace, r);
    DrawEdge(s, full, false, r);
    const Rect item = SystemMenuItemRect(w);
    const gfx::Pixel text = w.menuHot ? kActiveText : kDark;
    if (w.menuHot) s.FillRect(item, kActiveCaption, r);
    // The default item of the menu is drawn bold, as the desktop draws Close.
    auto font = CaptionFont();
    const int y = item.top + (item.Height() - font->LineHeight()) / 2;
    font->Draw(s, {item.left + 20, y}, "Close", text, item.Intersect(r));
    font->Draw(s, {item.right - 10 - font->TextWidth("Alt+F4"), y}, "Alt+F4", text, item.Intersect(r));
}

}  // namespace win
