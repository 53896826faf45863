// The window system's own state, shared by its units (not part of the interface).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "WinSys.h"

namespace win {

// The parts of a frame a point can be on.
enum class FramePart { None, Client, Border, Caption, SystemMenu, Close, Minimize };

struct Window {
    WindowClient* client = nullptr;
    WindowStyle style;
    Rect outer;
    std::string caption;
    std::optional<gfx::Surface> icon;
    bool visible = false, enabled = true, minimized = false;
    Window* owner = nullptr;
    gfx::Surface clientSurface;  // the backing store the program draws into
    // Frame and client as handed to the screen: the program's thread copies what it presents
    // into it at once, so that the presenter can push it while the program draws on.
    gfx::Surface screen;         // guarded by System::pushMutex
    Rect invalid;                // client coordinates; empty when valid
    Rect pushDirty;              // outer coordinates: in screen, not yet on the host (pushMutex)
    bool frameDirty = true;      // the frame, and the client area whole, must be handed over
    bool frameExposed = false;   // only the frame must be drawn and pushed again
    bool queued = false;         // in System::pushList
    FramePart pressed = FramePart::None;  // a frame button held down
    bool pressedInside = false;
    bool menuOpen = false;       // the system menu is dropped down
    bool menuHot = false;
};

struct Timer {
    TimerId id = 0;
    WindowClient* client = nullptr;
    unsigned interval = 0;
    std::uint64_t due = 0;
};

// Input and posted messages wait here in arrival order; filled from any thread.
struct Incoming {
    bool isInput = false;
    InputEvent event;
    std::uint64_t time = 0;  // of the backend's clock when it arrived, for double-clicks
    Message message;
};

// What the frame does with the mouse while a button is down on it.
enum class Track { None, Drag, Button, Menu };

// Everything that a reset re-creates from these initial values: a field added here is reset
// with the rest.
struct SystemState {
    std::vector<std::unique_ptr<Window>> windows;  // z-order, topmost first
    Window* active = nullptr;
    Window* focus = nullptr;
    Window* capture = nullptr;

    Track track = Track::None;
    Window* trackWindow = nullptr;
    Point dragOffset;  // pointer position within the window when the drag began

    std::deque<Incoming> incoming;  // guarded by System::mutex, as are quit and quitCode
    bool quit = false;
    int quitCode = 0;

    std::deque<Message> ready;  // translated input, delivered before anything else
    std::vector<Timer> timers;
    TimerId nextTimerId = 1;

    std::map<int, IdleHandler> idleHandlers;
    bool inIdle = false;

    HCURSOR cursor = nullptr;

    // Pushing to the host (System::pushMutex guards these). The program's thread hands pixels
    // over into each window's screen; whatever is not pushed within the push interval is pushed
    // by the presenter thread, so that drawing reaches the screen while the program blocks
    // outside its loop.
    std::vector<Window*> pushList;  // windows with something handed over or to hand over
    std::chrono::steady_clock::time_point lastPush{};
    std::optional<std::chrono::steady_clock::time_point> pushDeadline;  // the presenter's

    unsigned buttons = 0;  // ShiftLeft/Right/Middle held
    // The last press, for double-clicks.
    bool lastDownValid = false;
    Window* lastDownWindow = nullptr;
    MouseButton lastDownButton = MouseButton::None;
    std::uint64_t lastDownTime = 0;
    Point lastDownPos;
};

// What outlives a reset: the backend, the locks that other threads may be waiting on, the
// presenter thread, and the idle handlers' numbers, which modules that live on (a library's
// application) still hold.
struct System : SystemState {
    std::unique_ptr<Backend> backend;
    std::mutex mutex;  // guards incoming and the quit request
    // Guards the windows' screens, the push list and every call into the backend's windows
    // (recursive: a backend may end the process from such a call, and the exit handler pushes
    // no more but closes the host under it).
    std::recursive_mutex pushMutex;
    std::condition_variable_any presenterWake;
    bool presenterRunning = false;  // the thread lives as long as the process
    int nextIdleId = 1;
};

System& Sys();
bool IsAlive(const Window* w);
Backend& Be();  // the backend, created on first use

// Between the units.
void QueueForPush(Window* w);            // something of w must reach the screen
void MaybePush();                        // hand over now; push when the throttle allows
void PushNowOf(Window* w);               // w's drawing onto the host now (before it hides)
// The area (screen coordinates) that `leaving` covered no longer shows it: the windows beneath
// it paint that part again, since no copy of their pixels is kept. `leaving` stays in the z-order
// for the call (hidden, or at its old place).
void Uncover(const Rect& area, const Window* leaving);
// A part of w (screen coordinates) became visible: its client part is invalidated and its frame
// drawn again.
void ExposeWindow(Window* w, const Rect& screenArea);
void ForgetWindowInQueue(Window* w);     // drops queued messages for a dying window
void ReleaseCaptureOf(Window* w);        // w loses capture (hidden, disabled, dying)
void ActivateTopmost(bool queued = false);  // after the active window went away
void ChangeActive(Window* w, bool queued);
void Minimize(Window* w, bool queued);
void Restore(Window* w, bool queued);
void TranslateInput(const InputEvent& e, std::uint64_t time);
void DispatchNow(const Message& m);      // synchronous send
void ResizeStores(Window* w);            // after the outer size changed

}  // namespace win
