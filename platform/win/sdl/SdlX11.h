// What the backend needs of X11 itself: the pointer's root position from the host's own events
// (SDL gives only window coordinates, drops a motion that leaves them unchanged, as when a
// dragged window follows the pointer, and its cached global position stands still while a button
// is held), owned windows, and the end of the program when its display goes away. This file
// alone sees X11's headers and their macros.
#pragma once

#include <SDL.h>

namespace win {

enum class X11Pointer { Other, Motion, Button, Crossing };

// The kind of X11 pointer event msg holds; for any but Other, *x and *y are the pointer's
// root-window coordinates at that event.
X11Pointer PointerRootPosition(const SDL_SysWMmsg* msg, int* x, int* y);

// Makes a hidden window modal for owner (transient for it, in the modal state) before it is
// shown, or with owner nullptr a plain window again. Does nothing on other hosts.
void SetX11Owner(SDL_Window* w, SDL_Window* owner);

// The file descriptor of the X11 connection that window lives on, or -1 on other hosts.
int X11ConnectionFd(SDL_Window* w);

// From now on a broken X11 connection ends the program at once with a message, instead of
// leaving it to Xlib, whose own ending runs the exit handlers, which wait on the dead connection;
// and a wake-up that meets a window just destroyed no longer ends it as a protocol error. Called
// before SDL's video starts.
void HandleX11Errors();

// Ends the program: the message on standard error and exit code 1, without exit handlers.
[[noreturn]] void DisplayLost();

// An X11 Expose event: the host window it is for and the area it shows again, in that window's
// coordinates. False for any other event.
bool ExposedArea(const SDL_SysWMmsg* msg, unsigned long* xwindow, int* x, int* y, int* w, int* h);

// The host window of an SDL window on X11, 0 elsewhere.
unsigned long X11WindowOf(SDL_Window* window);

}  // namespace win
