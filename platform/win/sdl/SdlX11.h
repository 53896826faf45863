// Where the pointer is on the screen, from the host's own events when the host is X11: SDL gives
// only window coordinates, drops a motion that leaves them unchanged (as when a dragged window
// follows the pointer), and its cached global position stands still while a button is held.
#pragma once

#include <SDL.h>

namespace win {

enum class X11Pointer { Other, Motion, Button, Crossing };

// The kind of X11 pointer event msg holds; for any but Other, *x and *y are the pointer's
// root-window coordinates at that event.
X11Pointer PointerRootPosition(const SDL_SysWMmsg* msg, int* x, int* y);

// An X11 Expose event: the host window it is for and the area it shows again, in that window's
// coordinates. False for any other event.
bool ExposedArea(const SDL_SysWMmsg* msg, unsigned long* xwindow, int* x, int* y, int* w, int* h);

// The host window of an SDL window on X11, 0 elsewhere.
unsigned long X11WindowOf(SDL_Window* window);

}  // namespace win
