// The queue's priorities, paint merging, timers on the virtual clock, quit and module clean-up.
#include "WinFixture.h"

namespace wintest {
namespace {

using win::MessageKind;

class QueueTest : public WinFixture {};

TEST_F(QueueTest, InputAndPostedInArrivalOrderThenPaintThenTimer) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    win::SetTimer(&r, 100);
    // Due since 100, the timer would come first if age decided. It still comes last, and the paint
    // waits for all input and posts although it was invalidated before them.
    backend->SetNow(500);  // the timer is due before anything else arrives
    win::InvalidateRect(w);
    Move(150, 150);
    win::PostMessage(&r, w, 7);
    Key(win::InputEvent::Kind::KeyDown, 'A');
    Drain();
    EXPECT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::MouseMove, MessageKind::Posted, MessageKind::KeyDown,
                                                    MessageKind::Paint, MessageKind::Timer}));
    // Index 1 is the posted message, between the mouse move and the key.
    EXPECT_EQ(r.got[1].code, 7);
}

TEST_F(QueueTest, PaintMergesInvalidRectanglesIntoOnePaint) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    const win::Rect a{10, 10, 20, 20}, b{50, 40, 60, 45};
    win::InvalidateRect(w, &a);
    win::InvalidateRect(w, &b);
    Drain();
    ASSERT_EQ(r.Count(MessageKind::Paint), 1);
    // The paint covers the smallest rectangle around both: left and top 10 from a, right 60 and
    // bottom 45 from b. Make cleared the recorder, so the paint is at index 0.
    EXPECT_EQ(r.got[0].paintRect, (win::Rect{10, 10, 60, 45}));
}

TEST_F(QueueTest, HiddenWindowIsNotPaintedUntilShown) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 50, 50);
    win::ShowWindow(w, false);
    win::InvalidateRect(w);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Paint), 0);
    // Showing the window again releases one paint, not one for the invalidation and another for
    // the showing.
    win::ShowWindow(w, true);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Paint), 1);
}

TEST_F(QueueTest, TimerWaitsForItsIntervalAndALateTimerFiresOnce) {
    Recorder r;
    Make(r, 100, 100, 50, 50);
    const win::TimerId id = win::SetTimer(&r, 5000);
    // One millisecond early must not be enough, while exactly 5000 is.
    backend->SetNow(4999);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Timer), 0);
    backend->SetNow(5000);
    Drain();
    ASSERT_EQ(r.Count(MessageKind::Timer), 1);
    EXPECT_EQ(r.got.back().timerId, id);
    // Eleven intervals late: one message, and the next one a full interval after it.
    backend->SetNow(60000);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Timer), 2);
    // The next deadline counts from the late firing at 60000, not from the old schedule, so it is
    // 65000.
    backend->SetNow(64999);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Timer), 2);
    backend->SetNow(65000);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Timer), 3);
    win::KillTimer(id);
    backend->SetNow(100000);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Timer), 3);
}

TEST_F(QueueTest, EarlierDeadlineFiresFirst) {
    Recorder slow, fast;
    // The slower timer is set first, so the order of creation cannot give the expected result.
    const win::TimerId s = win::SetTimer(&slow, 300);
    const win::TimerId f = win::SetTimer(&fast, 200);
    // Both are overdue, since 200 and 300. Each fires once and is then due a full interval after
    // 1000, so a third peek finds nothing.
    backend->SetNow(1000);
    win::Message m;
    ASSERT_TRUE(win::PeekMessage(m, true));
    EXPECT_EQ(m.timerId, f);
    EXPECT_EQ(m.client, &fast);
    ASSERT_TRUE(win::PeekMessage(m, true));
    EXPECT_EQ(m.timerId, s);
    EXPECT_FALSE(win::PeekMessage(m, true));
}

TEST_F(QueueTest, PeekWithoutRemoveKeepsTheMessage) {
    Recorder r;
    // With no window given, the message goes straight to the client.
    win::PostMessage(&r, nullptr, 1);
    win::Message m;
    // Passing false only looks, so the next peek finds the same message and takes it.
    ASSERT_TRUE(win::PeekMessage(m, false));
    ASSERT_TRUE(win::PeekMessage(m, true));
    EXPECT_EQ(m.kind, MessageKind::Posted);
    EXPECT_FALSE(win::PeekMessage(m, true));
}

TEST_F(QueueTest, QuitComesAfterPostedMessagesAndOnlyOnce) {
    Recorder r;
    // Posted before the message below, yet delivered after it: quit waits until no posted message
    // is left.
    win::PostQuitMessage(3);
    win::PostMessage(&r, nullptr, 1);
    win::Message m;
    ASSERT_TRUE(win::GetMessage(m));
    EXPECT_EQ(m.kind, MessageKind::Posted);
    // False marks the end of the loop, but m is filled all the same, and the exit code is read
    // from it.
    EXPECT_FALSE(win::GetMessage(m));
    EXPECT_EQ(m.kind, MessageKind::Quit);
    EXPECT_EQ(m.code, 3);
    // The quit was used up by GetMessage, so a later loop would not end on it.
    EXPECT_FALSE(win::PeekMessage(m, true));
}

TEST_F(QueueTest, RemoveClientMessagesDropsItsPostsAndTimers) {
    Recorder gone, stays;
    win::PostMessage(&gone, nullptr, 1);
    win::PostMessage(&stays, nullptr, 2);
    win::SetTimer(&gone, 100);
    win::RemoveClientMessages(&gone);
    // Well past the 100 ms timer, which would have fired by now had it been kept.
    backend->SetNow(1000);
    Drain();
    EXPECT_TRUE(gone.got.empty());
    EXPECT_EQ(stays.Kinds(), (std::vector<MessageKind>{MessageKind::Posted}));
}

TEST_F(QueueTest, MessagesOfADestroyedWindowAreDropped) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 50, 50);
    win::PostMessage(&r, w, 1);
    // Queues an input message beside the posted one, so both kinds are pending when the window
    // goes.
    Press(110, 110);
    win::DestroyWindow(w);
    Drain();
    EXPECT_TRUE(r.got.empty());
}

TEST_F(QueueTest, MouseMovesNotYetTakenAreMerged) {
    Recorder r;
    Make(r, 100, 100, 200, 100);
    Move(110, 110);
    Move(120, 115);
    Move(130, 120);
    Drain();
    ASSERT_EQ(r.Count(MessageKind::MouseMove), 1);
    // The last position wins: screen (130, 120) less the client origin (100, 100) is (30, 20).
    EXPECT_EQ(r.got[0].pos, (win::Point{30, 20}));
}

}  // namespace
}  // namespace wintest
