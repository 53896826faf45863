// The frames we draw around top-level windows: their parts, where they are and how they look.
#pragma once

#include "WinSysState.h"

namespace win {

// Where the parts of w's frame lie, in coordinates of its outer rectangle (0,0 at its corner).
Rect FrameClientRect(const Window& w);
Rect FrameCaptionRect(const Window& w);  // the coloured bar; empty without a caption
Rect FramePartRect(const Window& w, FramePart part);  // SystemMenu, Close, Minimize
FramePart HitTestFrame(const Window& w, Point outerPos);

// Draws the frame (border, caption bar, boxes) into w.screen, which has the outer size.
void DrawFrame(Window& w, bool active);

// The drop-down system menu with its one item, below the system-menu box.
Rect SystemMenuRect(const Window& w);
Rect SystemMenuItemRect(const Window& w);
void DrawSystemMenu(Window& w);

}  // namespace win
