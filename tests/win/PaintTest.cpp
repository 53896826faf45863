// Backing stores, the paint cycle, direct drawing with Present, and composing the screen.
#include <chrono>
#include <thread>

#include "WinFixture.h"

namespace wintest {
namespace {

using win::MessageKind;

constexpr gfx::Pixel kRed = gfx::Rgb(0xFF, 0, 0);
constexpr gfx::Pixel kBlue = gfx::Rgb(0, 0, 0xFF);

// Fills what it is asked to paint with its colour.
class Painter final : public win::WindowClient {
public:
    explicit Painter(gfx::Pixel c) : color(c) {}
    void HandleMessage(const win::Message& m) override {
        if (m.kind != MessageKind::Paint) return;
        ++paints;
        win::ClientSurface(m.window).FillRect(m.paintRect, color, m.paintRect);
    }
    // Tests change it between paints to tell repainted pixels from old ones.
    gfx::Pixel color;
    int paints = 0;
};

class PaintTest : public WinFixture {
protected:
    // x, y, w and h describe the client area, and the frame is added around it. Draining delivers
    // the first paint, so p.paints is 1 on return.
    win::Window* Show(Painter& p, int x, int y, int w, int h) {
        const win::FrameMetrics m = win::GetFrameMetrics(Captioned());
        win::Window* win = win::CreateWindow(&p, Captioned(), {x - m.left, y - m.top, x + w + m.right, y + h + m.bottom}, "P");
        win::ShowWindow(win, true);
        Drain();
        return win;
    }
};

TEST_F(PaintTest, ScreenComposesVisibleWindowsInZOrderOverTheDesktop) {
    Painter red(kRed), blue(kBlue);
    win::Window* a = Show(red, 100, 100, 200, 200);
    win::Window* b = Show(blue, 200, 200, 200, 200);
    gfx::Surface s = win::ComposeScreen();
    EXPECT_EQ(s.Width(), 800);
    // Only a covers this point, as the client area of b starts at (200, 200). Both cover (250,
    // 250).
    EXPECT_EQ(s.GetPixel(150, 150), kRed);
    EXPECT_EQ(s.GetPixel(250, 250), kBlue);  // b on top where they overlap
    EXPECT_EQ(s.GetPixel(700, 550), gfx::Rgb(0, 0x80, 0x80));
    win::BringToFront(a);
    EXPECT_EQ(win::ComposeScreen().GetPixel(250, 250), kRed);
    win::ShowWindow(a, false);
    EXPECT_EQ(win::ComposeScreen().GetPixel(250, 250), kBlue);
    // With a hidden and b not reaching this far, the desktop colour shows through.
    EXPECT_EQ(win::ComposeScreen().GetPixel(150, 150), gfx::Rgb(0, 0x80, 0x80));
    (void)b;
}

TEST_F(PaintTest, DirectDrawingShowsOnlyOncePresented) {
    Painter red(kRed);
    win::Window* w = Show(red, 100, 100, 200, 200);
    win::ClientSurface(w).FillRect({0, 0, 10, 10}, kBlue, {0, 0, 10, 10});
    // Client (5, 5) is screen (105, 105). The blue is in the backing store, but the screen still
    // shows what was last presented.
    EXPECT_EQ(win::ComposeScreen().GetPixel(105, 105), kRed);
    win::Present(w, {0, 0, 10, 10});
    // Present may hold a push back, so the flush makes sure it has happened before the screen is
    // read.
    win::FlushPresents();
    EXPECT_EQ(win::ComposeScreen().GetPixel(105, 105), kBlue);
    EXPECT_EQ(red.paints, 1);  // no paint cycle was involved
}

TEST_F(PaintTest, PresentIsThrottledButNothingIsLost) {
    Painter red(kRed);
    win::Window* w = Show(red, 100, 100, 200, 200);
    const auto before = backend->PresentCount();
    const auto start = std::chrono::steady_clock::now();
    gfx::Surface& s = win::ClientSurface(w);
    // The one-pixel strips sweep columns 0 to 199 a hundred times, far faster than pushes are
    // allowed.
    for (int i = 0; i < 20000; ++i) {
        const win::Rect r{i % 200, 0, i % 200 + 1, 1};
        s.FillRect(r, kBlue, r);
        win::Present(w, r);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // At most one push for each 15 ms that passed, and one more for the start.
    EXPECT_LE(backend->PresentCount() - before, static_cast<std::uint64_t>(ms / 15 + 1));
    win::Message m;
    win::PeekMessage(m, false);  // every look at the queue pushes what is left
    const gfx::Surface screen = win::ComposeScreen();
    // Screen columns 100 to 299 are the 200 client columns. One red pixel would mean that a
    // held-back rectangle was lost.
    for (int x = 100; x < 300; ++x) ASSERT_EQ(screen.GetPixel(x, 100), kBlue) << x;
}

TEST_F(PaintTest, WhatTheThrottleHeldBackIsPushedWhileTheProgramStaysAway) {
    Painter red(kRed);
    win::Window* w = Show(red, 100, 100, 200, 200);
    gfx::Surface& s = win::ClientSurface(w);
    // Two drawings in a row: the first is pushed at once, the second is held back by the throttle.
    s.FillRect({0, 0, 10, 10}, kBlue, {0, 0, 10, 10});
    win::Present(w, {0, 0, 10, 10});
    const auto pushed = backend->PresentCount();
    s.FillRect({20, 0, 30, 10}, kBlue, {20, 0, 30, 10});
    win::Present(w, {20, 0, 30, 10});
    // This thread neither draws nor looks at the queue again (as in a blocking read); the
    // presenter pushes the rest when the interval ends.
    for (int i = 0; i < 200 && backend->PresentCount() == pushed; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(backend->PresentCount(), pushed);
}

// What a window keeps of its pixels does not serve for uncovering: the windows beneath paint
// what a window leaves, and only that.
TEST_F(PaintTest, TheWindowsBeneathPaintWhatAWindowLeaves) {
    enum class Away { Hide, Move, Destroy, Minimize };
    for (Away away : {Away::Hide, Away::Move, Away::Destroy, Away::Minimize}) {
        SCOPED_TRACE(static_cast<int>(away));
        Painter red(kRed), blue(kBlue), green(gfx::Rgb(0, 0xFF, 0));
        win::Window* low = Show(red, 100, 100, 300, 300);
        win::Window* beside = Show(green, 450, 100, 100, 100);
        win::Window* top = Show(blue, 150, 150, 100, 100);
        // Drawn outside the paint cycle, under the top window and beside it.
        gfx::Surface& s = win::ClientSurface(low);
        s.FillRect({0, 0, 300, 300}, kBlue, {0, 0, 300, 300});
        win::Present(low, {0, 0, 300, 300});
        red.paints = green.paints = 0;
        const win::Rect left = win::GetBounds(top);
        if (away == Away::Hide) win::ShowWindow(top, false);
        if (away == Away::Move) win::SetBounds(top, left.Offset(400, 300));
        if (away == Away::Destroy) win::DestroyWindow(top);
        if (away == Away::Minimize) win::MinimizeWindow(top);
        Drain();
        ASSERT_EQ(red.paints, 1);
        EXPECT_EQ(green.paints, 0);
        const gfx::Surface screen = win::ComposeScreen();
        EXPECT_EQ(screen.GetPixel(left.left + 5, left.top + 5), kRed);  // painted again
        EXPECT_EQ(screen.GetPixel(left.right - 1, left.bottom - 1), kRed);
        EXPECT_EQ(screen.GetPixel(left.right + 5, left.top + 5), kBlue);  // never covered: as drawn
        EXPECT_EQ(screen.GetPixel(120, 120), kBlue);
        win::ResetWindowSystem();
        (void)beside;
    }
}

TEST_F(PaintTest, AHostExposeInvalidatesTheExposedPartAndRedrawsTheFrame) {
    Painter red(kRed);
    win::Window* w = Show(red, 100, 100, 200, 200);
    red.paints = 0;
    win::InputEvent e{win::InputEvent::Kind::Expose};
    e.window = w;
    e.area = {0, 0, 60, 50};  // outer coordinates: frame and a corner of the client area
    win::DeliverInput(e);
    win::Message m;
    ASSERT_TRUE(win::PeekMessage(m, true));
    ASSERT_EQ(m.kind, MessageKind::Paint);
    const win::Point client = win::ClientToScreen(w, {0, 0});
    const win::Rect outer = win::GetBounds(w);
    EXPECT_EQ(m.paintRect, (win::Rect{0, 0, 60 - (client.x - outer.left), 50 - (client.y - outer.top)}));
    win::DispatchMessage(m);
    EXPECT_FALSE(win::PeekMessage(m, false));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndTheQueueHasNoPaintLeft) {
    Painter red(kRed);
    win::Window* w = Show(red, 100, 100, 200, 200);
    // Nothing is redrawn by this alone. Only the part invalidated next turns blue.
    red.color = kBlue;
    const win::Rect r{20, 20, 40, 40};
    win::InvalidateRect(w, &r);
    win::UpdateWindow(w);
    // One paint from Show and one from UpdateWindow, which did not wait for the queue.
    EXPECT_EQ(red.paints, 2);
    win::FlushPresents();
    // Client (25, 25) lies inside the invalid square, and (45, 45) just outside it keeps its old
    // red.
    EXPECT_EQ(win::ComposeScreen().GetPixel(125, 125), kBlue);
    EXPECT_EQ(win::ComposeScreen().GetPixel(145, 145), kRed);
    win::Message m;
    EXPECT_FALSE(win::PeekMessage(m, false));
}

TEST_F(PaintTest, ResizingRepaintsTheWholeClientArea) {
    Painter red(kRed);
    win::Window* w = Show(red, 100, 100, 50, 50);
    win::Rect b = win::GetBounds(w);
    // The frame's width stays the same, so the client area takes the whole gain and grows from 50
    // to 150.
    b.right += 100;
    win::SetBounds(w, b);
    // The surface has its new size before any paint is dispatched.
    EXPECT_EQ(win::ClientSurface(w).Width(), 150);
    Drain();
    EXPECT_EQ(red.paints, 2);
    // Client (140, 40) lies in the strip that was added.
    EXPECT_EQ(win::ComposeScreen().GetPixel(240, 140), kRed);
}

}  // namespace
}  // namespace wintest
