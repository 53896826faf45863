/*
 * Converts between a scroll position in units and pixels along a bar, for either orientation. The
 * arrow length fixes the track, the track fixes the thumb, and painting and hit testing both start
 * from these rectangles, so what is drawn is what the mouse meets. Nothing is cached: each call
 * works from the current fields. A drag runs from MouseDown, which stores the pressed part and the
 * grip offset, through MouseMove to MouseUp.
 */
#include "ScrollBar.h"

#include <algorithm>

#include "Draw3D.h"

namespace vcl {

namespace {
constexpr int kMinThumb = 8;
}

// The fields are public, so pos can be out of range after total or page changes; this brings it
// back.
void ScrollBar::Clamp() { pos = std::clamp(pos, 0, MaxPos()); }

int ScrollBar::ArrowLength() const {
    const int length = vertical ? rect.Height() : rect.Width();
    // Half the length at most, so the arrows never overlap: a bar 20 long gets two arrows of 10
    // and no track.
    return std::min(Thickness, length / 2);
}

TRect ScrollBar::TrackRect() const {
    const int a = ArrowLength();
    return vertical ? TRect{rect.left, rect.top + a, rect.right, rect.bottom - a}
                    : TRect{rect.left + a, rect.top, rect.right - a, rect.bottom};
}

TRect ScrollBar::ThumbRect() const {
    if (!Scrollable()) return {};
    const TRect t = TrackRect();
    const int trackLen = vertical ? t.Height() : t.Width();
    // The thumb takes the visible share of the track: 100 pixels with page 10 of total 50 give 20.
    // The product is widened first because long texts could overflow an int.
    int thumb = static_cast<int>(static_cast<long long>(trackLen) * page / total);
    thumb = std::max(thumb, kMinThumb);
    if (thumb > trackLen) return {};  // no room for a thumb: the arrows alone scroll
    // Scrollable() held above, so MaxPos() is not zero here. With thumb 20 on track 100, pos 20 of
    // 40 starts at 80 * 20 / 40 = 40.
    const int start = static_cast<int>(static_cast<long long>(trackLen - thumb) * pos / MaxPos());
    return vertical ? TRect{t.left, t.top + start, t.right, t.top + start + thumb}
                    : TRect{t.left + start, t.top, t.left + start + thumb, t.bottom};
}

ScrollBar::Part ScrollBar::HitTest(TPoint p) const {
    if (!rect.Contains(p)) return Part::None;
    const TRect t = TrackRect();
    const int v = vertical ? p.y : p.x;
    if (v < (vertical ? t.top : t.left)) return Part::LineBack;
    if (v >= (vertical ? t.bottom : t.right)) return Part::LineForward;
    const TRect th = ThumbRect();
    if (th.Empty()) return Part::None;
    if (th.Contains(p)) return Part::Thumb;
    return v < (vertical ? th.top : th.left) ? Part::PageBack : Part::PageForward;
}

void ScrollBar::Paint(TCanvas& c) const {
    if (rect.Empty()) return;
    const int a = ArrowLength();
    const bool on = Scrollable();
    const TRect back = vertical ? TRect{rect.left, rect.top, rect.right, rect.top + a}
                                : TRect{rect.left, rect.top, rect.left + a, rect.bottom};
    const TRect fwd = vertical ? TRect{rect.left, rect.bottom - a, rect.right, rect.bottom}
                               : TRect{rect.right - a, rect.top, rect.right, rect.bottom};
    draw::ArrowButton(c, back, vertical ? draw::ArrowDir::Up : draw::ArrowDir::Left, pressed_ == Part::LineBack, on);
    draw::ArrowButton(c, fwd, vertical ? draw::ArrowDir::Down : draw::ArrowDir::Right, pressed_ == Part::LineForward,
                      on);
    const TRect track = TrackRect();
    draw::ScrollTrack(c, track);
    const TRect thumb = ThumbRect();
    if (!thumb.Empty()) {
        TRect face = thumb;
        draw::RaisedEdge(c, face);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(face);
    }
}

bool ScrollBar::SetPos(int p) {
    p = std::clamp(p, 0, MaxPos());
    if (p == pos) return false;
    pos = p;
    return true;
}

bool ScrollBar::MouseDown(TPoint p) {
    const Part part = HitTest(p);
    if (!rect.Contains(p)) return false;
    if (!Scrollable()) return false;
    // Kept even when pos cannot move further, so the arrow still draws pressed and Tracking()
    // holds until MouseUp.
    pressed_ = part;
    switch (part) {
    case Part::LineBack: return SetPos(pos - line);
    case Part::LineForward: return SetPos(pos + line);
    case Part::PageBack: return SetPos(pos - std::max(1, page));
    case Part::PageForward: return SetPos(pos + std::max(1, page));
    case Part::Thumb: {
        const TRect th = ThumbRect();
        // Where the thumb was gripped; MouseMove subtracts it so the thumb does not jump to the
        // pointer.
        dragOffset_ = vertical ? p.y - th.top : p.x - th.left;
        return false;
    }
    case Part::None: break;
    }
    return false;
}

bool ScrollBar::MouseMove(TPoint p) {
    if (pressed_ != Part::Thumb) return false;
    const TRect t = TrackRect(), th = ThumbRect();
    const int trackLen = vertical ? t.Height() : t.Width();
    const int thumbLen = vertical ? th.Height() : th.Width();
    if (trackLen <= thumbLen) return false;
    const int start = (vertical ? p.y - t.top : p.x - t.left) - dragOffset_;
    const long long span = trackLen - thumbLen;
    // The inverse of ThumbRect, rounded to the nearest unit by adding half the span: span 80,
    // MaxPos() 40 and start 41 give 1680 / 80 = 21. SetPos clamps a drag past either end.
    const int newPos = static_cast<int>((static_cast<long long>(start) * MaxPos() + span / 2) / span);
    return SetPos(newPos);
}

}  // namespace vcl
