// The program block, the launch check and the splash.
#include <gtest/gtest.h>

#include "Homeu.h"
#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Readu.h"
#include "Splashu.h"
#include "Vcl.h"

#include "Aboutu.h"
#include "Copyu.h"

using namespace menutest;

namespace {

// False both when no window has this caption and when one exists but is hidden, so
// EXPECT_FALSE(Shown(...)) does not tell a hidden form from one never made.
bool Shown(const testkit::Program& p, const char* caption) {
    const auto w = p.FindWindow(caption);
    return w && w->visible;
}

// Compared with the logged box text as a whole, so a change to the program's message, even in
// spacing, has to be made here too.
constexpr char Refusal[] = "This module cannot be executed - Please run START.EXE";

// The name becomes part of the gtest name through the generator of the suite below, so it may hold
// only letters, digits and underscores and must be unique in the suite.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
};
// Names the case in the test list instead of its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }


class RefusedStart : public ::testing::TestWithParam<RefusedCase> {};

// Each case runs a whole program of its own: launch, look at the box while it is still open,
// confirm it, then check what the ended run left.
TEST_P(RefusedStart, ShowsTheRefusalBoxAndEndsWithNothingElse) {
    CdFixture cd;
    cd.StandardCd();
    // Stands before p so that it is already listening when Start shows the box, and is destroyed
    // after p.
    BoxLog boxes;
    testkit::Program p;
    p.Start(LevmenuMain, GetParam().args, cd.Env());

    // The box is the only window shown, and no form but the splash was made.
    const auto shown = p.VisibleWindows();
    // Fatal, because shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error");
    // Starts as true so that the check fails if the lambda does not run.
    bool mainMade = true;
    p.Call([&] { mainMade = Main != nullptr; });
    EXPECT_FALSE(mainMade);

    ConfirmBox(p);
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_EQ(p.ExitCode(), 0);
    // Read without Call, since the program has ended by now.
    EXPECT_EQ(Main, nullptr);
    // The log still holds the box after it was closed; a size of one also proves that confirming
    // it brought up no second one.
    const auto log = boxes.Boxes();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Error");
    EXPECT_EQ(log[0].text, Refusal);
    EXPECT_EQ(log[0].type, vcl::mtError);
}

// The first argument must begin with the four characters TwK7, case included. "TwK" is too short,
// "TwK8GBRE" differs in the fourth character, and a correct token in the second argument does not
// count.
INSTANTIATE_TEST_SUITE_P(
    LaunchCheck, RefusedStart,
    ::testing::Values(RefusedCase{"NoArgument", {}},
                      RefusedCase{"WrongCase", {"tWK7GBRE"}},
                      RefusedCase{"ThreeCharacters", {"TwK"}},
                      RefusedCase{"OtherToken", {"TwK8GBRE"}},
                      RefusedCase{"TokenInSecondWord", {"GBRE", "TwK7GBRE"}}),
    [](const auto& info) { return std::string(info.param.name); });

// cdDrive is the expected value of CdDrive: one letter, or empty when the first argument has fewer
// than eight characters.
struct AcceptedCase {
    const char* name;
    std::vector<std::string> args;
    const char* cdDrive;
};
// Names the case in the test list instead of its bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }


class AcceptedStart : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedStart, ShowsTheSplashAndTakesTheDriveFromCharacterEight) {
    CdFixture cd;
    cd.StandardCd();
    BoxLog boxes;
    testkit::Program p;
    p.Start(LevmenuMain, GetParam().args, cd.Env());
    // Neither a drive letter nor empty, so a value that was never fetched cannot match an expected
    // one.
    std::string drive = "?";
    p.Call([&] { drive = CdDrive.str(); });
    EXPECT_EQ(drive, GetParam().cdDrive);
    if (drive.empty()) {
        // Every path then begins with ":"; with the sound off the list file fails first.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The path is the empty drive followed by ":\INSTALL\LV1.TXT", which is why it starts with
        // the colon.
        EXPECT_EQ(boxes.Boxes()[0].text, "Cannot open file :\\INSTALL\\LV1.TXT.");
        // The failed list file does not end the program: once the box is closed, the splash must
        // still be visible below.
        ConfirmBox(p);
    } else {
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    const auto splash = p.FindWindow("Tarnwick");
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->visible);
}

// In "TwK7GBRE" character eight is E, and "TwK7GBREXYZ" gives the same E because the rest is
// ignored. "TwK7GBR" stops at seven and leaves the drive empty. "TwK7POLE" shows that characters
// five to seven do not affect acceptance.
INSTANTIATE_TEST_SUITE_P(
    LaunchCheck, AcceptedStart,
    ::testing::Values(AcceptedCase{"EightCharacters", {"TwK7GBRE"}, "E"},
                      AcceptedCase{"TokenAlone", {"TwK7"}, ""},
                      AcceptedCase{"SevenCharacters", {"TwK7GBR"}, ""},
                      AcceptedCase{"LongerArgument", {"TwK7GBREXYZ"}, "E"},
                      AcceptedCase{"SecondWord", {"TwK7GBRE", "FGH"}, "E"},
                      AcceptedCase{"OtherLanguageCode", {"TwK7POLE"}, "E"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Splash, LayoutAndTitle) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    p.Start(LevmenuMain, {"TwK7GBRE"}, cd.Env());
    const auto splash = p.FindWindow("Tarnwick");
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->client.Width(), 313);
    EXPECT_EQ(splash->client.Height(), 77);
    // Centred on the 800 x 600 screen.
    EXPECT_EQ(splash->rect.left, (800 - splash->rect.Width()) / 2);
    // Integer division drops an odd half pixel: a height of 77 would give 523 / 2 = 261.
    EXPECT_EQ(splash->rect.top, (600 - splash->rect.Height()) / 2);
    std::string title;
    bool isMain = false, noIcons = false;
    p.Call([&] {
        title = vcl::Application->Title();
        // The splash, not the menu, is the application's main form, as the VCL gives that role to
        // the first form created.
        isMain = vcl::Application->MainForm() == Splash;
        noIcons = Splash->BorderIcons() == 0;
    });
    EXPECT_EQ(title, "Gloomfall");
    EXPECT_TRUE(isMain);
    EXPECT_TRUE(noIcons);
    // The picture fills the client area.
    const gfx::Surface picture = ResourcePicture("splash.bmp");
    // The client rectangle is in screen coordinates, so it crops the screenshot directly.
    EXPECT_TRUE(SamePixels(Crop(p.Screenshot(), splash->client), picture));
}

TEST(Splash, ShowsFiveSecondsThenTheMenuModally) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    p.Start(LevmenuMain, {"TwK7GBRE"}, cd.Env());
    // One millisecond before the limit; together with Advance(1) this pins the change to exactly
    // 5000 ms.
    p.Advance(4999);
    EXPECT_TRUE(Shown(p, "Tarnwick"));
    EXPECT_FALSE(Shown(p, "Gloomfall by Tarnwick"));
    p.Advance(1);
    EXPECT_FALSE(Shown(p, "Tarnwick"));
    const auto main = p.FindWindow("Gloomfall by Tarnwick");
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->visible);
    EXPECT_TRUE(main->active);
    bool modal = false, timerOff = false;
    p.Call([&] {
        modal = Main->Modal();
        // Splash is only hidden, not destroyed, so its timer can still be read here.
        timerOff = !Splash->Timer1->Enabled();
    });
    EXPECT_TRUE(modal);
    EXPECT_TRUE(timerOff);
    // The timer fired once: nothing changes later.
    p.Advance(10000);
    EXPECT_TRUE(Shown(p, "Gloomfall by Tarnwick"));
    EXPECT_FALSE(p.Finished());
}

TEST(Splash, ActivatingItAgainDoesNotLengthenIt) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    p.Start(LevmenuMain, {"TwK7GBRE"}, cd.Env());
    p.Advance(3000);
    p.Call([] {
        // Takes the activation away first, so that the next call really activates the splash
        // again.
        win::SetActiveWindow(nullptr);
        win::SetActiveWindow(Splash->Handle());
    });
    const auto splash = p.FindWindow("Tarnwick");
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->active);
    // 3000 + 1999 = 4999 ms since the start. A timer restarted by the activation would keep the
    // splash up until 8000 ms.
    p.Advance(1999);
    EXPECT_TRUE(Shown(p, "Tarnwick"));
    p.Advance(1);
    EXPECT_FALSE(Shown(p, "Tarnwick"));
    EXPECT_TRUE(Shown(p, "Gloomfall by Tarnwick"));
}

TEST(Program, FormsAreCreatedInOrderAndOwnedByTheApplication) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    StartMenu(p, cd);
    std::vector<vcl::TForm*> forms;
    std::vector<vcl::TForm*> expected;
    p.Call([&] {
        // The application's component list holds what it owns, in order of creation; the cast
        // skips anything that is not a form.
        for (int i = 0; i < vcl::Application->ComponentCount(); ++i)
            if (auto* f = dynamic_cast<vcl::TForm*>(vcl::Application->Components(i))) forms.push_back(f);
        // The globals are read only after StartMenu, when the forms exist. A new form created in
        // the program block needs its place in this list.
        expected = {Splash, Main, Readform, HomeForm};
        expected.push_back(Form3);
        expected.push_back(CopyForm);
    });
    // Guards forms[i] below and also catches an extra form.
    ASSERT_EQ(forms.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(forms[i], expected[i]) << i;
}

// The test kit runs the block more than once in one process: a second run must not see what the
// first left in any unit. A refused launch makes no form but the splash, so every other global
// still holds its value from the start of the run when the refusal box shows.
TEST(Program, ASecondRunStartsFromTheLoadedValues) {
    CdFixture cd;
    cd.StandardCd();
    {
        // The inner block ends and destroys the first program before the second one is started.
        testkit::Program first;
        StartMenu(first, cd);
        // Whatever a run may leave behind: forms, copy state, hover and cell rectangles.
        first.Call([] {
            // Each value differs from the one expected in the second run, or a leftover would go
            // unnoticed. A new global needs a line both here and in the checks below.
            SoundOn = true;
            CurrentGame = 3;
            LevelDir = "E:\\LEVELS\\DOOM\\";
            LevelName = "ASHES";
            MenuHover = InfoItem;
            MenuSource[1] = MenuDest[1] = vcl::Rect(1, 2, 3, 4);
            ReadHover = 1;
            OkRect = vcl::Rect(0, 0, 46, 30);
            CopyError = true;
            CopyTarget = "C:\\GAMES\\ASHES.WAD";
            AboutHover = 4;
            FlagRect = vcl::Rect(0, 0, 44, 33);
            HomeRect = vcl::Rect(0, 0, 120, 40);
        });
        first.Key(win::VK_F4, win::ShiftAlt);
        ASSERT_TRUE(first.WaitFinished());
    }

    testkit::Program second;
    second.Start(LevmenuMain, {}, cd.Env());
    ASSERT_TRUE(Shown(second, "Error"));
    second.Call([] {
        EXPECT_NE(Splash, nullptr);
        EXPECT_EQ(Main, nullptr);
        EXPECT_EQ(Readform, nullptr);
        EXPECT_EQ(HomeForm, nullptr);
        EXPECT_EQ(Form3, nullptr);
        EXPECT_EQ(CopyForm, nullptr);
        EXPECT_EQ(CdDrive.str(), "");
        EXPECT_FALSE(SoundOn);
        EXPECT_EQ(CurrentGame, 0);
        EXPECT_EQ(LevelDir.str(), "");
        EXPECT_EQ(LevelName.str(), "");
        EXPECT_EQ(MenuHover, 0);
        EXPECT_TRUE(MenuSource[1] == vcl::TRect{} && MenuDest[1] == vcl::TRect{});
        EXPECT_EQ(ReadHover, 0);
        EXPECT_TRUE(OkRect == vcl::TRect{});
        EXPECT_FALSE(CopyError);
        EXPECT_EQ(CopyTarget.str(), "");
        EXPECT_EQ(AboutHover, 0);
        EXPECT_TRUE(FlagRect == vcl::TRect{});
        EXPECT_TRUE(HomeRect == vcl::TRect{});
    });
    ConfirmBox(second);
    ASSERT_TRUE(second.WaitFinished());
}

TEST(Program, ClosingTheMainWindowEndsTheProgram) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    StartMenu(p, cd);
    // Alt+F4 reaches the menu, the active window. Closing it has to end the run although the
    // hidden splash is the application's main form.
    p.Key(win::VK_F4, win::ShiftAlt);
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_EQ(p.ExitCode(), 0);
}

}  // namespace
