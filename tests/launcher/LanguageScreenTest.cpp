// The language screen: the prompts that follow the hints, the launch, the quit timer, closing.
#include "Settings.h"
#include "StartFixture.h"
#include "Startu.h"
#include "Unit2.h"

using namespace starttest;

namespace {

// Entry 0 is a filler, so that a language number from 1 to 4 indexes this table, kLangCode and
// kFlag alike. The byte FC is the u with umlaut of Windows-1252.
const char* const kPrompt[] = {"", "Klik her for danske tekster", "Click here for english texts",
                               "Hier klicken f\xFC" "r deutsche Texte", "Kliknij jesli chcesz polski tekst"};
// These codes appear both in the name of the started program and in its parameters.
const char* const kLangCode[] = {"", "DEN", "GBR", "GER", "POL"};

// A copy of a label's state, taken in one call on the program's thread, so that the checks can run
// afterwards without touching the control.
struct LabelState {
    bool visible = false;
    std::string caption;
    int left = 0, top = 0, width = 0;
};

class LanguageScreenTest : public StartTest {
protected:
    LabelState Label(int n) {
        LabelState s;
        Call([&] {
            vcl::TLabel* l = n == 1 ? Form1->Label1 : Form1->Label2;
            s = {l->Visible(), l->Caption(), l->Left(), l->Top(), l->Width()};
        });
        return s;
    }
    void MoveTo(gfx::Point client) { p.Move(OnScreen(client.x, client.y)); }
};

TEST_F(LanguageScreenTest, EachFlagShowsItsPromptCentredUnderTheFlags) {
    StartToLanguageScreen();
    for (int lang = 1; lang <= 4; ++lang) {
        MoveTo(kFlag[lang]);
        const LabelState s = Label(1);
        EXPECT_TRUE(s.visible) << lang;
        EXPECT_EQ(s.caption, kPrompt[lang]);
        EXPECT_EQ(s.top, 272);
        EXPECT_GT(s.width, 0);
        // 638 is the form's outer width; the client area is only 632 wide, so centring on that
        // would put the label 3 pixels further left.
        EXPECT_EQ(s.left, vcl::Round((638 - s.width) / 2.0)) << lang;
        EXPECT_FALSE(Label(2).visible);
    }
}

TEST_F(LanguageScreenTest, ThePromptIsCentredOnTheOuterWidthWithHalvesToEven) {
    StartToLanguageScreen();
    MoveTo(kFlag[2]);
    // The width is measured, not assumed, so that the differences below alone decide the label's
    // place, whatever the font gives.
    const int labelWidth = Label(1).width;
    struct Case {
        int difference, left;
    };
    // Half of 434 is exactly 217. The halves 216.5 and 217.5 go to the even neighbours 216 and
    // 218; rounding up would give 217 for the first, cutting off 217 for the second.
    for (const Case c : {Case{434, 217}, Case{433, 216}, Case{435, 218}}) {
        Call([&] {
            Form1->SetWidth(labelWidth + c.difference);
            // Called directly, so that the prompt is placed anew for the changed width while the
            // pointer stays on the flag.
            Form1->ApplicationHint(nullptr);
        });
        EXPECT_EQ(Label(1).left, c.left) << "difference " << c.difference;
    }
}

TEST_F(LanguageScreenTest, TheStripShowsTheInformationTextAboveIt) {
    StartToLanguageScreen();
    MoveTo(kStrip);
    const LabelState s = Label(2);
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.caption, "Click here for information about Tarnwick");
    EXPECT_EQ(s.top, 314);
    EXPECT_EQ(s.left, vcl::Round((638 - s.width) / 2.0));
    EXPECT_FALSE(Label(1).visible);
}

TEST_F(LanguageScreenTest, AJumpBetweenFlagAndStripKeepsBothLabelsAndTheBackgroundHidesThem) {
    StartToLanguageScreen();
    MoveTo(kFlag[3]);
    MoveTo(kStrip);
    // Showing one label does not hide the other. That takes a move to a place without a hint, such
    // as the background.
    EXPECT_TRUE(Label(1).visible);
    EXPECT_TRUE(Label(2).visible);
    MoveTo(kBackground);
    EXPECT_FALSE(Label(1).visible);
    EXPECT_FALSE(Label(2).visible);
    // The other way round; a label is no hint of its own, so crossing it hides both too.
    MoveTo(kStrip);
    MoveTo(kFlag[1]);
    EXPECT_TRUE(Label(1).visible);
    EXPECT_TRUE(Label(2).visible);
    MoveTo({kFlag[1].x, 280});
    EXPECT_FALSE(Label(1).visible);
    EXPECT_FALSE(Label(2).visible);
}

TEST_F(LanguageScreenTest, FromFlagToFlagThePromptIsReplacedAndCentredAnew) {
    StartToLanguageScreen();
    MoveTo(kFlag[1]);
    const LabelState first = Label(1);
    MoveTo(kFlag[3]);
    const LabelState second = Label(1);
    EXPECT_EQ(second.caption, kPrompt[3]);
    // With equal widths a label left at its old place would pass the next check too.
    EXPECT_NE(second.width, first.width);
    EXPECT_EQ(second.left, vcl::Round((638 - second.width) / 2.0));
    EXPECT_EQ(second.top, 272);
}

TEST_F(LanguageScreenTest, TheBritishFlagStartsTheEnglishEditionFromTheCd) {
    StartToLanguageScreen();
    p.Click(OnScreen(kFlag[2].x, kFlag[2].y));
    const auto requests = p.ShellRequests();
    // Stops the test here unless there is exactly one request, since the lines below read entry 0.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, "D:\\INSTALL\\TWKGBR.EXE");
    EXPECT_EQ(requests[0].params, std::string(settings::LaunchToken) + "GBR" + "D");
    // Language code and drive letter take 3 + 1 characters, which leaves four for the token.
    EXPECT_EQ(requests[0].params.size(), 8u);
    EXPECT_EQ(requests[0].dir, "D:\\INSTALL\\");
    EXPECT_EQ(requests[0].showCmd, 5);
    EXPECT_EQ(requests[0].operation, "");
    win::Window* splashWindow = nullptr;
    // The handle is fetched on the program's thread; only the pointer is compared here.
    Call([&] { splashWindow = Form2->Handle(); });
    EXPECT_EQ(requests[0].owner, splashWindow);  // the main form's window

    // The screen is hidden; the splash with "Loading program..." is what is left.
    EXPECT_FALSE(LanguageScreen()->visible);
    EXPECT_TRUE(Splash()->visible);
    // One launch a run: a second click lands on nothing of START's.
    p.Advance(600);
    // 600 ms after the first click START is still running, as its quit timer needs 5000, so the
    // second click does meet a live program.
    p.Click(OnScreen(kFlag[2].x, kFlag[2].y));
    EXPECT_EQ(p.ShellRequests().size(), 1u);
}

TEST_F(LanguageScreenTest, TheQuitTimerFreesTheAboutFormsAndEndsStart5sAfterTheClick) {
    StartToLanguageScreen();
    p.Click(OnScreen(kFlag[4].x, kFlag[4].y));
    // One millisecond short of the limit, so that this and the next step pin the timer to exactly
    // 5000 ms.
    p.Advance(4999);
    EXPECT_FALSE(p.Finished());
    // The box was never opened here: its form exists hidden and is found by its client size, which
    // lets the check after the end show that it was freed.
    EXPECT_TRUE(AboutBox());
    p.Advance(1);
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_EQ(p.ExitCode(), 0);
    EXPECT_FALSE(AboutBox());  // request 3 freed them; START's end alone would not
    EXPECT_FALSE(ProductPanel());
}

TEST_F(LanguageScreenTest, ClosingTheScreenWithoutChoosingEndsStartAndLaunchesNothing) {
    StartToLanguageScreen();
    // Alt+F4 closes the screen with no flag chosen. The clock is not advanced afterwards, so the
    // end does not wait for the 5 s of a launch.
    p.Key(win::VK_F4, win::ShiftAlt);
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_TRUE(p.ShellRequests().empty());
    EXPECT_FALSE(AboutBox());
}

// The parameter is a language number and the letter of the CD drive.
class LaunchTest : public StartTest, public ::testing::WithParamInterface<std::pair<int, char>> {};

TEST_P(LaunchTest, TheFlagsLanguageAndTheCdDriveMakeTheLaunch) {
    const auto [lang, drive] = GetParam();
    StartToLanguageScreen(drive);
    p.Click(OnScreen(kFlag[lang].x, kFlag[lang].y));
    const auto requests = p.ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string d(1, drive);
    // For language 3 on drive E this is E:\INSTALL\TWKGER.EXE, and the parameters end in GERE.
    EXPECT_EQ(requests[0].file, d + ":\\INSTALL\\TWK" + kLangCode[lang] + ".EXE");
    EXPECT_EQ(requests[0].params, std::string(settings::LaunchToken) + kLangCode[lang] + d);
    EXPECT_EQ(requests[0].dir, d + ":\\INSTALL\\");
}

// Each language comes once, each with a different drive, so a fixed letter or a mixed-up flag
// would fail at least one case.
INSTANTIATE_TEST_SUITE_P(Flags, LaunchTest,
                         ::testing::Values(std::pair{1, 'D'}, std::pair{2, 'F'}, std::pair{3, 'E'}, std::pair{4, 'Z'}));

}  // namespace
