// Top-level windows: creation, geometry, visibility, z-order, activation, enabling, capture.
#include <algorithm>

#include "Frame.h"
#include "WinSysState.h"

namespace win {

namespace {

// Keeps the top-level windows in one list, front first, which owns them and decides what covers
// what. A change to a window sets its fields first, then rebuilds its stores if the size differs,
// marks what came into view and reports to the backend through Changed. No pixels are drawn here:
// areas are invalidated or queued, and the paint cycle and the push code pick them up. Messages
// sent at once run client code in the middle of a call, so activation looks at its windows again
// after each one.
constexpr gfx::Pixel kWindowBackground = gfx::Rgb(0xFF, 0xFF, 0xFF);

// Under the push mutex: the presenter may be pushing to the host's windows meanwhile.
void Changed(Window* w) {
    Backend& b = Be();
    std::lock_guard lock(Sys().pushMutex);
    b.WindowChanged(w);
}

void FrameChanged(Window* w) {
    w->frameDirty = true;
    QueueForPush(w);
    MaybePush();
}

// Mouse tracking on the frame (drag, a held box, the open menu) ends when its window goes away.
void EndTrackingOf(Window* w) {
    // Tracking belongs to the system, the held button and open menu to the window, so they are
    // tested apart: a plain drag ends without queueing a redraw.
    System& s = Sys();
    if (s.trackWindow == w) {
        s.track = Track::None;
        s.trackWindow = nullptr;
    }
    if (w->pressed != FramePart::None || w->menuOpen) {
        w->pressed = FramePart::None;
        w->menuOpen = false;
        w->menuHot = false;
        w->frameDirty = true;
        QueueForPush(w);
    }
}

// With margins of 4 left, right and bottom and 20 on top, a client area of {100,100,300,200} gives
// {96,80,304,204}.
Rect OuterFromClient(const Rect& clientOnScreen, const WindowStyle& style) {
    const FrameMetrics m = GetFrameMetrics(style);
    return {clientOnScreen.left - m.left, clientOnScreen.top - m.top, clientOnScreen.right + m.right,
            clientOnScreen.bottom + m.bottom};
}

// What the windows above w covered of it shows once w is on top: nothing kept those pixels.
void MoveToFront(Window* w) {
    auto& ws = Sys().windows;
    auto it = std::find_if(ws.begin(), ws.end(), [w](const auto& p) { return p.get() == w; });
    if (it == ws.end() || it == ws.begin()) return;
    // Must run before the rotation, while the windows that cover w can still be found ahead of it
    // in the list.
    if (w->visible && !w->minimized)
        for (auto above = ws.begin(); above != it; ++above)
            if ((*above)->visible && !(*above)->minimized) ExposeWindow(w, (*above)->outer);
    // Only w changes rank: moving C in A, B, C, D gives C, A, B, D.
    std::rotate(ws.begin(), it, it + 1);
}

// The parts of the old rectangle that the new one leaves: the windows beneath show there again.
void UncoverLeft(Window* w, const Rect& old) {
    // Expects w->outer to hold the new rectangle already. A hidden or minimized window covered
    // nothing, so nothing shows beneath it.
    if (!w->visible || w->minimized) return;
    const Rect now = w->outer;
    const Rect hit = old.Intersect(now);
    if (hit.Empty()) {
        Uncover(old, w);
        return;
    }
    // Old {0,0,100,100} and new {30,20,130,120} meet in {30,20,100,100}. That leaves the top strip
    // {0,0,100,20} and the left strip {0,20,30,100}; the bottom and right ones are empty and
    // skipped.
    for (const Rect& part : {Rect{old.left, old.top, old.right, hit.top}, Rect{old.left, hit.bottom, old.right, old.bottom},
                             Rect{old.left, hit.top, hit.left, hit.bottom}, Rect{hit.right, hit.top, old.right, hit.bottom}})
        if (!part.Empty()) Uncover(part, w);
}

}  // namespace

void DispatchNow(const Message& m) {
    WindowClient* c = m.client;
    // A client named in the message takes precedence. The window is consulted only without one,
    // and only while it is alive; with neither, the message is dropped.
    if (!c && m.window && IsAlive(m.window)) c = m.window->client;
    if (c) c->HandleMessage(m);
}

void ResizeStores(Window* w) {
    const Rect client = FrameClientRect(*w);
    w->clientSurface.Resize(client.Width(), client.Height(), kWindowBackground);
    {
        // The presenter may be pushing from this image. The old dirty rectangle was measured in
        // the old size, so it is dropped; frameDirty makes the next hand-over copy and push
        // everything.
        std::lock_guard lock(Sys().pushMutex);
        w->screen.Resize(w->outer.Width(), w->outer.Height(), kWindowBackground);
        w->pushDirty = {};
        w->frameDirty = true;
    }
    w->invalid = w->clientSurface.Bounds();
    QueueForPush(w);
}

// The new window goes to the front of the list but starts hidden and inactive. The list owns it;
// the returned pointer is good until the entry is erased.
Window* CreateWindow(WindowClient* client, const WindowStyle& style, const Rect& outer,
                     std::string_view captionAnsi) {
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->client = client;
    w->style = style;
    if (w->style.border == BorderKind::None) w->style.caption = false;
    w->outer = outer;
    w->caption = std::string(captionAnsi);
    Sys().windows.insert(Sys().windows.begin(), std::move(owned));
    ResizeStores(w);
    Changed(w);
    return w;
}

void DestroyWindow(Window* w) {
    System& s = Sys();
    if (!IsAlive(w)) return;
    // Cleared directly rather than through ReleaseCaptureOf, so the dying window gets no
    // CaptureLost.
    if (s.capture == w) s.capture = nullptr;
    EndTrackingOf(w);
    ForgetWindowInQueue(w);
    if (s.focus == w) s.focus = nullptr;
    if (s.lastDownWindow == w) s.lastDownValid = false;
    // Needs w still in the list, since Uncover exposes only windows that come after it.
    if (w->visible && !w->minimized) Uncover(w->outer, w);
    const bool wasActive = s.active == w;
    // With active already null, ActivateTopmost below finds no old window and sends no Deactivate
    // for w.
    if (wasActive) s.active = nullptr;
    for (auto& p : s.windows)
        if (p->owner == w) {
            p->owner = nullptr;
            Changed(p.get());
        }
    Backend& b = Be();
    {
        // One lock spans all three steps, so the presenter can't meet a queued pointer to a freed
        // window. EndTrackingOf may have queued w just above.
        std::lock_guard lock(s.pushMutex);
        std::erase(s.pushList, w);
        b.WindowDestroyed(w);
        std::erase_if(s.windows, [w](const auto& p) { return p.get() == w; });
    }
    if (wasActive) ActivateTopmost();
}

// The client area keeps its place on the screen and the frame grows or shrinks around it, so the
// client rectangle has to be read before the style is replaced.
void SetWindowStyle(Window* w, const WindowStyle& style) {
    WindowStyle st = style;
    if (st.border == BorderKind::None) st.caption = false;
    const Rect client = GetClientRectOnScreen(w);
    w->style = st;
    const Rect outer = OuterFromClient(client, st);
    const bool resized = outer.Width() != w->outer.Width() || outer.Height() != w->outer.Height();
    const Rect old = w->outer;
    w->outer = outer;
    if (resized) ResizeStores(w);
    UncoverLeft(w, old);
    FrameChanged(w);
    Changed(w);
}

WindowStyle GetWindowStyle(Window* w) { return w->style; }

void SetCaption(Window* w, std::string_view captionAnsi) {
    if (w->caption == captionAnsi) return;
    w->caption = std::string(captionAnsi);
    FrameChanged(w);
    Changed(w);
}

std::string GetCaption(Window* w) { return w->caption; }

void SetIcon(Window* w, const gfx::Surface* icon) {
    if (icon)
        w->icon = *icon;
    else
        w->icon.reset();
    FrameChanged(w);
    Changed(w);
}

const gfx::Surface* GetIcon(Window* w) { return w->icon ? &*w->icon : nullptr; }

// A plain move keeps the stores and their pixels; only a change of width or height rebuilds them
// and invalidates the whole client area.
void SetBounds(Window* w, const Rect& outer) {
    if (outer == w->outer) return;
    const bool resized = outer.Width() != w->outer.Width() || outer.Height() != w->outer.Height();
    const Rect old = w->outer;
    w->outer = outer;
    if (resized) ResizeStores(w);
    UncoverLeft(w, old);
    Changed(w);
}

Rect GetBounds(Window* w) { return w->outer; }

Rect GetClientRectOnScreen(Window* w) { return FrameClientRect(*w).Offset(w->outer.left, w->outer.top); }

Point ScreenToClient(Window* w, Point p) {
    const Rect c = GetClientRectOnScreen(w);
    return {p.x - c.left, p.y - c.top};
}

Point ClientToScreen(Window* w, Point p) {
    const Rect c = GetClientRectOnScreen(w);
    return {p.x + c.left, p.y + c.top};
}

// Showing also undoes minimizing and brings the window to the front, even if it was shown already,
// but does not activate it.
void ShowWindow(Window* w, bool visible) {
    System& s = Sys();
    if (visible) {
        const bool wasShown = w->visible && !w->minimized;
        w->visible = true;
        w->minimized = false;
        if (!wasShown) {
            // The backing store may be stale after hiding; the program paints it afresh.
            w->invalid = w->clientSurface.Bounds();
            w->frameDirty = true;
            QueueForPush(w);
        }
        MoveToFront(w);
        Changed(w);
        return;
    }
    if (!w->visible) return;
    // What it drew last reaches the screen before it goes (a closing wipe, say).
    PushNowOf(w);
    // Only after PushNowOf, which sends nothing to the host for a hidden window. ActivateTopmost
    // in turn relies on the cleared flag to pass over w.
    w->visible = false;
    ReleaseCaptureOf(w);
    EndTrackingOf(w);
    Changed(w);
    if (!w->minimized) Uncover(w->outer, w);
    if (s.active == w) ActivateTopmost();
}

bool IsVisible(Window* w) { return w->visible; }

bool IsMinimized(Window* w) { return w->minimized; }

void BringToFront(Window* w) {
    if (!Sys().windows.empty() && Sys().windows.front().get() == w) return;
    MoveToFront(w);
    Changed(w);
}

// Activation is sent at once when the program asks for it, and queued behind the input that
// caused it when the user clicks, so that handlers run from the program's loop in order.
void ChangeActive(Window* w, bool queued) {
    System& s = Sys();
    if (w && !IsAlive(w)) return;
    if (w == s.active) return;
    Window* old = s.active;
    // Set before any message goes out, so that handlers already see the new state. Focus follows
    // activation, and a null w clears both.
    s.active = w;
    s.focus = w;
    if (old) FrameChanged(old);
    if (w) {
        MoveToFront(w);
        FrameChanged(w);
        Changed(w);
    }
    auto send = [queued](MessageKind kind, Window* target) {
        Message m;
        m.kind = kind;
        m.window = target;
        m.client = target->client;
        if (queued)
            Sys().ready.push_back(m);
        else
            DispatchNow(m);
    };
    if (old && IsAlive(old)) send(MessageKind::Deactivate, old);
    // The Deactivate handler may destroy w or activate another window. If A's handler activates C
    // while B is being activated, the inner call sends Deactivate to B and Activate to C, and B's
    // Activate is skipped here.
    if (w && IsAlive(w) && s.active == w) send(MessageKind::Activate, w);
}

void SetActiveWindow(Window* w) { ChangeActive(w, false); }

Window* GetActiveWindow() { return Sys().active; }

void ActivateTopmost(bool queued) {
    for (const auto& p : Sys().windows) {
        Window* w = p.get();
        if (w->visible && !w->minimized && w->enabled) {
            // Return at once: ChangeActive reorders the list being walked, and handlers may change
            // it too.
            ChangeActive(w, queued);
            return;
        }
    }
    ChangeActive(nullptr, queued);
}

// Disabling drops capture and frame tracking but leaves the window active if it was.
void EnableWindow(Window* w, bool enabled) {
    if (w->enabled == enabled) return;
    w->enabled = enabled;
    if (!enabled) {
        ReleaseCaptureOf(w);
        EndTrackingOf(w);
    }
}

bool IsEnabled(Window* w) { return w->enabled; }

void SetWindowOwner(Window* w, Window* owner) {
    if (owner == w || (owner && !IsAlive(owner))) owner = nullptr;
    if (w->owner == owner) return;
    w->owner = owner;
    Changed(w);
}

Window* GetWindowOwner(Window* w) { return w->owner; }

void Minimize(Window* w, bool queued) {
    if (w->minimized) return;
    PushNowOf(w);
    // Set after the last push, which skips minimized windows, and before ActivateTopmost, which
    // must not choose w again.
    w->minimized = true;
    ReleaseCaptureOf(w);
    EndTrackingOf(w);
    Changed(w);
    if (w->visible) Uncover(w->outer, w);
    if (Sys().active == w) ActivateTopmost(queued);
}

void Restore(Window* w, bool queued) {
    if (!w->minimized) return;
    w->minimized = false;
    w->invalid = w->clientSurface.Bounds();
    w->frameDirty = true;
    QueueForPush(w);
    MoveToFront(w);
    Changed(w);
    // A window that was hidden while minimized stays hidden and is not activated.
    if (w->visible && w->enabled) ChangeActive(w, queued);
}

void MinimizeWindow(Window* w) { Minimize(w, false); }

void RestoreWindow(Window* w) { Restore(w, false); }

// A snapshot of the order: later changes to the list don't disturb a walk over it, but a pointer
// in it dies with its window.
std::vector<Window*> WindowsInZOrder() {
    std::vector<Window*> out;
    out.reserve(Sys().windows.size());
    for (const auto& p : Sys().windows) out.push_back(p.get());
    return out;
}

// The first hit is the topmost one. Disabled windows count as hits too.
Window* WindowFromPoint(Point screen) {
    for (const auto& p : Sys().windows)
        if (p->visible && !p->minimized && p->outer.Contains(screen)) return p.get();
    return nullptr;
}

WindowClient* GetWindowClient(Window* w) { return w ? w->client : nullptr; }

// ---- Capture and focus ----------------------------------------------------------------------

void SetCapture(Window* w) {
    System& s = Sys();
    Window* old = s.capture;
    // The new holder is in place before the old one hears of its loss. Setting the same window
    // again sends nothing; null releases and still notifies.
    s.capture = w;
    if (old && old != w && IsAlive(old)) {
        Message m;
        m.kind = MessageKind::CaptureLost;
        m.window = old;
        m.client = old->client;
        DispatchNow(m);
    }
}

// Gives capture up without a CaptureLost, unlike ReleaseCaptureOf.
void ReleaseCapture() { Sys().capture = nullptr; }

Window* GetCapture() { return Sys().capture; }

void ReleaseCaptureOf(Window* w) {
    System& s = Sys();
    if (s.capture != w) return;
    s.capture = nullptr;
    Message m;
    m.kind = MessageKind::CaptureLost;
    m.window = w;
    m.client = w->client;
    DispatchNow(m);
}

void SetFocusWindow(Window* w) { Sys().focus = w; }

}  // namespace win
