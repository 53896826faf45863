// A window system on a fresh headless backend, driven directly from the test's thread: input is
// delivered and the queue drained by the test itself.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "HeadlessBackend.h"
#include "WinSys.h"

namespace wintest {

// Keeps every message it receives.
class Recorder final : public win::WindowClient {
public:
    void HandleMessage(const win::Message& m) override { got.push_back(m); }
    std::vector<win::MessageKind> Kinds() const {
        std::vector<win::MessageKind> k;
        for (const auto& m : got) k.push_back(m.kind);
        return k;
    }
    int Count(win::MessageKind kind) const {
        int n = 0;
        for (const auto& m : got) n += m.kind == kind;
        return n;
    }
    std::vector<win::Message> got;
};

class WinFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<win::HeadlessBackend>(win::Size{800, 600});
        backend = b.get();
        win::InstallBackend(std::move(b));
    }
    void TearDown() override { win::ResetWindowSystem(); }

    // A shown window whose client area is at (x, y) on the screen.
    win::Window* Make(Recorder& r, int x, int y, int w, int h, win::WindowStyle style = Captioned()) {
        const win::FrameMetrics m = win::GetFrameMetrics(style);
        win::Window* win = win::CreateWindow(&r, style, {x - m.left, y - m.top, x + w + m.right, y + h + m.bottom}, "Test");
        win::ShowWindow(win, true);
        win::SetActiveWindow(win);
        Drain();
        r.got.clear();
        return win;
    }
    static win::WindowStyle Captioned() {
        win::WindowStyle s;
        s.systemMenu = true;
        return s;
    }
    // Dispatches everything the queue holds now, timers due at the current virtual time included.
    void Drain() {
        win::Message m;
        while (win::PeekMessage(m, true)) win::DispatchMessage(m);
    }
    void Mouse(win::InputEvent::Kind kind, int x, int y, win::MouseButton b = win::MouseButton::Left) {
        win::InputEvent e{kind};
        e.pos = {x, y};
        e.button = b;
        backend->SetCursorPos(e.pos);
        win::DeliverInput(e);
    }
    void Move(int x, int y) { Mouse(win::InputEvent::Kind::MouseMove, x, y); }
    void Press(int x, int y, win::MouseButton b = win::MouseButton::Left) { Mouse(win::InputEvent::Kind::MouseDown, x, y, b); }
    void Release(int x, int y, win::MouseButton b = win::MouseButton::Left) { Mouse(win::InputEvent::Kind::MouseUp, x, y, b); }
    void Click(int x, int y, win::MouseButton b = win::MouseButton::Left) {
        Press(x, y, b);
        Release(x, y, b);
    }
    void Key(win::InputEvent::Kind kind, int vk, unsigned shift = 0) {
        win::InputEvent e{kind};
        e.key = vk;
        e.shift = shift;
        win::DeliverInput(e);
    }

    win::HeadlessBackend* backend = nullptr;
};

}  // namespace wintest
