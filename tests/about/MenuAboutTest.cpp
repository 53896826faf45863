// The about box as the level menu builds it: placed under the main window, the menu's click
// sound, the menu's home-page form, and no catcher picture of its own.
#include <gtest/gtest.h>

#include "AboutTexts.h"
#include "Aboutu.h"
#include "Homeu.h"
#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"

using namespace menutest;

namespace {

// Each test calls Start first, which launches the menu and fetches the box; until then box is
// null. State of the program is read inside p.Call, and the box is opened by a posted job.
class MenuAboutTest : public ::testing::Test {
protected:
    // The CD has to be laid out before Start, which hands its environment to the program.
    void SetUp() override { cd.StandardCd(); }
    void Start(int screenWidth = 800) {
        testkit::Launch l;
        l.args = {"TwK7GBRE"};
        l.env = cd.Env();
        l.screenWidth = screenWidth;
        p.Start(LevmenuMain, l);
        p.Advance(5000);
        p.Call([&] { box = Form3; });
        ASSERT_NE(box, nullptr);
    }
    // Posted, not called: ShowModal returns only when the box closes, so a test waiting for it
    // could never click anything.
    void ShowBox() { PostToProgram(p, [] { Form3->ShowModal(); }); }
    bool BoxShowing() {
        bool v = false;
        p.Call([&] { v = box->Visible(); });
        return v;
    }
    int Hover() {
        // -1 cannot be mistaken for 0, which means that no button is highlighted.
        int h = -1;
        p.Call([&] { h = AboutHover; });
        return h;
    }
    void Release(vcl::TControl* c) {
        // The pause keeps two clicks at one spot from making a double-click.
        p.Advance(600);
        p.Click(CentreOf(p, c));
    }

    // Declared before p, so it is destroyed after the program that uses it.
    CdFixture cd;
    testkit::Program p;
    TForm3* box = nullptr;
};

TEST_F(MenuAboutTest, TheBoxSitsFiftyPixelsAboveTheMainWindowButNotAboveTheScreen) {
    Start();
    struct Case {
        int mainTop, boxTop;
    };
    // The expected top is max(0, mainTop - 50): 90 gives 40 and 30 is held at 0, while 50 and 51
    // test the edge with 0 and 1.
    for (const Case c : {Case{30, 0}, Case{90, 40}, Case{50, 0}, Case{51, 1}}) {
        int top = -1;
        p.Call([&] {
            Main->SetTop(c.mainTop);
            // The place is worked out in FormCreate, so it is run again after each move of the
            // main window.
            box->FormCreate(nullptr);
            top = box->Top();
        });
        EXPECT_EQ(top, c.boxTop) << "main window at " << c.mainTop;
    }
}

TEST_F(MenuAboutTest, TheBoxIsCentredHorizontallyWithHalvesToEven) {
    // (639 - 430) / 2 = 104.5 goes to 104 and (641 - 430) / 2 = 105.5 goes to 106. Rounding halves
    // up would fail the first case and cutting them off the second, so both are needed.
    struct Case {
        int screenWidth, left;
    };
    // Outer width 430: differences of 209 and 211.
    for (const Case c : {Case{639, 104}, Case{641, 106}}) {
        // The screen width is set at launch, so each case runs a program of its own and the
        // fixture's p stays unstarted.
        testkit::Program run;
        testkit::Launch l;
        l.args = {"TwK7GBRE"};
        l.env = cd.Env();
        l.screenWidth = c.screenWidth;
        run.Start(LevmenuMain, l);
        int left = -1, width = 0, mainTop = 0, top = 0;
        run.Call([&] {
            left = Form3->Left();
            width = Form3->Width();
            mainTop = Main->Top();
            top = Form3->Top();
        });
        // The expected left edges hold only for this width.
        EXPECT_EQ(width, 430);
        EXPECT_EQ(left, c.left) << "screen " << c.screenWidth;
        EXPECT_EQ(top, std::max(0, mainTop - 50));
    }
}

TEST_F(MenuAboutTest, ShowingKeepsThePlaceMadeAtCreation) {
    Start();
    int left = 0, top = 0;
    p.Call([&] {
        left = box->Left();
        top = box->Top();
    });
    ShowBox();
    ASSERT_TRUE(BoxShowing());
    const auto active = p.ActiveWindow();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->rect.left, left);
    EXPECT_EQ(active->rect.top, top);
    EXPECT_EQ(active->caption, "Tarnwick");
    Release(box->OkBox);
    EXPECT_FALSE(BoxShowing());
}

TEST_F(MenuAboutTest, TheLinesAreTheLibrarysInEveryLanguage) {
    Start();
    ShowBox();
    auto captions = [&] {
        abouttest::LineSet out;
        p.Call([&] {
            for (int n = 1; n <= 10; ++n) out[n - 1] = box->Line(n)->Caption();
        });
        return out;
    };
    // Has to come before the first flag click, which replaces the layout captions.
    EXPECT_EQ(captions(), abouttest::kLayoutLines);
    vcl::TPaintBox* flags[] = {box->DenBox, box->GbrBox, box->GerBox, box->PolBox};
    for (int lang = 1; lang <= 4; ++lang) {
        Release(flags[lang - 1]);
        EXPECT_EQ(captions(), abouttest::kLanguageLines[lang - 1]) << "language " << lang;
    }
    Release(box->OkBox);
}

TEST_F(MenuAboutTest, APressPlaysTheMenusClickSoundWhenItsSwitchIsOn) {
    cd.AddClickSound();
    cd.SetWaveAudio("mciwave.drv");
    Start();
    ShowBox();
    // Drops whatever was played up to now, so that only the press on the flag is recorded.
    p.ClearRecords();
    Release(box->DenBox);
    EXPECT_EQ(p.Plays(), std::vector<std::string>{"E:\\INSTALL\\UP.WAV"});
    p.Call([] { SoundOn = false; });
    p.ClearRecords();
    Release(box->GbrBox);
    EXPECT_TRUE(p.Plays().empty());
    Release(box->OkBox);
}

TEST_F(MenuAboutTest, APressWithoutAnOpenPlayerShowsTheErrorAndTheReleaseStillActs) {
    Start();  // the sound is off, so the player was never opened
    ShowBox();
    p.Call([] { SoundOn = true; });
    BoxLog log;
    p.Move(CentreOf(p, box->GerBox));
    p.Press();
    const auto boxes = log.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No MCI device open.");
    // The error box has to be closed before the button is released, so that the release reaches
    // the flag.
    ConfirmBox(p);
    p.Release();
    std::string line1;
    p.Call([&] { line1 = box->Label1->Caption(); });
    EXPECT_EQ(line1, abouttest::kLanguageLines[2][0]);
    // Switched off again, or the press on OK would bring up the same error.
    p.Call([] { SoundOn = false; });
    Release(box->OkBox);
}

TEST_F(MenuAboutTest, TheHomeButtonOpensTheMenusHomePageForm) {
    Start();
    ShowBox();
    Release(box->HomeBox);
    bool homeShowing = false;
    p.Call([&] { homeShowing = HomeForm->Visible() && HomeForm->Modal(); });
    EXPECT_TRUE(homeShowing);
    const auto active = p.ActiveWindow();
    ASSERT_TRUE(active);
    // The client size is that of the menu's own home-page form.
    EXPECT_EQ(active->client.Width(), 312);
    EXPECT_EQ(active->client.Height(), 271);
    p.Click(CentreOf(p, HomeForm->BitBtn1));
    p.Call([&] { homeShowing = HomeForm->Visible(); });
    EXPECT_FALSE(homeShowing);
    EXPECT_TRUE(BoxShowing());
    Release(box->OkBox);
}

TEST_F(MenuAboutTest, WithoutACatcherTheOpenAreaLeavesAButtonHighlighted) {
    Start();
    ShowBox();
    p.Move(CentreOf(p, box->HomeBox));
    EXPECT_EQ(Hover(), 6);
    p.Move(ScreenPoint(p, box, 20, 280));  // the open area of the box
    // Nothing in the open area takes the move here, so the home button, number 6, stays
    // highlighted.
    EXPECT_EQ(Hover(), 6);
    // The bar picture restores it.
    p.Move(ScreenPoint(p, box->ImageStart, 300, 16));
    EXPECT_EQ(Hover(), 0);
    Release(box->OkBox);
}

}  // namespace
