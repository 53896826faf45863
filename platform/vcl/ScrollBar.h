// A scroll bar inside a control (list boxes, memos, the drive list): geometry, painting and the
// mouse, in the control's coordinates. Inside the class library only.
#pragma once

#include "Graphics.h"

namespace vcl {

class ScrollBar {
public:
    static constexpr int Thickness = 16;  // the desktop's scroll-bar width
    enum class Part { None, LineBack, LineForward, PageBack, PageForward, Thumb };

    bool vertical = true;
    TRect rect;     // where the bar lies in the control
    int total = 0;  // units (lines, pixels) in all
    int page = 1;   // units visible at once
    int pos = 0;    // the first visible unit, 0..MaxPos()
    int line = 1;   // units an arrow moves
    bool enabled = true;

    int MaxPos() const { return total > page ? total - page : 0; }
    bool Scrollable() const { return enabled && total > page; }
    void Clamp();
    Part HitTest(TPoint p) const;
    void Paint(TCanvas& c) const;

    // The mouse: a press on the bar moves by a line or a page, or takes the thumb; moves while
    // the thumb is held drag it. Each returns whether pos changed.
    bool MouseDown(TPoint p);
    bool MouseMove(TPoint p);
    void MouseUp() { pressed_ = Part::None; }
    bool Tracking() const { return pressed_ != Part::None; }

private:
    int ArrowLength() const;
    TRect TrackRect() const;
    TRect ThumbRect() const;
    bool SetPos(int p);
    Part pressed_ = Part::None;
    int dragOffset_ = 0;
};

}  // namespace vcl
