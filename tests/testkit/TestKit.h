// The test kit: runs a program block in-process on the headless backend, the program on its own
// thread, and drives it like a user would. Every call that gives input or time returns when the
// program is idle again: blocked in its message loop (a nested modal loop counts) with no input
// or paint pending and no timer due at the current virtual time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Gfx.h"
#include "Services.h"
#include "WinSys.h"

struct SDL_Thread;

namespace win {
class HeadlessBackend;
}

namespace testkit {

using ProgramMain = std::function<int(int argc, char** argv)>;
using Env = std::vector<std::pair<std::string, std::string>>;

// What a test needs to start a program.
struct Launch {
    std::string exe = "PROGRAM.EXE";  // argv[0]: the host path of the executable
    std::vector<std::string> args;    // argv[1..]
    Env env;                          // environment for this run (TWK_DRIVES, TWK_CODEPAGE, ...)
    int screenWidth = 800, screenHeight = 600;
};

// A top-level window as a test sees it.
struct WindowInfo {
    win::Window* window = nullptr;
    std::string caption;      // UTF-8, from the program's code page
    std::string captionAnsi;  // the bytes the program set
    gfx::Rect rect;           // outer rectangle, screen coordinates
    gfx::Rect client;         // client area, screen coordinates
    bool visible = false, enabled = false, active = false, minimized = false;
    // A point given in client coordinates, on the screen (for Move and Click).
    gfx::Point ClientPoint(int x, int y) const { return {client.left + x, client.top + y}; }
};

class Program {
public:
    Program();
    ~Program();  // ends a still-running program (quit), failing the test if it will not end
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Sets the environment, installs a fresh headless backend (which resets the window system),
    // starts the program on its thread and returns when it is idle (or finished).
    void Start(ProgramMain main, const Launch& launch);
    void Start(ProgramMain main, std::vector<std::string> args = {}, Env env = {});
    bool Finished() const;
    int ExitCode() const;  // -1 while running or when the program threw
    // Waits (real time) until the program's block has returned.
    bool WaitFinished(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // ---- Input (each returns when the program is idle again) ----------------------------------
    void Move(int x, int y);  // screen coordinates
    void Move(gfx::Point p) { Move(p.x, p.y); }
    void Press(win::MouseButton b = win::MouseButton::Left, unsigned shift = 0);
    void Release(win::MouseButton b = win::MouseButton::Left, unsigned shift = 0);
    void Click(int x, int y, win::MouseButton b = win::MouseButton::Left, unsigned shift = 0);
    void Click(gfx::Point p, win::MouseButton b = win::MouseButton::Left) { Click(p.x, p.y, b); }
    void DoubleClick(int x, int y);  // two left clicks with no time between
    // Key down, the character the desktop makes of it (Return 13, Escape 27, Back 8, Tab 9,
    // Space, digits, letters: lower case unless ShiftShift), key up.
    void Key(int vk, unsigned shift = 0);
    void KeyDown(int vk, unsigned shift = 0);
    void KeyUp(int vk, unsigned shift = 0);
    void Type(std::string_view ansi);  // one Char message a byte
    // Advances the virtual clock, stepping through every timer due on the way in order.
    void Advance(unsigned ms);
    std::uint64_t Now() const;  // virtual milliseconds
    void WaitIdle();            // also fails the test if the program stays busy too long

    // Runs f on the program's thread while it is idle and returns when it is idle again; use it
    // to read or change the program's state. After the program has finished, runs f here.
    void Call(const std::function<void()>& f);

    // ---- What the screen shows (read while idle) ----------------------------------------------
    std::vector<WindowInfo> Windows() const;  // topmost first, hidden ones included
    std::vector<WindowInfo> VisibleWindows() const;
    std::optional<WindowInfo> FindWindow(std::string_view captionUtf8) const;  // topmost match
    std::optional<WindowInfo> ActiveWindow() const;
    gfx::Surface Screenshot() const;  // the whole screen
    gfx::Pixel PixelAt(int x, int y) const;
    gfx::Surface WindowImage(win::Window* w) const;  // frame and client area
    gfx::Point MousePos() const { return mouse_; }
    std::optional<win::SystemCursor> CursorShape() const;  // nullopt: a custom pointer
    win::HCURSOR Cursor() const;

    // ---- What the program asked of the desktop ------------------------------------------------
    std::vector<win::ShellRequest> ShellRequests() const;  // each answered with 33
    std::vector<std::string> Plays() const;                // DOS paths of played sounds
    void ClearRecords();

    win::HeadlessBackend& Backend() { return *backend_; }
    void SetIdleTimeout(std::chrono::milliseconds t) { idleTimeout_ = t; }

private:
    class Poster;
    struct Shared;
    void Deliver(const win::InputEvent& e);
    void Stop();

    win::HeadlessBackend* backend_ = nullptr;  // owned by the window system
    std::shared_ptr<Shared> shared_;           // with the program's thread
    std::unique_ptr<Poster> poster_;
    SDL_Thread* thread_ = nullptr;  // SDL's, so that SDL frees its per-thread data at the end
    gfx::Point mouse_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
    std::chrono::milliseconds idleTimeout_ = std::chrono::seconds(20);
    bool started_ = false;
};

// Screenshots for people to look at.
bool SaveBmp(const gfx::Surface& s, const std::string& path);
bool SavePng(const gfx::Surface& s, const std::string& path);
std::vector<std::uint8_t> EncodePng(const gfx::Surface& s);

}  // namespace testkit
