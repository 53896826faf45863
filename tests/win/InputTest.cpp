// Capture, activation by click, disabled windows, keyboard routing and double-clicks.
#include "WinFixture.h"

namespace wintest {
namespace {

using win::MessageKind;
using win::MouseButton;

class InputTest : public WinFixture {};

// The client area starts at (100, 100), so the screen point (40, 30) arrives as (-60, -70).
// Negative positions are normal under capture, and a client must not take them as unsigned. The
// release is still delivered to the capturing window and ends the capture, so the move after it
// goes nowhere.
TEST_F(InputTest, LeftPressCapturesUntilReleaseInClientCoordinates) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    Press(150, 150);
    Move(40, 30);      // outside, up and to the left
    Release(40, 30);
    Move(45, 35);      // no longer captured
    Drain();
    EXPECT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::MouseDown, MessageKind::MouseMove, MessageKind::MouseUp}));
    EXPECT_EQ(r.got[1].pos, (win::Point{-60, -70}));
    EXPECT_EQ(r.got[2].pos, (win::Point{-60, -70}));
    EXPECT_EQ(win::GetCapture(), nullptr);
    (void)w;
}

// Without capture the move and the release go by the pointer position, where there is no window,
// so the client sees a press with no matching release. The shift state of the press already
// includes the button that went down.
TEST_F(InputTest, RightPressDoesNotCapture) {
    Recorder r;
    Make(r, 100, 100, 200, 100);
    Press(150, 150, MouseButton::Right);
    EXPECT_EQ(win::GetCapture(), nullptr);
    Move(40, 30);
    Release(40, 30, MouseButton::Right);
    Drain();
    EXPECT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::MouseDown}));
    EXPECT_EQ(r.got[0].button, MouseButton::Right);
    EXPECT_TRUE(r.got[0].shift & win::ShiftRight);
}

TEST_F(InputTest, CaptureGoesToTheWindowThatWasPressedEvenOverAnother) {
    Recorder a, b;
    Make(a, 100, 100, 100, 100);
    Make(b, 300, 100, 100, 100);
    // The press lands in the second window, whose client area starts at x 300. The later points
    // are inside the first one, which still must not see them.
    Press(350, 150);
    Move(150, 150);  // over a
    Release(150, 150);
    Drain();
    EXPECT_EQ(a.Count(MessageKind::MouseMove) + a.Count(MessageKind::MouseUp), 0);
    EXPECT_EQ(b.Count(MessageKind::MouseUp), 1);
}

TEST_F(InputTest, HidingTheCapturingWindowSendsCaptureLost) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    Press(150, 150);
    // The press is drained first, so that the capture is known to be in place before the window is
    // hidden.
    Drain();
    ASSERT_EQ(win::GetCapture(), w);
    win::ShowWindow(w, false);
    EXPECT_EQ(win::GetCapture(), nullptr);
    // No Drain comes between hiding and counting: the message reaches the client during ShowWindow
    // itself.
    EXPECT_EQ(r.Count(MessageKind::CaptureLost), 1);
}

TEST_F(InputTest, ClickActivatesAndBringsToFrontBeforeThePress) {
    Recorder a, b;
    win::Window* wa = Make(a, 100, 100, 200, 200);
    win::Window* wb = Make(b, 150, 150, 200, 200);  // overlaps a, on top and active
    a.got.clear();
    b.got.clear();
    Click(110, 110);  // a's part that b does not cover
    Drain();
    EXPECT_EQ(b.Kinds(), (std::vector<MessageKind>{MessageKind::Deactivate}));
    // Brought to the front, a paints the part that b covered: no copy of it was kept.
    ASSERT_EQ(a.Kinds(), (std::vector<MessageKind>{MessageKind::Activate, MessageKind::MouseDown, MessageKind::MouseUp,
                                                   MessageKind::Paint}));
    const win::Rect covered = win::GetBounds(wb).Intersect(win::GetClientRectOnScreen(wa));
    const win::Point origin = win::ClientToScreen(wa, {0, 0});
    EXPECT_EQ(a.got[3].paintRect, covered.Offset(-origin.x, -origin.y));
    EXPECT_EQ(win::GetActiveWindow(), wa);
    EXPECT_EQ(win::WindowsInZOrder().front(), wa);
    EXPECT_EQ(win::WindowFromPoint({200, 200}), wa);
    (void)wb;
}

TEST_F(InputTest, DisabledWindowTakesNoInput) {
    Recorder a, b;
    win::Window* wa = Make(a, 100, 100, 100, 100);
    win::Window* wb = Make(b, 300, 100, 100, 100);
    // Disabling covers the frame too: neither the click nor the caption press activates, raises or
    // drags the window, and its left edge stays at 100 - 3 = 97.
    win::EnableWindow(wa, false);
    a.got.clear();
    b.got.clear();
    Click(150, 150);
    Move(160, 160);
    Press(150, 90);  // its caption bar: no drag either
    Move(250, 250);
    Release(250, 250);
    Drain();
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(win::GetActiveWindow(), wb);
    EXPECT_EQ(win::WindowsInZOrder().front(), wb);
    EXPECT_EQ(win::GetBounds(wa).left, 97);
    // Keys go to the active window; with the active window disabled they go nowhere.
    win::SetActiveWindow(wa);
    // Activation can itself send messages, so the log is emptied to leave the key as the only
    // possible entry.
    a.got.clear();
    Key(win::InputEvent::Kind::KeyDown, 'A');
    Drain();
    EXPECT_TRUE(a.got.empty());
    // The key is dropped and not passed on to the enabled window.
    EXPECT_EQ(b.Count(MessageKind::KeyDown), 0);
}

TEST_F(InputTest, KeysGoToTheActiveWindow) {
    Recorder a, b;
    Make(a, 100, 100, 100, 100);
    Make(b, 300, 100, 100, 100);
    a.got.clear();
    Key(win::InputEvent::Kind::KeyDown, win::VK_RETURN, win::ShiftCtrl);
    // KeyDown and Char are separate input events: the Return key yields no Char by itself, and the
    // character 0xE9, outside ASCII, arrives unchanged.
    win::InputEvent c{win::InputEvent::Kind::Char};
    c.ch = 0xE9;
    win::DeliverInput(c);
    Drain();
    EXPECT_TRUE(a.got.empty());
    ASSERT_EQ(b.Kinds(), (std::vector<MessageKind>{MessageKind::KeyDown, MessageKind::Char}));
    EXPECT_EQ(b.got[0].key, win::VK_RETURN);
    EXPECT_EQ(b.got[0].shift, unsigned(win::ShiftCtrl));
    EXPECT_EQ(b.got[1].ch, 0xE9);
}

TEST_F(InputTest, SecondPressWithinTheDoubleClickTimeIsADoubleClick) {
    Recorder r;
    Make(r, 100, 100, 200, 100);
    Click(150, 150);
    // The second press comes after 400 ms and one pixel off on both axes, which still counts as a
    // double-click. It replaces the MouseDown of that press, while the release stays an ordinary
    // MouseUp. The last press comes 1000 ms after the one before and is a plain press again.
    backend->SetNow(400);
    Click(151, 149);
    backend->SetNow(1000);
    Click(151, 149);   // a third press starts afresh
    backend->SetNow(2000);
    Click(151, 149);   // too late for a double-click
    Drain();
    EXPECT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::MouseDown, MessageKind::MouseUp,
                                                    MessageKind::MouseDoubleClick, MessageKind::MouseUp,
                                                    MessageKind::MouseDown, MessageKind::MouseUp,
                                                    MessageKind::MouseDown, MessageKind::MouseUp}));
    // Entry 2 is the double-click, which follows the first press and its release.
    EXPECT_TRUE(r.got[2].shift & win::ShiftDouble);
}

TEST_F(InputTest, HidingTheActiveWindowActivatesTheNextOne) {
    Recorder a, b;
    win::Window* wa = Make(a, 100, 100, 100, 100);
    win::Window* wb = Make(b, 300, 100, 100, 100);
    a.got.clear();
    // Hiding hands the activation on within the call, so both logs are checked without a Drain.
    win::ShowWindow(wb, false);
    EXPECT_EQ(win::GetActiveWindow(), wa);
    EXPECT_EQ(a.Kinds(), (std::vector<MessageKind>{MessageKind::Activate}));
    // The hidden window is still told that it lost the activation, and that is the last message it
    // gets here.
    EXPECT_EQ(b.got.back().kind, MessageKind::Deactivate);
}

}  // namespace
}  // namespace wintest
