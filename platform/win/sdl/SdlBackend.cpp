// The SDL2 backend. SDL's mouse coordinates are per window; we take the pointer's root position
// from the host's event itself where we can (X11), so that moving a window while dragging it does
// not make the pointer jump, and the window's position otherwise.
#include "SdlBackend.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <climits>
#include <cstring>
#include <map>
#include <thread>
#include <unordered_map>

#include "Dos.h"
#include "SdlKeys.h"
#include "SdlX11.h"

namespace win {

namespace {

// Set while the backend hands SDL's events to the window system: the wake-up that DeliverInput
// asks for is not needed then, since the program's thread is about to look at the queue anyway.
thread_local bool delivering = false;

// Maps the window system onto SDL in both directions. Outward, WindowChanged compares each window
// with what SDL was last told and passes on the differences, and Present copies finished pixels
// into SDL's window surface. Inward, Wait sleeps in SDL's event queue, and Handle turns each event
// into InputEvents that go through this function to DeliverInput. The flag set around that call
// makes Wake do nothing on this thread, while a Wake from another thread still pushes an event
// that ends the sleep. CreateSdlBackend must have set up SDL first.
void Deliver(const InputEvent& e) {
    delivering = true;
    DeliverInput(e);
    delivering = false;
}

Point GlobalMouse() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

// An id whose window is already gone gives {0, 0}.
Point WindowPos(Uint32 windowId) {
    int x = 0, y = 0;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowPosition(w, &x, &y);
    return {x, y};
}

MouseButton ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return MouseButton::None;
    }
}

SDL_SystemCursor SdlSystemCursor(SystemCursor c) {
    switch (c) {
        case SystemCursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
        case SystemCursor::HourGlass: return SDL_SYSTEM_CURSOR_WAIT;
        case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
        case SystemCursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
        case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

// The desktop's masks (AND 1 = keep the screen, XOR 1 = white or inverted) in SDL's terms
// (mask 1 = opaque, data 1 = black; mask 0 with data 1 inverts).
SDL_Cursor* MakeCursor(const gfx::CursorImage& img) {
    const int rowBytes = (img.width + 7) / 8;
    const std::size_t n = static_cast<std::size_t>(rowBytes) * img.height;
    // Masks shorter than the size demands would be read past their end; the null result makes
    // SetCursor leave the pointer as it is.
    if (img.andMask.size() < n || img.xorMask.size() < n) return nullptr;
    std::vector<Uint8> data(n), mask(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Per bit, (AND, XOR) to (data, mask): (0, 0) gives (1, 1), black; (0, 1) gives (0, 1),
        // white; (1, 0) gives (0, 0), the screen shows through; (1, 1) gives (1, 0), inverted.
        data[i] = static_cast<Uint8>(~(img.andMask[i] ^ img.xorMask[i]));
        mask[i] = static_cast<Uint8>(~img.andMask[i]);
    }
    // SDL wants a width that is a multiple of 8, so the padded row width is passed: 20 pixels take
    // 3 bytes and become 24.
    return SDL_CreateCursor(data.data(), mask.data(), rowBytes * 8, img.height, img.hotSpot.x, img.hotSpot.y);
}

bool SameIcon(const gfx::Surface& a, const gfx::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), sizeof(gfx::Pixel) * a.Width()) != 0) return false;
    return true;
}

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(Uint32 wakeEvent) : wakeEvent_(wakeEvent) {}
    ~SdlBackend() override {
        StopWatch();
        for (auto& [w, sw] : wins_)
            if (sw.sdl) SDL_DestroyWindow(sw.sdl);
        for (auto& [c, sc] : cursors_)
            if (sc) SDL_FreeCursor(sc);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last user of SDL in the process also closes SDL's own connections.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    std::uint64_t Now() override { return SDL_GetTicks64(); }

    void Wait(std::optional<std::uint64_t> deadline) override {
        waiter_.store(std::this_thread::get_id(), std::memory_order_relaxed);
        SDL_Event ev;
        int got = 0;
        if (deadline) {
            const std::uint64_t now = Now();
            const std::uint64_t left = *deadline > now ? *deadline - now : 0;
            got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<std::uint64_t>(left, INT_MAX)));
        } else {
            got = SDL_WaitEvent(&ev);
        }
        if (!got) return;
        Handle(ev);
        while (SDL_PollEvent(&ev)) Handle(ev);
    }

    void Wake() override {
        // The program's own thread looks at its queue before it waits again. SDL would wake it
        // through the window its last wait watched, which may be gone by now (a closed message
        // box): a request to a destroyed window is an X error that ends the program.
        if (delivering || waiter_.load(std::memory_order_relaxed) == std::this_thread::get_id()) return;
        SDL_Event e;
        SDL_zero(e);
        e.type = wakeEvent_;
        SDL_PushEvent(&e);
    }

    void WindowChanged(Window* w) override {
        SdlWin& sw = wins_[w];
        const bool want = IsVisible(w);
        const Rect b = GetBounds(w);
        if (want && !sw.sdl) {
            sw.sdl = SDL_CreateWindow("", b.left, b.top, std::max(1, b.Width()), std::max(1, b.Height()),
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
            if (!sw.sdl) return;
            sw.bounds = b;
            byId_[SDL_GetWindowID(sw.sdl)] = w;
            if (!watch_.joinable()) StartWatch(X11ConnectionFd(sw.sdl));
            if (const unsigned long x = X11WindowOf(sw.sdl)) byX11_[x] = w;
        }
        if (!sw.sdl) return;
        UpdateOwner(w, sw);
        const std::string title = gfx::AnsiToUtf8(GetCaption(w), dos::AnsiCodePage());
        if (title != sw.title) {
            sw.title = title;
            SDL_SetWindowTitle(sw.sdl, title.c_str());
        }
        UpdateIcon(w, sw);
        if (b.left != sw.bounds.left || b.top != sw.bounds.top) SDL_SetWindowPosition(sw.sdl, b.left, b.top);
        if (b.Width() != sw.bounds.Width() || b.Height() != sw.bounds.Height())
            SDL_SetWindowSize(sw.sdl, std::max(1, b.Width()), std::max(1, b.Height()));
        sw.bounds = b;
        if (want && !sw.shown) {
            SDL_ShowWindow(sw.sdl);
            sw.shown = true;
            Present(w, {0, 0, b.Width(), b.Height()});
        } else if (!want && sw.shown) {
            SDL_HideWindow(sw.sdl);
            sw.shown = false;
            sw.minimized = false;
        }
        if (sw.shown && IsMinimized(w) != sw.minimized) {
            sw.minimized = IsMinimized(w);
            if (sw.minimized)
                SDL_MinimizeWindow(sw.sdl);
            else
                SDL_RestoreWindow(sw.sdl);
        }
        RaiseTopmost();
    }

    void WindowDestroyed(Window* w) override {
        auto it = wins_.find(w);
        if (it == wins_.end()) return;
        if (it->second.sdl) {
            byId_.erase(SDL_GetWindowID(it->second.sdl));
            std::erase_if(byX11_, [w](const auto& p) { return p.second == w; });
            SDL_DestroyWindow(it->second.sdl);
        }
        wins_.erase(it);
        if (raised_ == w) raised_ = nullptr;
    }

    void Present(Window* w, const Rect& outerRect) override {
        auto it = wins_.find(w);
        if (it == wins_.end() || !it->second.sdl || !it->second.shown) return;
        SDL_Window* win = it->second.sdl;
        // Fetched anew for each push, because SDL invalidates the window surface when the window
        // is resized.
        SDL_Surface* dst = SDL_GetWindowSurface(win);
        if (!dst) return;
        const gfx::Surface& src = WindowPixels(w);
        // SDL's surface and ours can differ in size for a while around a resize, so the area is
        // clipped to both.
        const Rect r = outerRect.Intersect(src.Bounds()).Intersect({0, 0, dst->w, dst->h});
        if (r.Empty()) return;
        if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
        const Uint32 fmt = dst->format->format;
        auto* base = static_cast<Uint8*>(dst->pixels) + r.top * dst->pitch;
        // Both layouts hold 32-bit pixels with the colours in the same places as ours, so rows are
        // copied as they are; the top byte means nothing in RGB888.
        if (fmt == SDL_PIXELFORMAT_ARGB8888 || fmt == SDL_PIXELFORMAT_RGB888) {
            for (int y = r.top; y < r.bottom; ++y, base += dst->pitch)
                std::memcpy(base + r.left * 4, src.Row(y) + r.left, sizeof(gfx::Pixel) * r.Width());
        } else {
            // Source offsets are in pixels, target offsets in bytes: with 2 bytes per pixel and
            // r.left = 10, writing starts 20 bytes into the row.
            SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_ARGB8888, src.Row(r.top) + r.left,
                              src.Width() * 4, fmt, base + r.left * dst->format->BytesPerPixel, dst->pitch);
        }
        if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
        SDL_Rect sr{r.left, r.top, r.Width(), r.Height()};
        SDL_UpdateWindowSurfaceRects(win, &sr, 1);
    }

    void SetCursor(HCURSOR c) override {
        auto it = cursors_.find(c);
        if (it == cursors_.end()) {
            SDL_Cursor* sc = nullptr;
            if (auto sys = SystemCursorOf(c))
                sc = SDL_CreateSystemCursor(SdlSystemCursor(*sys));
            else if (const gfx::CursorImage* img = CursorImageOf(c))
                sc = MakeCursor(*img);
            // A failed creation is stored as null too, so it is not tried again and the pointer
            // keeps its last shape. Handles can serve as keys because cursors live as long as the
            // process.
            it = cursors_.emplace(c, sc).first;
        }
        if (it->second) SDL_SetCursor(it->second);
    }

    Size ScreenSize() override {
        SDL_Rect r;
        // Only the first display counts; its size has a fixed fallback if SDL cannot tell.
        if (SDL_GetDisplayBounds(0, &r) != 0) return {800, 600};
        return {r.w, r.h};
    }

    Point CursorPos() override { return haveRoot_ ? root_ : GlobalMouse(); }

private:
    struct SdlWin {
        SDL_Window* sdl = nullptr;
        Window* owner = nullptr;  // as the host was told
        bool shown = false, minimized = false;
        Rect bounds;
        std::string title;
        std::optional<gfx::Surface> icon;
    };

    // The screen position of a mouse event: the host's root position that came with it, or the
    // window position added to SDL's window coordinates.
    Point PointerAt(Uint32 windowId, int x, int y) {
        // Good for one event only: a later button event without a host position of its own must
        // not reuse an old one.
        if (rootFresh_) {
            rootFresh_ = false;
            return root_;
        }
        const Point w = WindowPos(windowId);
        // A window at {200, 100} and an event at (15, 20) give {215, 120}.
        root_ = {w.x + x, w.y + y};
        haveRoot_ = true;
        return root_;
    }

    // Sends root_ as it stands, so the caller must have updated it first.
    void DeliverMove() {
        InputEvent e{InputEvent::Kind::MouseMove};
        e.pos = root_;
        e.shift = ShiftOf(SDL_GetModState());
        Deliver(e);
    }

    void DeliverExpose(Window* w, const Rect& area) {
        InputEvent e{InputEvent::Kind::Expose};
        e.window = w;
        e.area = area;
        Deliver(e);
    }

    // Events may still be queued for a window that has been destroyed; those get null.
    Window* WindowOfId(Uint32 id) {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

    // The host learns the owner while the window is hidden, before the manager takes it on;
    // a hidden owner has no host window and owns nothing there.
    void UpdateOwner(Window* w, SdlWin& sw) {
        Window* owner = GetWindowOwner(w);
        auto it = owner ? wins_.find(owner) : wins_.end();
        if (it == wins_.end() || !it->second.sdl) owner = nullptr;
        if (owner == sw.owner || sw.shown) return;
        sw.owner = owner;
        SetX11Owner(sw.sdl, owner ? it->second.sdl : nullptr);
    }

    // The window above w that its owners' chain leads down to w: where a click on the disabled w
    // belongs.
    Window* OwnedAbove(Window* w) {
        for (Window* v : WindowsInZOrder()) {
            if (v == w) return nullptr;
            if (!IsVisible(v) || IsMinimized(v) || !IsEnabled(v)) continue;
            for (Window* o = GetWindowOwner(v); o; o = GetWindowOwner(o))
                if (o == w) return v;
        }
        return nullptr;
    }

    // A broken connection to the display ends the program even while it does not call the host
    // for a long time (a copy waiting on a slow read): a thread of its own watches the socket
    // for the server's hang-up, and only that, so an idle program stays idle.
    void StartWatch(int fd) {
        if (fd < 0) return;
        stopFd_ = eventfd(0, EFD_CLOEXEC);
        if (stopFd_ < 0) return;
        watch_ = std::thread([fd, stop = stopFd_] {
            pollfd fds[2] = {{fd, POLLRDHUP, 0}, {stop, POLLIN, 0}};
            for (;;) {
                if (poll(fds, 2, -1) < 0) {
                    if (errno == EINTR) continue;
                    return;
                }
                if (fds[1].revents) return;
                if (fds[0].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) DisplayLost();
            }
        });
    }

    void StopWatch() {
        if (!watch_.joinable()) return;
        const std::uint64_t one = 1;
        if (write(stopFd_, &one, sizeof one) == sizeof one) watch_.join();
        else watch_.detach();
        close(stopFd_);
        stopFd_ = -1;
    }

    void UpdateIcon(Window* w, SdlWin& sw) {
        const gfx::Surface* icon = GetIcon(w);
        if (!icon || icon->Width() == 0) return;  // SDL keeps the last one; there is no "none"
        // WindowChanged also runs for moves and caption changes, so an equal icon is not sent
        // again.
        if (sw.icon && SameIcon(*sw.icon, *icon)) return;
        sw.icon = *icon;
        // This surface borrows the pixels of sw.icon instead of copying them, so it has to be
        // freed before that copy changes.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<gfx::Pixel*>(sw.icon->Row(0)), sw.icon->Width(),
                                                            sw.icon->Height(), 32, sw.icon->Width() * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_SetWindowIcon(sw.sdl, s);
        SDL_FreeSurface(s);
    }

    // The window system's topmost shown window is raised on the host as well.
    void RaiseTopmost() {
        for (Window* w : WindowsInZOrder()) {
            if (!IsVisible(w) || IsMinimized(w)) continue;
            // The host is asked only when the topmost window is a different one, so a mere move or
            // new caption does not raise it again.
            if (w != raised_) {
                auto it = wins_.find(w);
                if (it != wins_.end() && it->second.sdl && it->second.shown) {
                    SDL_RaiseWindow(it->second.sdl);
                    raised_ = w;
                }
            }
            // Only the first shown window matters; going on would raise those below it.
            return;
        }
    }

    void Handle(const SDL_Event& ev) {
        // SDL reports a core X11 event to us before it turns it into its own events; a motion of
        // SDL's that follows the host's at once is the same move. Other motions of SDL's (X11's
        // input extension, which the server uses for the pointer once a grab has ended, and
        // every other host) come without root coordinates of their own.
        const bool afterHostMotion = hostMotion_;
        hostMotion_ = false;
        switch (ev.type) {
            case SDL_SYSWMEVENT: {
                int x = 0, y = 0;
                unsigned long xw = 0;
                int ew = 0, eh = 0;
                if (ExposedArea(ev.syswm.msg, &xw, &x, &y, &ew, &eh)) {
                    x11Expose_ = true;  // the host's own expose events carry the area
                    auto it = byX11_.find(xw);
                    if (it != byX11_.end()) DeliverExpose(it->second, {x, y, x + ew, y + eh});
                    break;
                }
                const X11Pointer kind = PointerRootPosition(ev.syswm.msg, &x, &y);
                if (kind == X11Pointer::Other) break;
                root_ = {x, y};
                haveRoot_ = true;
                rootFresh_ = kind == X11Pointer::Button;  // for the SDL button event that follows
                if (kind == X11Pointer::Motion) {
                    hostMotion_ = true;
                    DeliverMove();
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (afterHostMotion) break;
                PointerAt(ev.motion.windowID, ev.motion.x, ev.motion.y);
                DeliverMove();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                InputEvent e{ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp};
                e.button = ButtonOf(ev.button.button);
                if (e.button == MouseButton::None) break;
                e.pos = PointerAt(ev.button.windowID, ev.button.x, ev.button.y);
                e.shift = ShiftOf(SDL_GetModState());
                Deliver(e);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const int vk = VirtualKeyOf(ev.key.keysym.sym);
                if (!vk) break;
                InputEvent e{ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp};
                e.key = vk;
                e.shift = ShiftOf(ev.key.keysym.mod);
                Deliver(e);
                if (ev.type == SDL_KEYDOWN)
                    if (unsigned char ch = ControlCharOf(vk, e.shift)) {
                        InputEvent c{InputEvent::Kind::Char};
                        c.ch = ch;
                        c.shift = e.shift;
                        Deliver(c);
                    }
                break;
            }
            case SDL_TEXTINPUT: {
                const std::string ansi = gfx::Utf8ToAnsi(ev.text.text, dos::AnsiCodePage());
                const unsigned shift = ShiftOf(SDL_GetModState());
                for (char ch : ansi) {
                    InputEvent c{InputEvent::Kind::Char};
                    c.ch = static_cast<unsigned char>(ch);
                    c.shift = shift;
                    Deliver(c);
                }
                break;
            }
            case SDL_WINDOWEVENT: {
                Window* w = WindowOfId(ev.window.windowID);
                if (!w) break;
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // The manager gave the focus to a window that a modal one has disabled
                        // (a click on it): the modal one takes it, and comes to the front.
                        if (!IsEnabled(w))
                            if (Window* m = OwnedAbove(w)) {
                                auto it = wins_.find(m);
                                if (it != wins_.end() && it->second.sdl && it->second.shown) {
                                    SDL_RaiseWindow(it->second.sdl);
                                    raised_ = m;
                                }
                            }
                        break;
                    case SDL_WINDOWEVENT_CLOSE: {
                        InputEvent e{InputEvent::Kind::CloseRequest};
                        e.window = w;
                        Deliver(e);
                        break;
                    }
                    case SDL_WINDOWEVENT_RESTORED:
                        wins_[w].minimized = false;
                        if (IsMinimized(w)) {
                            InputEvent e{InputEvent::Kind::Restore};
                            e.window = w;
                            Deliver(e);
                        }
                        break;
                    // Nothing keeps the window's pixels: what the host shows again is painted again.
                    case SDL_WINDOWEVENT_EXPOSED:
                        if (x11Expose_) break;
                        [[fallthrough]];
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        const Rect b = GetBounds(w);
                        DeliverExpose(w, {0, 0, b.Width(), b.Height()});
                        break;
                    }
                    default: break;
                }
                break;
            }
            default: break;  // SDL_QUIT: the windows' close requests have said it all
        }
    }

    Uint32 wakeEvent_;
    std::unordered_map<Window*, SdlWin> wins_;
    std::unordered_map<Uint32, Window*> byId_;
    std::unordered_map<unsigned long, Window*> byX11_;
    std::map<HCURSOR, SDL_Cursor*> cursors_;
    Window* raised_ = nullptr;
    Point root_;
    bool haveRoot_ = false;   // root_ holds the pointer's last known position
    bool rootFresh_ = false;  // root_ came with the host's event for the next SDL button event
    bool hostMotion_ = false;  // the event just handled was the host's own motion
    std::atomic<std::thread::id> waiter_{};  // the program's thread, which calls Wait
    std::thread watch_;        // of the display connection
    int stopFd_ = -1;          // ends the watch
    bool x11Expose_ = false;  // the host sends its expose events through SDL_SYSWMEVENT
};

// Windows are placed in screen coordinates and the pointer is read in X11 root coordinates,
// which a native Wayland client (or any other host but X11) cannot do: such a driver would put
// every window wherever the host likes. On a Wayland desktop SDL's default runs through XWayland.
std::string OtherThanX11(std::string_view driver) {
    return "SDL's video driver \"" + std::string(driver) +
           "\" cannot place windows on the screen, which these programs need; they run on X11 "
           "(on a Wayland desktop through XWayland: leave SDL_VIDEODRIVER unset or set it to x11)";
}

bool IsX11(std::string_view driver) { return driver.size() == 3 && SDL_strncasecmp(driver.data(), "x11", 3) == 0; }

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(std::string* error) {
    // The driver SDL would try first, as its hint names it (a list separated by commas).
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); asked && *asked) {
        const std::string_view first = std::string_view(asked).substr(0, std::string_view(asked).find(','));
        if (!IsX11(first)) {
            if (error) *error = OtherThanX11(first);
            return nullptr;
        }
    } else {
        // X11 alone: when its display cannot be opened, SDL would otherwise fall back to a driver
        // that shows nothing, and the message would name that driver instead of the display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The host's own framebuffer (shared memory on X11): a GL texture would load a whole 3D
    // driver just to copy pixels, and a software one spins up threads of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    HandleX11Errors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) {
            const char* display = SDL_getenv("DISPLAY");
            *error = display && *display
                         ? "cannot open the display \"" + std::string(display) + "\" (" + SDL_GetError() + ")"
                         : std::string(SDL_GetError()) + " (set DISPLAY)";
        }
        return nullptr;
    }
    // SDL falls back to another driver when X11 fails (a desktop with WAYLAND_DISPLAY alone).
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || !IsX11(driver)) {
        if (error) *error = OtherThanX11(driver ? driver : "none");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Uint32 wake = SDL_RegisterEvents(1);
    if (wake == static_cast<Uint32>(-1)) {
        if (error) *error = "no SDL user event left";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StartTextInput();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::make_unique<SdlBackend>(wake);
}

}  // namespace win
