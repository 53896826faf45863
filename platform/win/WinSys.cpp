// The one window system of the process: its state, its backend and resetting both.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "DosInternal.h"
#include "HeadlessBackend.h"
#include "WinSysState.h"
#include "sdl/SdlBackend.h"

namespace win {

System& Sys() {
    static System* s = new System;  // never destroyed: modules may call in while the process exits
    return *s;
}

bool IsAlive(const Window* w) {
    if (!w) return false;
    for (const auto& p : Sys().windows)
        if (p.get() == w) return true;
    return false;
}

namespace {

// What is left when the process ends: modules that still touch the window system from their
// static destructors find a backend that needs nothing (not even the settings, which may be gone).
class NoHostBackend final : public Backend {
public:
    std::uint64_t Now() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Wait(std::optional<std::uint64_t> deadline) override {
        const std::uint64_t now = Now();
        const std::uint64_t ms = deadline ? (*deadline > now ? *deadline - now : 0) : 100;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void Wake() override {}
    void WindowChanged(Window*) override {}
    void WindowDestroyed(Window*) override {}
    void Present(Window*, const Rect&) override {}
    void SetCursor(HCURSOR) override {}
    Size ScreenSize() override { return {800, 600}; }
    Point CursorPos() override { return {}; }
};

// The host's windows and connection are closed when the process ends.
void CloseHostAtExit() {
    System& s = Sys();
    std::lock_guard lock(s.pushMutex);  // the presenter pushes no more
    s.pushList.clear();
    s.pushDeadline.reset();
    if (!s.backend) return;
    for (auto& w : s.windows) s.backend->WindowDestroyed(w.get());
    s.backend = std::make_unique<NoHostBackend>();
}

// Without a display a program can still load, create its forms hidden and use the disk (a
// library's caller may need no window at all), but the first window it shows ends it with a
// clear message instead of leaving it running where nobody can see it.
class NoDisplayBackend final : public Backend {
public:
    explicit NoDisplayBackend(std::string why) : why_(std::move(why)) {}
    std::uint64_t Now() override { return inner_.Now(); }
    void Wait(std::optional<std::uint64_t> deadline) override { inner_.Wait(deadline); }
    void Wake() override { inner_.Wake(); }
    void WindowChanged(Window* w) override {
        if (IsVisible(w)) {
            std::fprintf(stderr, "twkwin: cannot show a window: %s\n", why_.c_str());
            std::exit(1);
        }
        inner_.WindowChanged(w);
    }
    void WindowDestroyed(Window* w) override { inner_.WindowDestroyed(w); }
    void Present(Window* w, const Rect& r) override { inner_.Present(w, r); }
    void SetCursor(HCURSOR c) override { inner_.SetCursor(c); }
    Size ScreenSize() override { return inner_.ScreenSize(); }
    Point CursorPos() override { return inner_.CursorPos(); }

private:
    std::string why_;
    HeadlessBackend inner_;
};

std::unique_ptr<Backend> CreateDefaultBackend() {
    std::string kind = dos::detail::ChoiceSetting("TWK_BACKEND", {"sdl", "headless"}).value_or("");
    if (kind.empty()) {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        if (!(x && *x) && !(wl && *wl)) return std::make_unique<NoDisplayBackend>("no display is set (set DISPLAY)");
        kind = "sdl";
    }
    if (kind == "sdl") {
        std::string error;
        if (auto b = CreateSdlBackend(&error)) {
            static bool registered = false;
            if (!registered) std::atexit(CloseHostAtExit);
            registered = true;
            return b;
        }
        return std::make_unique<NoDisplayBackend>(error);
    }
    return std::make_unique<HeadlessBackend>();
}

}  // namespace

Backend& Be() {
    System& s = Sys();
    if (!s.backend) s.backend = CreateDefaultBackend();
    return *s.backend;
}

Backend& CurrentBackend() { return Be(); }

void ResetWindowSystem() {
    System& s = Sys();
    std::lock_guard pushLock(s.pushMutex);
    for (auto& w : s.windows)
        if (s.backend) s.backend->WindowDestroyed(w.get());
    // The old state is destroyed after the lock is left: its windows and handlers go with it.
    SystemState old;
    {
        std::lock_guard lock(s.mutex);
        old = std::exchange(static_cast<SystemState&>(s), SystemState{});
    }
}

void InstallBackend(std::unique_ptr<Backend> backend) {
    std::lock_guard lock(Sys().pushMutex);
    ResetWindowSystem();
    Sys().backend = std::move(backend);
}

Size ScreenSize() { return Be().ScreenSize(); }

Point GetCursorPos() { return Be().CursorPos(); }

}  // namespace win
