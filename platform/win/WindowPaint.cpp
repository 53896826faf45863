// Backing stores, invalidation and presenting: what the program draws reaches the screen either
// through the paint cycle or through Present, which merges and throttles so that a program that
// draws thousands of times a second without returning to its loop stays cheap and still visible.
#include <chrono>

#include "Frame.h"
#include "WinSysState.h"

namespace win {

namespace {

constexpr auto kPushInterval = std::chrono::milliseconds(15);
constexpr gfx::Pixel kDesktop = gfx::Rgb(0, 0x80, 0x80);

void PushWindowNow(Window* w) {
    const Rect client = FrameClientRect(*w);
    Rect dirty;
    if (w->frameDirty) {
        DrawFrame(*w, Sys().active == w);
        w->screen.Blit(w->clientSurface, w->clientSurface.Bounds(), {client.left, client.top}, w->screen.Bounds());
        dirty = w->screen.Bounds();
        w->frameDirty = false;
    } else if (!w->pending.Empty()) {
        w->screen.Blit(w->clientSurface, w->pending, {client.left + w->pending.left, client.top + w->pending.top},
                       w->screen.Bounds());
        dirty = w->pending.Offset(client.left, client.top);
    }
    w->pending = {};
    if (w->menuOpen && !dirty.Intersect(SystemMenuRect(*w)).Empty()) {
        DrawSystemMenu(*w);
        dirty = dirty.Union(SystemMenuRect(*w).Intersect(w->screen.Bounds()));
    }
    if (!dirty.Empty() && w->visible && !w->minimized) Be().Present(w, dirty);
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
    System& s = Sys();
    if (w->queued) return;
    w->queued = true;
    if (s.pushList.capacity() < 16) s.pushList.reserve(16);
    s.pushList.push_back(w);
}

void Present(Window* w, const Rect& clientRect) {
    const Rect r = clientRect.Intersect(w->clientSurface.Bounds());
    if (r.Empty()) return;
    w->pending = w->pending.Union(r);
    QueueForPush(w);
    MaybePush();
}

void MaybePush() {
    if (std::chrono::steady_clock::now() - Sys().lastPush >= kPushInterval) FlushPresents();
}

void FlushPresents() {
    System& s = Sys();
    if (s.pushList.empty()) return;
    s.lastPush = std::chrono::steady_clock::now();
    // Index loop: a backend never adds to the list, but stay safe if it ever does.
    for (std::size_t i = 0; i < s.pushList.size(); ++i) {
        Window* w = s.pushList[i];
        w->queued = false;
        PushWindowNow(w);
    }
    s.pushList.clear();
}

gfx::Surface ComposeWindow(Window* w) {
    FlushPresents();
    return w->screen;
}

gfx::Surface ComposeScreen() {
    FlushPresents();
    const Size size = Be().ScreenSize();
    gfx::Surface screen(size.width, size.height, kDesktop);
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
