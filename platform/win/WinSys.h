// The window system: top-level windows with frames we draw ourselves, one message queue per
// process, timers, capture, painting into per-window backing stores, pointers, the screen.
// One instance per process (this library is shared by every module of the process), so a modal
// loop run by a library also dispatches its host's windows and timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Gfx.h"
#include "WinApi.h"

namespace win {

using gfx::Point;
using gfx::Rect;

struct Size {
    int width = 0, height = 0;
};

struct Window;  // opaque
struct Cursor;  // opaque
using HWND = Window*;
using HCURSOR = Cursor*;
using TimerId = std::uintptr_t;

// ---- Frames ---------------------------------------------------------------------------------
enum class BorderKind { None, Single, Dialog };
struct WindowStyle {
    BorderKind border = BorderKind::Single;
    bool caption = true;      // a caption bar (never with BorderKind::None)
    bool systemMenu = false;  // system-menu box at the left and close box at the right
    bool minimizeBox = false;
};
// Fixed metrics: the outer size of a window is its client size plus these.
// Single: 3 pixels each side and an 18-pixel caption bar; Dialog: 4 and 18; None: 0.
struct FrameMetrics {
    int left = 0, top = 0, right = 0, bottom = 0;  // top includes the caption bar
};
TWKWIN_API FrameMetrics GetFrameMetrics(const WindowStyle& style);

// ---- Messages -------------------------------------------------------------------------------
enum class MessageKind {
    None,
    MouseMove, MouseDown, MouseUp, MouseDoubleClick,
    KeyDown, KeyUp, Char,
    Paint,       // paintRect (client coordinates) is invalid; draw it into ClientSurface
    Timer,       // timerId, sent to the timer's client
    Close,       // a close request from the frame or Alt+F4; the client decides
    Activate, Deactivate,
    CaptureLost,
    Posted,      // PostMessage: code, wParam, lParam
    Quit,        // code is the exit code
};
enum class MouseButton { None, Left, Right, Middle };
enum ShiftFlag : unsigned {
    ShiftShift = 1, ShiftCtrl = 2, ShiftAlt = 4, ShiftLeft = 8, ShiftRight = 16, ShiftMiddle = 32,
    ShiftDouble = 64
};
// Virtual key codes of the desktop.
enum VirtualKey : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
    VK_NUMPAD0 = 96, VK_NUMPAD1 = 97, VK_F1 = 112, VK_F4 = 115
};

class WindowClient;

struct Message {
    MessageKind kind = MessageKind::None;
    Window* window = nullptr;        // target window (mouse, keys, paint, close, activation)
    WindowClient* client = nullptr;  // receiver: the window's client, or a timer's or post's client
    Point pos;                       // mouse position in the window's client coordinates
    MouseButton button = MouseButton::None;
    unsigned shift = 0;
    int key = 0;           // KeyDown/KeyUp: virtual key
    unsigned char ch = 0;  // Char: one ANSI byte of the program's code page
    TimerId timerId = 0;
    Rect paintRect;
    int code = 0;
    std::intptr_t wParam = 0, lParam = 0;
};

// A module's receiver of messages: each module's class library implements one.
class TWKWIN_API WindowClient {
public:
    virtual void HandleMessage(const Message& m) = 0;

protected:
    ~WindowClient() = default;
};

// ---- Windows --------------------------------------------------------------------------------
// Windows are created hidden. Rectangles are outer rectangles in screen coordinates.
TWKWIN_API Window* CreateWindow(WindowClient* client, const WindowStyle& style, const Rect& outer,
                                std::string_view captionAnsi);
TWKWIN_API void DestroyWindow(Window* w);
TWKWIN_API void SetWindowStyle(Window* w, const WindowStyle& style);  // keeps the client rectangle
TWKWIN_API WindowStyle GetWindowStyle(Window* w);
TWKWIN_API void SetCaption(Window* w, std::string_view captionAnsi);
TWKWIN_API std::string GetCaption(Window* w);
TWKWIN_API void SetIcon(Window* w, const gfx::Surface* icon);  // copied; nullptr for none
TWKWIN_API const gfx::Surface* GetIcon(Window* w);              // nullptr for none
TWKWIN_API void SetBounds(Window* w, const Rect& outer);
TWKWIN_API Rect GetBounds(Window* w);
TWKWIN_API Rect GetClientRectOnScreen(Window* w);
TWKWIN_API Point ScreenToClient(Window* w, Point screen);
TWKWIN_API Point ClientToScreen(Window* w, Point client);
// Showing also brings it to the top (it does not activate: SetActiveWindow does); hiding the
// active window activates the topmost visible enabled window (or none).
TWKWIN_API void ShowWindow(Window* w, bool visible);
TWKWIN_API bool IsVisible(Window* w);
TWKWIN_API void BringToFront(Window* w);
TWKWIN_API void SetActiveWindow(Window* w);  // sends Deactivate/Activate
TWKWIN_API Window* GetActiveWindow();
TWKWIN_API void EnableWindow(Window* w, bool enabled);  // a disabled window takes no input
TWKWIN_API bool IsEnabled(Window* w);
// An owned window lies above its owner on the host too, and the host hands a click on the owner
// to it: a modal form is owned by the window it was opened over. nullptr: owned by none. An
// owner that is destroyed leaves its windows owned by none.
TWKWIN_API void SetWindowOwner(Window* w, Window* owner);
TWKWIN_API Window* GetWindowOwner(Window* w);
TWKWIN_API void MinimizeWindow(Window* w);
TWKWIN_API bool IsMinimized(Window* w);    // still visible, but off the screen
TWKWIN_API void RestoreWindow(Window* w);  // undoes MinimizeWindow (showing does it too)
TWKWIN_API std::vector<Window*> WindowsInZOrder();  // topmost first, hidden ones included
TWKWIN_API Window* WindowFromPoint(Point screen);   // topmost visible window under the point
TWKWIN_API WindowClient* GetWindowClient(Window* w);

// ---- Painting -------------------------------------------------------------------------------
// The backing store of the client area. Draw into it during Paint, or at any time followed by
// Present: direct drawing reaches the screen within 15 ms even when the program does not return
// to its loop (presenting is merged and throttled, so per-pixel calls stay cheap). No copy of a
// window's pixels is kept for uncovering: when a window hides, moves or goes away, or the host
// shows a part again, the windows there get that part invalidated and paint it.
TWKWIN_API gfx::Surface& ClientSurface(Window* w);
TWKWIN_API void InvalidateRect(Window* w, const Rect* clientRect = nullptr);  // nullptr: all
TWKWIN_API void UpdateWindow(Window* w);  // dispatches a pending Paint at once
TWKWIN_API void Present(Window* w, const Rect& clientRect);
TWKWIN_API void FlushPresents();          // push everything presented so far to the screen
// The window as the screen shows it: frame and client area, outer size.
TWKWIN_API gfx::Surface ComposeWindow(Window* w);
// The whole screen composed from the visible windows in z-order over the desktop colour.
TWKWIN_API gfx::Surface ComposeScreen();

// ---- Queue ----------------------------------------------------------------------------------
// Priorities of the desktop: input and posted messages first, then paint, then timers, which
// are synthesised only when nothing else waits. Waiting blocks; it never spins.
// Quit is returned once (after the input and posted messages that came before it); a nested
// loop that ends on it posts it again for the loop outside. GetMessage and WaitMessage call
// NotifyIdle themselves before they block.
TWKWIN_API bool GetMessage(Message& m);  // false when the message is Quit
TWKWIN_API bool PeekMessage(Message& m, bool remove);
TWKWIN_API void DispatchMessage(const Message& m);  // to m.client (or the window's client)
TWKWIN_API void WaitMessage();  // blocks until a message is available
TWKWIN_API void PostQuitMessage(int exitCode);
// PostMessage and PostQuitMessage may be called from any thread.
TWKWIN_API void PostMessage(WindowClient* client, Window* w, int code, std::intptr_t wParam = 0,
                            std::intptr_t lParam = 0);
TWKWIN_API void RemoveClientMessages(WindowClient* client);  // a module going away

// Idle: every message loop calls NotifyIdle when it finds the queue empty, before waiting;
// every module registers its idle work (hint tracking) here.
using IdleHandler = std::function<void()>;
TWKWIN_API int AddIdleHandler(IdleHandler h);
TWKWIN_API void RemoveIdleHandler(int id);
TWKWIN_API void NotifyIdle();

// ---- Timers ---------------------------------------------------------------------------------
// Intervals below 10 ms are 10 ms, as on the desktop. A timer that is late fires once.
TWKWIN_API TimerId SetTimer(WindowClient* client, unsigned intervalMs);
TWKWIN_API void KillTimer(TimerId id);
TWKWIN_API std::uint64_t TickCount();  // milliseconds of the backend's clock (virtual headless)

// ---- Input state ----------------------------------------------------------------------------
// A left-button press on a window captures the pointer for it until the release; a right-button
// press does not. The class library captures for a control within the window the same way.
// CaptureLost is sent to a window whose capture is taken by SetCapture of another window, or
// when it is hidden, disabled or minimised while capturing; not on ReleaseCapture or the release.
// A second press of a button within 500 ms and 2 pixels of the first on the same window arrives
// as MouseDoubleClick (shift has ShiftDouble) instead of MouseDown.
TWKWIN_API void SetCapture(Window* w);
TWKWIN_API void ReleaseCapture();
TWKWIN_API Window* GetCapture();
TWKWIN_API Point GetCursorPos();  // screen coordinates
TWKWIN_API void SetFocusWindow(Window* w);  // keyboard input goes to the active window

// ---- Pointers -------------------------------------------------------------------------------
enum class SystemCursor { Arrow, HourGlass, IBeam, Cross, SizeAll, No };
TWKWIN_API HCURSOR LoadSystemCursor(SystemCursor c);
TWKWIN_API HCURSOR CreateCursor(const gfx::CursorImage& image);  // lives as long as the process
TWKWIN_API void SetCursor(HCURSOR c);  // the pointer shape from now on
TWKWIN_API HCURSOR GetCursor();

// ---- Screen ---------------------------------------------------------------------------------
TWKWIN_API Size ScreenSize();

// ---- Backends -------------------------------------------------------------------------------
// Raw input from a backend, in screen coordinates.
struct InputEvent {
    // Restore: the host brought a minimised window back (window says which). Expose: the host
    // shows a part of the window again that it did not keep (area, in outer coordinates).
    enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Char, CloseRequest, Restore, Expose } kind = Kind::MouseMove;
    Point pos{};
    MouseButton button = MouseButton::None;
    int key = 0;
    unsigned char ch = 0;
    unsigned shift = 0;
    Window* window = nullptr;  // CloseRequest, Restore and Expose only: the window the host means
    Rect area{};               // Expose only
};

// The narrow seam: a backend supplies pixels on a screen, input, a clock and a wait.
class TWKWIN_API Backend {
public:
    virtual ~Backend() = default;
    virtual std::uint64_t Now() = 0;  // milliseconds
    // Blocks until input has been delivered (through DeliverInput), Wake is called, or the
    // deadline passes. Called only from the program's thread.
    virtual void Wait(std::optional<std::uint64_t> deadline) = 0;
    virtual void Wake() = 0;  // any thread
    virtual void WindowChanged(Window* w) = 0;  // created, moved, shown, hidden, z-order, caption
    virtual void WindowDestroyed(Window* w) = 0;
    virtual void Present(Window* w, const Rect& outerRect) = 0;  // pixels of ComposeWindow
    virtual void SetCursor(HCURSOR c) = 0;
    virtual Size ScreenSize() = 0;
    virtual Point CursorPos() = 0;
};

// Input from the backend enters the queue here (any thread).
TWKWIN_API void DeliverInput(const InputEvent& e);

// The backend of this process: TWK_BACKEND "sdl" or "headless" (default: sdl when a display is
// set, otherwise headless). Installing one resets the window system (tests).
TWKWIN_API void InstallBackend(std::unique_ptr<Backend> backend);
TWKWIN_API Backend& CurrentBackend();
TWKWIN_API void ResetWindowSystem();  // destroys every window, timer and message (tests)

// Internal data of cursors, for backends.
TWKWIN_API const gfx::CursorImage* CursorImageOf(HCURSOR c);  // nullptr for system cursors
TWKWIN_API std::optional<SystemCursor> SystemCursorOf(HCURSOR c);
// The pixels of a window as pushed to the screen (outer size), for a backend's Present.
TWKWIN_API const gfx::Surface& WindowPixels(Window* w);

}  // namespace win
