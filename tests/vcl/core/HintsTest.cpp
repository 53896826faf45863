// The application's current hint, tracked on idle, and the pop-up hint windows.
#include <gtest/gtest.h>

#include "ProbeForms.h"
#include "TestKit.h"

using namespace vcl;
using probe::At;
using probe::Log;

namespace {

// A window of another module: its client is not this module's.
class Foreign final : public win::WindowClient {
public:
    void HandleMessage(const win::Message&) override {}
};

// The fixture runs the probe program in the test kit with one form, while the test body steers the
// pointer from outside. Code that touches the program's objects goes through p.Call, and each
// change of the hint adds a line to the log.
class HintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe::Reset();
        p.Start([](int, char**) {
            return probe::Main([] {
                Application->CreateForm(Probe);
                Application->OnHint = [](TObject*) { probe::Note("hint '" + Application->Hint() + "'"); };
            });
        });
        // Creating the form has already logged a line, so the log is emptied before the test body
        // starts.
        p.Call([] { Log.clear(); });
    }
    // The hint is read in a separate call after the move, because it follows the pointer on idle.
    std::string HintAt(gfx::Point screen) {
        p.Move(screen);
        std::string h;
        p.Call([&] { h = Application->Hint(); });
        return h;
    }

    testkit::Program p;
};

// At adds (103, 71) to a client point. The point (100, 45) lies in both the box (10..110 by
// 10..70) and the panel (60..180 by 40..120), but above the inner box, which starts at y 50, so
// the panel on top decides. The caption point is a plain screen point, 11 rows above the client
// area.
TEST_F(HintsTest, TheHintIsThatOfTheControlUnderThePointerOrOfItsNearestEnclosingControl) {
    const struct {
        const char* where;
        gfx::Point at;
        const char* hint;
    } cases[] = {
        {"box", At(20, 20), "box hint"},
        {"inner paint box without a hint", At(80, 55), "panel hint"},
        {"panel", At(65, 45), "panel hint"},
        {"box beneath the panel", At(100, 45), "panel hint"},
        {"form background", At(250, 20), ""},
        {"caption bar", {150, 60}, ""},
        {"desktop", {700, 500}, ""},
        {"box again", At(15, 65), "box hint"},
    };
    for (const auto& c : cases) EXPECT_EQ(HintAt(c.at), c.hint) << c.where;
}

TEST_F(HintsTest, TheEventFiresOnlyWhenTheHintChanges) {
    // Six moves make three events: two points share the box hint, the inner box and the panel
    // share the next, and the background and the desktop are both empty.
    for (gfx::Point at : {At(20, 20), At(30, 30), At(80, 55), At(65, 45), At(250, 20), gfx::Point{700, 500}})
        p.Move(at);
    std::vector<std::string> events;
    // The form's handlers write to the same log, so the hint lines are picked out by their prefix.
    for (const auto& line : Log)
        if (line.rfind("hint ", 0) == 0) events.push_back(line);
    EXPECT_EQ(events, (std::vector<std::string>{"hint 'box hint'", "hint 'panel hint'", "hint ''"}));
}

TEST_F(HintsTest, OverAnotherModulesWindowTheHintIsEmpty) {
    // The window is given a pointer to this client, so the client has to outlive it.
    static Foreign foreign;
    win::Window* other = nullptr;
    p.Call([&] {
        // The window covers 100..200 by 60..140 on the screen. At(20, 20) is (123, 91), inside it;
        // At(150, 100) is (253, 171), outside it and over the panel.
        other = win::CreateWindow(&foreign, {}, {100, 60, 200, 140}, "Other");
        win::ShowWindow(other, true);
    });
    EXPECT_EQ(HintAt(At(20, 20)), "");  // the box lies under the other window
    EXPECT_EQ(HintAt(At(150, 100)), "panel hint");
    p.Call([&] { win::ShowWindow(other, false); });
    EXPECT_EQ(HintAt(At(21, 20)), "box hint");
    p.Call([&] { win::DestroyWindow(other); });
}

TEST_F(HintsTest, ADisabledWindowShowsNoHints) {
    // Behind a modal window the program's other windows take no input, and show no hints either.
    EXPECT_EQ(HintAt(At(20, 20)), "box hint");
    p.Call([] { win::EnableWindow(Probe->Handle(), false); });
    // One pixel beside the last point, so that the pointer really moves.
    EXPECT_EQ(HintAt(At(21, 20)), "");
    p.Call([] { win::EnableWindow(Probe->Handle(), true); });
    EXPECT_EQ(HintAt(At(20, 20)), "box hint");
}

TEST_F(HintsTest, APopUpHintShowsAfterThePauseAtRestAndGoesOnAMove) {
    p.Call([] {
        // The pop-up needs both switches, the application's and the control's; the panel's is left
        // alone for the last check.
        Application->SetShowHint(true);
        Probe->Box->SetShowHint(true);
    });
    p.Move(At(20, 20));
    // The pause is 800 ms: nothing at 799, the window one millisecond later.
    p.Advance(799);
    EXPECT_FALSE(p.FindWindow("box hint"));
    p.Advance(1);
    auto hint = p.FindWindow("box hint");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->visible);
    EXPECT_EQ(p.ActiveWindow()->caption, "Probe");  // it takes no activation
    EXPECT_EQ(hint->rect.left, At(20, 20).x);
    EXPECT_EQ(hint->rect.top, At(20, 20).y + 20);
    EXPECT_EQ(p.PixelAt(hint->rect.left + 1, hint->rect.bottom - 2), gfx::Rgb(255, 255, 225));
    p.Move(At(22, 20));
    // The move hides the pop-up but does not destroy it: it is still found by its caption.
    EXPECT_FALSE(p.FindWindow("box hint")->visible);
    // A control without ShowHint pops nothing up.
    p.Move(At(65, 45));
    p.Advance(2000);
    EXPECT_FALSE(p.FindWindow("panel hint"));
}

}  // namespace
