// X11's events carry root coordinates; this file alone sees X11's headers and their macros.
#include "SdlX11.h"

#include <SDL_syswm.h>

namespace win {

// Leaves *x and *y untouched when the result is Other, so the caller must look at the kind before
// using them.
X11Pointer PointerRootPosition(const SDL_SysWMmsg* msg, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The subsystem tag says which member of the msg union is filled; x11 may be read only after
    // this check.
    if (!msg || msg->subsystem != SDL_SYSWM_X11) return X11Pointer::Other;
    const XEvent& e = msg->msg.x11.event;
    switch (e.type) {
        case MotionNotify:
            *x = e.xmotion.x_root;
            *y = e.xmotion.y_root;
            return X11Pointer::Motion;
        case ButtonPress:
        case ButtonRelease:
            *x = e.xbutton.x_root;
            *y = e.xbutton.y_root;
            return X11Pointer::Button;
        case EnterNotify:
        case LeaveNotify:
            *x = e.xcrossing.x_root;
            *y = e.xcrossing.y_root;
            return X11Pointer::Crossing;
        default: return X11Pointer::Other;
    }
#else
    (void)msg;
    (void)x;
    (void)y;
    // Built without SDL's X11 driver, every message counts as Other.
    return X11Pointer::Other;
#endif
}

}  // namespace win
