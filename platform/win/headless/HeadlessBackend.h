// The in-memory backend: a screen of a configurable size (the window system composes it from the
// visible windows), input injected through DeliverInput, and a virtual clock that moves only when
// a test moves it, so that timer tests are instant and exact.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Services.h"
#include "WinApi.h"
#include "WinSys.h"

namespace win {

class TWKWIN_API HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Size screen = ScreenFromSetting());
    ~HeadlessBackend() override;
    static Size ScreenFromSetting();  // TWK_SCREEN "WxH", 800x600 by default

    std::uint64_t Now() override;
    void Wait(std::optional<std::uint64_t> deadline) override;
    void Wake() override;
    void WindowChanged(Window*) override {}
    void WindowDestroyed(Window*) override {}
    void Present(Window* w, const Rect& outerRect) override;
    void SetCursor(HCURSOR c) override;
    Size ScreenSize() override { return screen_; }
    Point CursorPos() override;

    // ---- For tests (any thread) ---------------------------------------------------------------
    void SetNow(std::uint64_t ms);  // moves the virtual clock forward; a waiting program wakes if due
    void SetCursorPos(Point p);
    HCURSOR CurrentCursor() const;
    // Idle: the program waits in Wait with nothing delivered since and no deadline reached.
    bool Idle() const;
    // Blocks (real time) until the program is idle or has finished; false on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout) const;
    std::optional<std::uint64_t> WaitDeadline() const;  // of the idle program
    void MarkFinished();  // the program's thread has ended
    std::uint64_t PresentCount() const;  // pushes to the screen so far
    // Shell requests recorded instead of spawned. A test that wants them spawned for real clears
    // the interceptor the backend installs (SetShellInterceptor(nullptr)) after installing it.
    std::vector<ShellRequest> ShellRequests() const;

private:
    struct [[gnu::visibility("hidden")]] State;  // inside the library, with what it instantiates
    // Shared with a waiting thread, so that a program abandoned by a test may sleep on forever
    // without touching a destroyed backend.
    std::shared_ptr<State> s_;
    Size screen_;
};

}  // namespace win
