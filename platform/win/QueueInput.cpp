// Raw input turned into messages when the program takes it from the queue: hit testing against
// the windows as they are then, activation by click, capture, double-clicks, and what the frame
// does itself (dragging the caption, the close and minimise boxes, the system menu, Alt+F4).
#include <cstdlib>

#include "Frame.h"
#include "WinSysState.h"

namespace win {

namespace {

// Turns one raw event at a time into messages on the ready list, or uses it up for the frame. A
// left press on the frame can start a track (drag, box or menu) in s.track and s.trackWindow;
// moves update it, and a release, or for the menu also a press or key, ends it. While a track
// runs, the program gets no mouse messages. Otherwise mouse events go to the capture window, or
// else to the one under the pointer, and keys go to the focus window. Track and trackWindow must
// be set and cleared together, since the handlers use the window unchecked.
constexpr std::uint64_t kDoubleClickTime = 500;
constexpr int kDoubleClickSlop = 2;

// Other buttons give 0 and so leave the set of held buttons unchanged.
unsigned ButtonFlag(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return ShiftLeft;
        case MouseButton::Right: return ShiftRight;
        case MouseButton::Middle: return ShiftMiddle;
        default: return 0;
    }
}

Point OuterPos(const Window* w, Point screen) { return {screen.x - w->outer.left, screen.y - w->outer.top}; }

bool InClient(Window* w, Point screen) { return GetClientRectOnScreen(w).Contains(screen); }

void Push(MessageKind kind, Window* w, const InputEvent& e, unsigned shift) {
    Message m;
    m.kind = kind;
    m.window = w;
    m.client = w->client;
    // Under capture the pointer may be outside the client area, so the position can be negative or
    // beyond its size.
    m.pos = ScreenToClient(w, e.pos);
    m.button = e.button;
    m.shift = shift;
    m.key = e.key;
    m.ch = e.ch;
    Sys().ready.push_back(m);
}

// Only queues a request; the window stays open until the program acts on the message.
void PushClose(Window* w) {
    Message m;
    m.kind = MessageKind::Close;
    m.window = w;
    m.client = w->client;
    Sys().ready.push_back(m);
}

void Redraw(Window* w) {
    w->frameDirty = true;
    QueueForPush(w);
}

bool CheckDoubleClick(Window* w, const InputEvent& e, std::uint64_t now) {
    System& s = Sys();
    // Same window and button, at most 500 ms apart and 2 pixels off on each axis. A press that
    // fails the test becomes the first of a new pair. Presses at 1000, 1400 and 1700 in one place
    // give single, double, single.
    if (s.lastDownValid && s.lastDownWindow == w && s.lastDownButton == e.button &&
        now - s.lastDownTime <= kDoubleClickTime && std::abs(e.pos.x - s.lastDownPos.x) <= kDoubleClickSlop &&
        std::abs(e.pos.y - s.lastDownPos.y) <= kDoubleClickSlop) {
        s.lastDownValid = false;  // a third press starts afresh
        return true;
    }
    s.lastDownValid = true;
    s.lastDownWindow = w;
    s.lastDownButton = e.button;
    s.lastDownTime = now;
    s.lastDownPos = e.pos;
    return false;
}

void EndTrack() {
    System& s = Sys();
    s.track = Track::None;
    s.trackWindow = nullptr;
}

// ---- The system menu --------------------------------------------------------------------------

void OpenMenu(Window* w) {
    System& s = Sys();
    w->menuOpen = true;
    w->menuHot = false;
    // From here on moves, presses and keys go to the menu functions until CloseMenu ends the
    // track.
    s.track = Track::Menu;
    s.trackWindow = w;
    Redraw(w);
}

void CloseMenu(Window* w) {
    // The menu lay over the client area, which paints that part again.
    ExposeWindow(w, SystemMenuRect(*w).Offset(w->outer.left, w->outer.top));
    w->menuOpen = false;
    w->menuHot = false;
    Redraw(w);
    EndTrack();
}

bool OnMenuItem(Window* w, Point screen) { return SystemMenuItemRect(*w).Contains(OuterPos(w, screen)); }

void MenuMove(Window* w, Point screen) {
    const bool hot = OnMenuItem(w, screen);
    // Redraws only when the highlight changes, not on every move.
    if (hot != w->menuHot) {
        w->menuHot = hot;
        Redraw(w);
    }
}

void MenuPress(Window* w, const InputEvent& e, bool doubleClick) {
    if (SystemMenuRect(*w).Contains(OuterPos(w, e.pos))) return;  // chosen on release
    // The window under the pointer is checked too, because another window may cover the box.
    const bool onBox = WindowFromPoint(e.pos) == w &&
                       HitTestFrame(*w, OuterPos(w, e.pos)) == FramePart::SystemMenu;
    // A press outside the menu is used up by closing it; the window beneath does not receive it.
    CloseMenu(w);
    // A double-click on the box closes the window; any other press only takes the menu away.
    if (onBox && doubleClick && e.button == MouseButton::Left) PushClose(w);
}

void MenuRelease(Window* w, const InputEvent& e) {
    // A release anywhere else keeps the menu open. The release that follows the opening press
    // therefore leaves it standing.
    if (!OnMenuItem(w, e.pos)) return;
    CloseMenu(w);
    PushClose(w);
}

void MenuKey(Window* w, const InputEvent& e) {
    // Key releases and characters are swallowed while the menu is open, as are keys without a
    // meaning here.
    if (e.kind != InputEvent::Kind::KeyDown) return;
    if (e.key == VK_ESCAPE) {
        CloseMenu(w);
    } else if (e.key == VK_RETURN || (e.key == VK_F4 && (e.shift & ShiftAlt))) {
        CloseMenu(w);
        PushClose(w);
    }
}

// ---- Mouse ------------------------------------------------------------------------------------

void MoveDragged(Window* w, Point screen) {
    const Point off = Sys().dragOffset;
    const Rect r = w->outer;
    // Keeps the grabbed point under the pointer. Grabbed at (40,10) and moved to screen (300,200),
    // the window gets its corner at (260,190) and keeps its size.
    const int left = screen.x - off.x, top = screen.y - off.y;
    SetBounds(w, {left, top, left + r.Width(), top + r.Height()});
}

void MouseMoved(const InputEvent& e) {
    System& s = Sys();
    Window* t = s.trackWindow;
    switch (s.track) {
        case Track::Drag: MoveDragged(t, e.pos); return;
        case Track::Button: {
            // Sliding off the box lets it spring up without ending the track; sliding back presses
            // it again.
            const bool inside = FramePartRect(*t, t->pressed).Contains(OuterPos(t, e.pos));
            if (inside != t->pressedInside) {
                t->pressedInside = inside;
                Redraw(t);
            }
            return;
        }
        case Track::Menu: MenuMove(t, e.pos); return;
        case Track::None: break;
    }
    Window* w = s.capture ? s.capture : WindowFromPoint(e.pos);
    if (!w || !w->enabled) return;
    // The capture window also gets moves outside its client area; without capture, moves over a
    // frame are not reported.
    if (s.capture == w || InClient(w, e.pos)) Push(MessageKind::MouseMove, w, e, e.shift | s.buttons);
}

void MousePressed(const InputEvent& e, std::uint64_t time) {
    System& s = Sys();
    // Recorded before any return, so the set of held buttons stays right even when the press
    // itself is swallowed.
    s.buttons |= ButtonFlag(e.button);
    if (s.track == Track::Drag || s.track == Track::Button) return;
    Window* w = s.capture ? s.capture : WindowFromPoint(e.pos);
    // Worked out before the menu branch, because MenuPress needs it. A press on a disabled window
    // is not remembered as a first click.
    const bool doubleClick = w && w->enabled && CheckDoubleClick(w, e, time);
    if (s.track == Track::Menu) {
        MenuPress(s.trackWindow, e, doubleClick);
        return;
    }
    if (!w || !w->enabled) return;  // a disabled window swallows the press
    const unsigned shift = e.shift | s.buttons | (doubleClick ? ShiftDouble : 0u);
    // With capture the press goes straight to that window: nothing is activated or raised, and its
    // frame is not tested.
    if (s.capture) {
        Push(doubleClick ? MessageKind::MouseDoubleClick : MessageKind::MouseDown, w, e, shift);
        return;
    }
    ChangeActive(w, true);
    BringToFront(w);
    const FramePart part = HitTestFrame(*w, OuterPos(w, e.pos));
    if (part == FramePart::Client) {
        Push(doubleClick ? MessageKind::MouseDoubleClick : MessageKind::MouseDown, w, e, shift);
        // Held until the left button comes up, so a drag that leaves the client area still brings
        // its moves and its release to this window.
        if (e.button == MouseButton::Left) s.capture = w;
        return;
    }
    // Other buttons on the frame only activate and raise the window.
    if (e.button != MouseButton::Left) return;
    switch (part) {
        case FramePart::Caption:
            s.track = Track::Drag;
            s.trackWindow = w;
            s.dragOffset = OuterPos(w, e.pos);
            break;
        case FramePart::SystemMenu:
            // A double-click gets here when no menu is open at the second press, for instance
            // because Escape closed it in between.
            if (doubleClick)
                PushClose(w);
            else
                OpenMenu(w);
            break;
        case FramePart::Close:
        case FramePart::Minimize:
            w->pressed = part;
            w->pressedInside = true;
            s.track = Track::Button;
            s.trackWindow = w;
            Redraw(w);
            break;
        default: break;
    }
}

void MouseReleased(const InputEvent& e) {
    System& s = Sys();
    // Removed first, so s.buttons no longer adds the released button to the message's shift state.
    s.buttons &= ~ButtonFlag(e.button);
    Window* t = s.trackWindow;
    switch (s.track) {
        case Track::Drag:
            if (e.button == MouseButton::Left) {
                MoveDragged(t, e.pos);  // where the button came up, should a move have been merged away
                EndTrack();
            }
            return;
        case Track::Button: {
            if (e.button != MouseButton::Left) return;
            const FramePart part = t->pressed;
            const bool inside = t->pressedInside;
            // The pressed state is copied, then cleared, so the box is drawn up again before the
            // window closes or is minimised.
            t->pressed = FramePart::None;
            t->pressedInside = false;
            Redraw(t);
            EndTrack();
            // Letting go outside the box cancels the action.
            if (!inside) return;
            if (part == FramePart::Close)
                PushClose(t);
            else
                Minimize(t, true);
            return;
        }
        case Track::Menu: MenuRelease(t, e); return;
        case Track::None: break;
    }
    const unsigned shift = e.shift | s.buttons;
    if (Window* c = s.capture) {
        // Only the left button ends the capture, and it does so even when the window has been
        // disabled and gets no message.
        if (e.button == MouseButton::Left) s.capture = nullptr;
        if (c->enabled) Push(MessageKind::MouseUp, c, e, shift);
        return;
    }
    Window* w = WindowFromPoint(e.pos);
    if (w && w->enabled && InClient(w, e.pos)) Push(MessageKind::MouseUp, w, e, shift);
}

// ---- Keyboard ---------------------------------------------------------------------------------

void KeyInput(const InputEvent& e) {
    System& s = Sys();
    if (s.track == Track::Menu) {
        MenuKey(s.trackWindow, e);
        return;
    }
    if (e.kind == InputEvent::Kind::KeyDown && e.key == VK_F4 && (e.shift & ShiftAlt)) {
        // Alt+F4 goes to the active window, not the focus window, and the key press is used up
        // even if that window is disabled.
        if (s.active && s.active->enabled) PushClose(s.active);
        return;
    }
    // When the focus window is gone or hidden, keys go to the active window instead.
    Window* w = IsAlive(s.focus) && s.focus->visible ? s.focus : s.active;
    if (!w || !w->enabled) return;
    const MessageKind kind = e.kind == InputEvent::Kind::KeyDown ? MessageKind::KeyDown
                             : e.kind == InputEvent::Kind::KeyUp ? MessageKind::KeyUp
                                                                  : MessageKind::Char;
    Message m;
    m.kind = kind;
    m.window = w;
    m.client = w->client;
    m.key = e.key;
    m.ch = e.ch;
    m.shift = e.shift;
    s.ready.push_back(m);
}

}  // namespace

void TranslateInput(const InputEvent& e, std::uint64_t time) {
    switch (e.kind) {
        case InputEvent::Kind::MouseMove: MouseMoved(e); break;
        case InputEvent::Kind::MouseDown: MousePressed(e, time); break;
        case InputEvent::Kind::MouseUp: MouseReleased(e); break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
        case InputEvent::Kind::Char: KeyInput(e); break;
        case InputEvent::Kind::CloseRequest:
            if (IsAlive(e.window) && e.window->enabled) PushClose(e.window);
            break;
        case InputEvent::Kind::Restore:
            if (IsAlive(e.window)) Restore(e.window, true);
            break;
        case InputEvent::Kind::Expose:
            if (IsAlive(e.window) && e.window->visible && !e.window->minimized)
                ExposeWindow(e.window, e.area.Offset(e.window->outer.left, e.window->outer.top));
            break;
    }
}

}  // namespace win
