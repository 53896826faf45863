// Backing stores, invalidation and presenting: what the program draws reaches the screen either
// through the paint cycle or through Present, which merges and throttles so that a program that
// draws thousands of times a second without returning to its loop stays cheap and still visible.
//
// Present copies the drawn pixels into the window's screen image on the program's thread at once
// (a short copy of what was just drawn), and pushes to the host at most every push interval.
// What is left over is pushed by a presenter thread when the interval ends, so a drawing reaches
// the screen within the interval also while the program blocks in a file read or a busy pause.
// The presenter touches only the screen images, under the push mutex; it never reads a surface
// the program draws on.
//
// Nothing keeps a window's pixels for uncovering: when a window goes away from an area, the
// windows beneath invalidate that part and paint it through their paint cycle, as the desktop
// did; whatever a handler drew there outside the paint cycle is gone.
#include <chrono>
#include <thread>

#include "Frame.h"
#include "WinSysState.h"

namespace win {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPushInterval = std::chrono::milliseconds(15);
constexpr gfx::Pixel kDesktop = gfx::Rgb(0, 0x80, 0x80);

// The four strips of the frame around the client area, in outer coordinates.
void ForEachFrameStrip(const Window& w, const std::function<void(const Rect&)>& f) {
    const Rect all = w.screen.Bounds();
    const Rect c = FrameClientRect(w);
    for (const Rect& r : {Rect{0, 0, all.right, c.top}, Rect{0, c.bottom, all.right, all.bottom},
                          Rect{0, c.top, c.left, c.bottom}, Rect{c.right, c.top, all.right, c.bottom}})
        if (!r.Empty()) f(r);
}

// Program's thread (or a test's while the program is idle), push mutex held: what the window
// system draws itself (frame, system menu) goes into the screen image.
void HandOverFrameLocked(Window* w) {
    if (w->frameDirty) {
        const Rect client = FrameClientRect(*w);
        DrawFrame(*w, Sys().active == w);
        w->screen.Blit(w->clientSurface, w->clientSurface.Bounds(), {client.left, client.top}, w->screen.Bounds());
        w->pushDirty = w->screen.Bounds();
        w->frameDirty = false;
        w->frameExposed = false;
    } else if (w->frameExposed) {
        DrawFrame(*w, Sys().active == w);
    }
    if (w->menuOpen && !w->pushDirty.Intersect(SystemMenuRect(*w)).Empty()) {
        DrawSystemMenu(*w);
        w->pushDirty = w->pushDirty.Union(SystemMenuRect(*w).Intersect(w->screen.Bounds()));
    }
}

// Any thread, push mutex held: the handed-over pixels onto the host.
void PushLocked(Window* w) {
    Backend* b = Sys().backend.get();
    const bool onScreen = w->visible && !w->minimized;
    if (w->frameExposed) {
        // Only the frame: the client area's pixels wait for its paint.
        if (b && onScreen) ForEachFrameStrip(*w, [&](const Rect& r) {
            if (w->pushDirty.Intersect(r) != r) b->Present(w, r);
        });
        w->frameExposed = false;
    }
    if (b && onScreen && !w->pushDirty.Empty()) b->Present(w, w->pushDirty);
    w->pushDirty = {};
}

void PushAllLocked() {
    System& s = Sys();
    s.lastPush = Clock::now();
    s.pushDeadline.reset();
    // Index loop: a backend never adds to the list, but stay safe if it ever does.
    for (std::size_t i = 0; i < s.pushList.size(); ++i) {
        Window* w = s.pushList[i];
        w->queued = false;
        PushLocked(w);
    }
    s.pushList.clear();
}

// Waits for a deadline and pushes what is left then. Blocks without one: idle costs nothing.
void PresenterLoop() {
    System& s = Sys();
    std::unique_lock lock(s.pushMutex);
    for (;;) {
        if (!s.pushDeadline) {
            s.presenterWake.wait(lock);
            continue;
        }
        const Clock::time_point due = *s.pushDeadline;
        if (Clock::now() < due) {
            s.presenterWake.wait_until(lock, due);
            continue;  // the deadline may have been met or moved meanwhile
        }
        PushAllLocked();
    }
}

// Push mutex held: the presenter pushes what is left when the interval since the last push ends.
void ArmPresenterLocked() {
    System& s = Sys();
    if (s.pushDeadline) return;
    s.pushDeadline = s.lastPush + kPushInterval;
    if (!s.presenterRunning) {
        s.presenterRunning = true;
        std::thread(PresenterLoop).detach();  // lives as long as the process, like Sys()
    }
    s.presenterWake.notify_one();
}

void QueueLocked(Window* w) {
    System& s = Sys();
    if (w->queued) return;
    w->queued = true;
    if (s.pushList.capacity() < 16) s.pushList.reserve(16);
    s.pushList.push_back(w);
}

}  // namespace

gfx::Surface& ClientSurface(Window* w) { return w->clientSurface; }

void InvalidateRect(Window* w, const Rect* clientRect) {
    const Rect all = w->clientSurface.Bounds();
    const Rect r = clientRect ? clientRect->Intersect(all) : all;
    w->invalid = w->invalid.Union(r);
}

void UpdateWindow(Window* w) {
    if (!IsAlive(w) || !w->visible || w->minimized || w->invalid.Empty()) return;
    Message m;
    m.kind = MessageKind::Paint;
    m.window = w;
    m.client = w->client;
    m.paintRect = w->invalid;
    w->invalid = {};
    DispatchMessage(m);
}

void QueueForPush(Window* w) {
    std::lock_guard lock(Sys().pushMutex);
    QueueLocked(w);
}

void Present(Window* w, const Rect& clientRect) {
    const Rect r = clientRect.Intersect(w->clientSurface.Bounds());
    if (r.Empty()) return;
    System& s = Sys();
    std::lock_guard lock(s.pushMutex);
    const Rect client = FrameClientRect(*w);
    w->screen.Blit(w->clientSurface, r, {client.left + r.left, client.top + r.top}, w->screen.Bounds());
    w->pushDirty = w->pushDirty.Union(r.Offset(client.left, client.top));
    QueueLocked(w);
    MaybePush();
}

void MaybePush() {
    System& s = Sys();
    std::lock_guard lock(s.pushMutex);
    if (s.pushList.empty()) return;
    for (Window* w : s.pushList) HandOverFrameLocked(w);
    if (Clock::now() - s.lastPush >= kPushInterval)
        PushAllLocked();
    else
        ArmPresenterLocked();
}

void FlushPresents() {
    System& s = Sys();
    std::lock_guard lock(s.pushMutex);
    if (s.pushList.empty()) return;
    for (Window* w : s.pushList) HandOverFrameLocked(w);
    PushAllLocked();
}

void PushNowOf(Window* w) {
    System& s = Sys();
    std::lock_guard lock(s.pushMutex);
    if (!w->queued) return;
    HandOverFrameLocked(w);
    PushLocked(w);
    w->queued = false;
    std::erase(s.pushList, w);
}

void ExposeWindow(Window* w, const Rect& screenArea) {
    const Rect area = screenArea.Intersect(w->outer);
    if (area.Empty()) return;
    const Rect client = GetClientRectOnScreen(w);
    const Rect inClient = area.Intersect(client);
    if (!inClient.Empty()) {
        const Rect r = inClient.Offset(-client.left, -client.top);
        InvalidateRect(w, &r);
    }
    if (inClient != area) {
        std::lock_guard lock(Sys().pushMutex);
        w->frameExposed = true;
        QueueLocked(w);
    }
}

void Uncover(const Rect& area, const Window* leaving) {
    // What is left of the area going down the z-order: the windows above the leaving one still
    // cover their part; below it, each window shows what no window above it covers.
    std::vector<Rect> left{area}, next;
    bool below = false;
    for (const auto& p : Sys().windows) {
        Window* w = p.get();
        if (w == leaving) {
            below = true;
            continue;
        }
        if (!w->visible || w->minimized) continue;
        next.clear();
        for (const Rect& r : left) {
            const Rect hit = r.Intersect(w->outer);
            if (hit.Empty()) {
                next.push_back(r);
                continue;
            }
            if (below) ExposeWindow(w, hit);
            // The parts of r outside w: above, below, left and right of the hit.
            for (const Rect& part : {Rect{r.left, r.top, r.right, hit.top}, Rect{r.left, hit.bottom, r.right, r.bottom},
                                     Rect{r.left, hit.top, hit.left, hit.bottom},
                                     Rect{hit.right, hit.top, r.right, hit.bottom}})
                if (!part.Empty()) next.push_back(part);
        }
        left.swap(next);
        if (left.empty()) return;
    }
}

gfx::Surface ComposeWindow(Window* w) {
    FlushPresents();
    std::lock_guard lock(Sys().pushMutex);
    return w->screen;
}

gfx::Surface ComposeScreen() {
    FlushPresents();
    const Size size = Be().ScreenSize();
    gfx::Surface screen(size.width, size.height, kDesktop);
    std::lock_guard lock(Sys().pushMutex);
    const auto& ws = Sys().windows;
    for (auto it = ws.rbegin(); it != ws.rend(); ++it) {
        const Window& w = **it;
        if (!w.visible || w.minimized) continue;
        screen.Blit(w.screen, w.screen.Bounds(), {w.outer.left, w.outer.top}, screen.Bounds());
    }
    return screen;
}

const gfx::Surface& WindowPixels(Window* w) { return w->screen; }

}  // namespace win
