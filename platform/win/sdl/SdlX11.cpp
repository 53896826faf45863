// X11's events carry root coordinates; this file alone sees X11's headers and their macros.
#include "SdlX11.h"

#include <SDL_syswm.h>

namespace win {

X11Pointer PointerRootPosition(const SDL_SysWMmsg* msg, int* x, int* y) {
#if defined(SDL_VIDEO_DRIVER_X11)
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
    return X11Pointer::Other;
#endif
}

bool ExposedArea(const SDL_SysWMmsg* msg, unsigned long* xwindow, int* x, int* y, int* w, int* h) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!msg || msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& e = msg->msg.x11.event;
    if (e.type != Expose) return false;
    *xwindow = e.xexpose.window;
    *x = e.xexpose.x;
    *y = e.xexpose.y;
    *w = e.xexpose.width;
    *h = e.xexpose.height;
    return true;
#else
    (void)msg, (void)xwindow, (void)x, (void)y, (void)w, (void)h;
    return false;
#endif
}

unsigned long X11WindowOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#else
    (void)window;
#endif
    return 0;
}

}  // namespace win
