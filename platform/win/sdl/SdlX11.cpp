// X11's events carry root coordinates; this file alone sees X11's headers and their macros.
#include "SdlX11.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#endif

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

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

bool X11Info(SDL_Window* w, SDL_SysWMinfo* info) {
    SDL_VERSION(&info->version);
    return w && SDL_GetWindowWMInfo(w, info) && info->subsystem == SDL_SYSWM_X11;
}

// _NET_WM_STATE without or with _NET_WM_STATE_MODAL; the manager reads it when the window is
// mapped, and SDL writes it only for states that we never use.
void SetModalState(Display* d, ::Window xw, bool modal) {
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom modalAtom = XInternAtom(d, "_NET_WM_STATE_MODAL", False);
    std::vector<Atom> atoms;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, xw, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* a = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                if (a[i] != modalAtom) atoms.push_back(a[i]);
        }
        XFree(data);
    }
    if (modal) atoms.push_back(modalAtom);
    if (atoms.empty())
        XDeleteProperty(d, xw, state);
    else
        XChangeProperty(d, xw, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                        static_cast<int>(atoms.size()));
}

int OnIoError(Display*) { DisplayLost(); }

// SDL wakes a waiting thread with a message to the window its wait watches; one that reaches the
// server after that window was destroyed fails harmlessly, since the thread is awake by then. Every
// other protocol error goes to the handler that was there before (Xlib's prints it and ends).
XErrorHandler previousErrorHandler = nullptr;
int OnError(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
    return previousErrorHandler ? previousErrorHandler(d, e) : 0;
}

}  // namespace
#endif

void SetX11Owner(SDL_Window* w, SDL_Window* owner) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info, ownerInfo;
    if (!X11Info(w, &info)) return;
    Display* d = info.info.x11.display;
    if (owner && X11Info(owner, &ownerInfo))
        XSetTransientForHint(d, info.info.x11.window, ownerInfo.info.x11.window);
    else
        XDeleteProperty(d, info.info.x11.window, XA_WM_TRANSIENT_FOR);
    SetModalState(d, info.info.x11.window, owner != nullptr);
    XFlush(d);
#else
    (void)w;
    (void)owner;
#endif
}

int X11ConnectionFd(SDL_Window* w) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (X11Info(w, &info)) return ConnectionNumber(info.info.x11.display);
#else
    (void)w;
#endif
    return -1;
}

void HandleX11Errors() {
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(OnIoError);
    // Before SDL opens its connections: SDL puts a handler of its own in front of the one it
    // finds and puts that one back when it closes them, so ours also sees the errors that arrive
    // while SDL closes its connections at the end.
    if (XErrorHandler old = XSetErrorHandler(OnError); old != OnError) previousErrorHandler = old;
#endif
}

void DisplayLost() {
    // The first thread to see it says so; another one (the watch, or Xlib's handler on the
    // program's thread) waits for the end instead of cutting the message short.
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (said.test_and_set()) {
        for (;;) pause();
    }
    char text[256];
    const int n = std::snprintf(text, sizeof text, "%s: the connection to the display was lost\n",
                                program_invocation_short_name);
    if (n > 0) {
        const ssize_t w = write(STDERR_FILENO, text, static_cast<std::size_t>(std::min<int>(n, sizeof text - 1)));
        (void)w;
    }
    _exit(1);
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
    if (X11Info(window, &info)) return static_cast<unsigned long>(info.info.x11.window);
#else
    (void)window;
#endif
    return 0;
}

}  // namespace win
