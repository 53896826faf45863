// SHOWABOUTTWK's requests, made from a host's message loop as START makes them.
#include <gtest/gtest.h>

#include <optional>

#include "AboutHost.h"
#include "AboutTexts.h"
#include "Aboutu.h"
#include "Homeu.h"
#include "abouttwk.h"

using namespace abouttest;

namespace {

// Looks the form up by its window handle, read inside p.Call, among all the windows the program
// lists. Hidden windows are listed too, so a result with visible false differs from nullopt, which
// means no listed window has that handle.
std::optional<testkit::WindowInfo> WindowOf(testkit::Program& p, vcl::TForm* form) {
    win::Window* w = nullptr;
    p.Call([&] { w = form ? form->Handle() : nullptr; });
    for (const auto& info : p.Windows())
        if (info.window == w) return info;
    return std::nullopt;
}

class RequestTest : public ::testing::Test {
protected:
    void SetUp() override { StartHost(p); }

    // Reads the global afresh on each call, so the result follows a new request 1 and turns null
    // once request 3 has freed the pair.
    TForm3* Box() {
        TForm3* f = nullptr;
        p.Call([&] { f = Form3; });
        return f;
    }
    THomeForm* Panel() {
        THomeForm* f = nullptr;
        p.Call([&] { f = HomeForm; });
        return f;
    }
    bool Sound() {
        bool on = false;
        p.Call([&] { on = SoundOn; });
        return on;
    }
    std::string Caption(int line) {
        std::string s;
        p.Call([&] { s = Form3->Line(line)->Caption(); });
        return s;
    }
    // The 600 ms wait also outlasts the box's 200 ms timer. A test that needs the sound switch
    // still on from request 1 has to click directly instead.
    void Release(vcl::TControl* c) {
        p.Advance(600);  // no double-click with an earlier press at the same spot
        p.Click(CentreOf(p, c));
    }

    testkit::Program p;
};

TEST_F(RequestTest, Request1CreatesBothFormsHiddenAndRequest3FreesThem) {
    Request(p, 1);
    ASSERT_NE(Box(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    auto box = WindowOf(p, Box());
    auto panel = WindowOf(p, Panel());
    ASSERT_TRUE(box && panel);
    EXPECT_EQ(box->caption, "Tarnwick");
    EXPECT_EQ(panel->caption, "HomeForm");
    EXPECT_FALSE(box->visible);
    EXPECT_FALSE(panel->visible);

    // Counted while both hidden windows exist, so the drop of two after request 3 is exactly this
    // pair.
    const std::size_t before = p.Windows().size();
    Request(p, 3);
    EXPECT_EQ(p.Windows().size(), before - 2);
    EXPECT_EQ(RequestsReturned(p), 2);
}

TEST_F(RequestTest, Request2ShowsTheBoxModallyAndReturnsWhenItCloses) {
    Request(p, 1);
    Request(p, 2);
    EXPECT_EQ(RequestsReturned(p), 1);  // request 2 is still running its modal loop
    auto box = WindowOf(p, Box());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->visible);
    EXPECT_TRUE(box->active);
    // Centred on the screen: 800 wide, outer 430 x 361.
    EXPECT_EQ(box->rect.left, (800 - 430) / 2);
    EXPECT_EQ(box->rect.top, (600 - 361) / 2);

    // The click on OkBox ends the modal loop, and only then does the pending request 2 return,
    // taking the count from 1 to 2.
    Release(Box()->OkBox);
    EXPECT_EQ(RequestsReturned(p), 2);
    // Closing hides the window without destroying it, so the lookup still finds it until request
    // 3.
    EXPECT_FALSE(WindowOf(p, Box())->visible);
    Request(p, 3);
}

TEST_F(RequestTest, TheLowByteOfSoundSetsTheSwitch) {
    struct Case {
        std::uint16_t sound;
        bool on;
    };
    // Only the low byte counts: 256 is 0x0100 and 0x8000 ends in 00, so both switch sound off,
    // while 0x01FF ends in FF and switches it on.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{256, false}, Case{0x01FF, true}, Case{0x8000, false}}) {
        Request(p, 1, c.sound);
        EXPECT_EQ(Sound(), c.on) << "request 1, Sound " << c.sound;
        Request(p, 3);
    }
}

TEST_F(RequestTest, TheBoxTimerClearsTheSwitchOnce200MsAfterCreation) {
    Request(p, 1, 1);
    // Stopping at 199 and then stepping one more millisecond pins the tick to exactly 200.
    p.Advance(199);
    EXPECT_TRUE(Sound());
    p.Advance(1);
    EXPECT_FALSE(Sound());
    // Request 2 sets it again from its own Sound, and the timer does not tick a second time.
    Request(p, 2, 1);
    p.Advance(1000);
    EXPECT_TRUE(Sound());
    // Forgets earlier plays, so the list below holds just what this click started.
    p.ClearRecords();
    p.Click(CentreOf(p, Box()->DenBox));
    EXPECT_EQ(p.Plays(), std::vector<std::string>{""});  // the player opened on the device alone
    Release(Box()->OkBox);
    Request(p, 3);
}

TEST_F(RequestTest, AShowingBegunBeforeTheTickLosesTheSoundDuringIt) {
    Request(p, 1, 1);
    // No time passes between the two requests, so the timer is still pending when the box opens
    // with its sound on.
    Request(p, 2, 1);
    p.ClearRecords();
    p.Click(CentreOf(p, Box()->GbrBox));
    EXPECT_EQ(p.Plays().size(), 1u);
    // The tick arrives inside the modal loop and clears the switch, so the same click that played
    // once above must now stay silent.
    p.Advance(200);
    p.ClearRecords();
    p.Advance(600);
    p.Click(CentreOf(p, Box()->GbrBox));
    EXPECT_TRUE(p.Plays().empty());
    Release(Box()->OkBox);
    Request(p, 3);
}

TEST_F(RequestTest, SoundZeroNeverStartsThePlayer) {
    Request(p, 1, 0);
    Request(p, 2, 0);
    p.ClearRecords();
    for (auto* box : {Box()->DenBox, Box()->PolBox, Box()->GbrBox}) Release(box);
    EXPECT_TRUE(p.Plays().empty());
    Release(Box()->OkBox);
    Request(p, 3);
}

TEST_F(RequestTest, TwoShowingsShowTheSameBoxInTheStateTheFirstLeft) {
    Request(p, 1);
    TForm3* first = Box();
    Request(p, 2);
    Release(first->GerBox);
    Release(first->OkBox);
    Request(p, 2);
    // Request 2 reuses the pair that request 1 made, so the pointer and the captions chosen in the
    // first showing both survive.
    EXPECT_EQ(Box(), first);
    EXPECT_TRUE(WindowOf(p, first)->visible);
    EXPECT_EQ(Caption(1), kLanguageLines[2][0]);
    Release(first->OkBox);
    Request(p, 3);
}

TEST_F(RequestTest, ANewCycleShowsAFreshBoxWithTheLayoutCaptions) {
    Request(p, 1);
    Request(p, 2);
    Release(Box()->PolBox);
    Release(Box()->OkBox);
    // Freeing the pair discards the captions that PolBox set; the next request 1 builds the form
    // from its layout again.
    Request(p, 3);
    Request(p, 1);
    Request(p, 2);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Caption(n), kLayoutLines[n - 1]) << "line " << n;
    Release(Box()->OkBox);
    Request(p, 3);
}

TEST_F(RequestTest, OtherRequestsAndRequestsOutOfOrderDoNothing) {
    const std::size_t windows = p.Windows().size();
    std::int16_t result = -1;
    // The sequence covers unknown numbers, then a free and a showing with no pair created, and a
    // free once more.
    for (std::int16_t r : {0, 4, -1, 3, 2, 3}) {
        p.Call([&] { result = SHOWABOUTTWK(r, 0, 1); });
        EXPECT_EQ(result, 0) << "request " << r;
        EXPECT_EQ(p.Windows().size(), windows) << "request " << r;
        EXPECT_EQ(Box(), nullptr);
    }
}

TEST_F(RequestTest, ASecondRequest1MakesANewPairAndLeavesTheFirst) {
    Request(p, 1);
    TForm3* first = Box();
    // Taken with the first pair already alive, so the count rises by two here and falls back to
    // this value when request 3 frees the newer pair.
    const std::size_t windows = p.Windows().size();
    Request(p, 1);
    EXPECT_NE(Box(), first);
    EXPECT_EQ(p.Windows().size(), windows + 2);
    Request(p, 3);
    EXPECT_EQ(p.Windows().size(), windows);  // the first pair stays, owned by the application
}

}  // namespace
