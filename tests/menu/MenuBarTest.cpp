// The picture menu bar: hover, press and release of ABOUT, INFO and EXIT, checked on pixels.
#include <gtest/gtest.h>

#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Readu.h"
#include "Vcl.h"

#include "Aboutu.h"

using namespace menutest;

namespace {

class MenuBar : public ::testing::Test {
protected:
    void SetUp() override {
        cd.StandardCd();
        StartMenu(p, cd);
        up = ResourcePicture("menu_up.bmp");
        hg = ResourcePicture("menu_hg.bmp");
        dn = ResourcePicture("menu_dn.bmp");
    }
    vcl::TPaintBox* Box(int tag) {
        vcl::TPaintBox* box = nullptr;
        p.Call([&] { box = Main->MenuBox(tag); });
        return box;
    }
    // Which strip the item shows on the screen: 'u', 'h', 'd', or '?' for none of them.
    char Look(int tag) {
        const gfx::Rect r = ScreenRect(p, Box(tag));
        const gfx::Surface shown = Crop(p.Screenshot(), r);
        const gfx::Rect src = MenuSource[tag];
        if (SamePixels(shown, Crop(up, src))) return 'u';
        if (SamePixels(shown, Crop(hg, src))) return 'h';
        if (SamePixels(shown, Crop(dn, src))) return 'd';
        return '?';
    }
    int Hover() {
        int h = -1;
        p.Call([&] { h = MenuHover; });
        return h;
    }
    CdFixture cd;
    testkit::Program p;
    gfx::Surface up, hg, dn;
};

TEST_F(MenuBar, RectanglesAndNormalLooks) {
    EXPECT_EQ(MenuSource[2], vcl::Rect(83, 1, 184, 29));
    EXPECT_EQ(MenuSource[3], vcl::Rect(185, 1, 256, 29));
    EXPECT_EQ(MenuSource[4], vcl::Rect(257, 1, 326, 29));
    EXPECT_EQ(MenuDest[2], vcl::Rect(0, 0, 101, 28));
    EXPECT_EQ(MenuDest[3], vcl::Rect(0, 0, 71, 28));
    EXPECT_EQ(MenuDest[4], vcl::Rect(0, 0, 69, 28));
    for (int tag : {2, 3, 4}) EXPECT_EQ(Look(tag), 'u') << tag;
    EXPECT_EQ(Hover(), 0);
}

TEST_F(MenuBar, HoverLightsOneItemAtATime) {
    p.Move(CentreOf(p, Box(2)));
    EXPECT_EQ(Look(2), 'h');
    EXPECT_EQ(Hover(), 2);
    // Straight onto the next item: the first goes back in the same move.
    const gfx::Rect about = ScreenRect(p, Box(2));
    p.Move(about.right + 1, about.top + 10);
    EXPECT_EQ(Look(2), 'u');
    EXPECT_EQ(Look(3), 'h');
    EXPECT_EQ(Hover(), 3);
    // The bar outside the items leaves the lit one lit.
    const gfx::Rect exit = ScreenRect(p, Box(4));
    p.Move(CentreOf(p, Box(4)));
    p.Move(exit.right + 2, exit.top + 5);
    EXPECT_EQ(Look(4), 'h');
    EXPECT_EQ(Hover(), 4);
    // The hint line puts it back.
    p.Move(CentreOf(p, Main->HintLabel));
    EXPECT_EQ(Look(4), 'u');
    EXPECT_EQ(Hover(), 0);
    // So does the background picture.
    p.Move(CentreOf(p, Box(3)));
    p.Move(ScreenPoint(p, Main->Image2, kBesideTheBar.x, kBesideTheBar.y));
    EXPECT_EQ(Look(3), 'u');
    EXPECT_EQ(Hover(), 0);
}

TEST_F(MenuBar, PressShowsThePushedLookWithoutTouchingHover) {
    p.Move(CentreOf(p, Box(3)));
    p.Press(win::MouseButton::Right);
    EXPECT_EQ(Look(3), 'd');
    EXPECT_EQ(Hover(), 3);
    EXPECT_TRUE(p.Plays().empty());  // the sound is off
    p.Release(win::MouseButton::Right);
    // INFO opens the read-me form after drawing the normal look.
    const auto info = p.FindWindow("Info");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->visible);
    EXPECT_EQ(Look(3), 'u');
    bool readModal = false;
    p.Call([&] { readModal = Readform->Modal(); });
    EXPECT_TRUE(readModal);
    // Close it with its OK button; the item stays in its normal look and is not lit again while
    // MenuHover still holds its Tag.
    p.Click(CentreOf(p, Readform->OkBox));
    EXPECT_FALSE(p.FindWindow("Info")->visible);
    EXPECT_EQ(Hover(), 3);
    p.Move(CentreOf(p, Box(3)));
    EXPECT_EQ(Look(3), 'u');
    p.Move(CentreOf(p, Box(2)));
    EXPECT_EQ(Look(2), 'h');
}

TEST_F(MenuBar, AboutOpensTheAboutBoxModally) {
    p.Move(CentreOf(p, Box(2)));
    p.Click(CentreOf(p, Box(2)));
    bool shown = false;
    p.Call([&] { shown = Form3->Visible() && Form3->Modal(); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Look(2), 'u');
    EXPECT_EQ(Hover(), 2);
}

// Another program's window over the bar: it paints itself grey and goes away in one of three
// ways; what it uncovered of the main window is painted again, so the lit item shows its normal
// look, while MenuHover keeps its Tag.
class Cover final : public win::WindowClient {
public:
    void HandleMessage(const win::Message& m) override {
        if (m.kind == win::MessageKind::Paint)
            win::ClientSurface(m.window).FillRect(m.paintRect, gfx::Rgb(0x40, 0x40, 0x40), m.paintRect);
    }
};

TEST_F(MenuBar, CoveringAndUncoveringShowsTheNormalLookAndKeepsHover) {
    enum class Away { Hide, Move, Destroy };
    for (Away away : {Away::Hide, Away::Move, Away::Destroy}) {
        SCOPED_TRACE(static_cast<int>(away));
        p.Move(ScreenPoint(p, Main->Image2, kBesideTheBar.x, kBesideTheBar.y));
        p.Move(CentreOf(p, Box(2)));
        ASSERT_EQ(Look(2), 'h');
        Cover cover;
        win::Window* w = nullptr;
        const gfx::Rect bar = ScreenRect(p, Main->Panel1);
        p.Call([&] {
            w = win::CreateWindow(&cover, {win::BorderKind::None, false}, bar, "Cover");
            win::ShowWindow(w, true);
        });
        EXPECT_EQ(Look(2), '?');
        p.Call([&] {
            if (away == Away::Hide) win::ShowWindow(w, false);
            if (away == Away::Move) win::SetBounds(w, bar.Offset(0, -200));
            if (away == Away::Destroy) win::DestroyWindow(w);
        });
        for (int tag : {2, 3, 4}) EXPECT_EQ(Look(tag), 'u') << tag;
        EXPECT_EQ(Hover(), 2);
        p.Call([&] {
            if (away != Away::Destroy) win::DestroyWindow(w);
        });
    }
}

TEST_F(MenuBar, OnlyWhatWasUncoveredIsPaintedAgain) {
    p.Move(CentreOf(p, Box(2)));
    ASSERT_EQ(Look(2), 'h');
    // A window over EXIT alone: the lit ABOUT item was never covered and stays lit.
    Cover cover;
    const gfx::Rect exit = ScreenRect(p, Box(4));
    p.Call([&] {
        win::Window* w = win::CreateWindow(&cover, {win::BorderKind::None, false}, exit, "Cover");
        win::ShowWindow(w, true);
        win::DestroyWindow(w);
    });
    EXPECT_EQ(Look(2), 'h');
    EXPECT_EQ(Look(4), 'u');
}

TEST_F(MenuBar, LeftPressOnExitReleasedElsewhereEndsTheProgram) {
    p.Move(CentreOf(p, Box(4)));
    p.Press();
    EXPECT_EQ(Look(4), 'd');
    // The pressed item keeps the mouse: the other items and the background do not react.
    p.Move(CentreOf(p, Box(2)));
    EXPECT_EQ(Look(2), 'u');
    EXPECT_EQ(Hover(), 4);
    p.Move(ScreenPoint(p, Main->Image2, kUnderTheTitle.x, kUnderTheTitle.y));
    EXPECT_EQ(Hover(), 4);
    p.Release();
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_EQ(p.ExitCode(), 0);
}

TEST_F(MenuBar, RightClickOnExitEndsTheProgram) {
    p.Click(CentreOf(p, Box(4)), win::MouseButton::Right);
    ASSERT_TRUE(p.WaitFinished());
}

TEST_F(MenuBar, HelpItemLiesOutsideTheBar) {
    const gfx::Rect help = ScreenRect(p, Box(1));
    const gfx::Rect bar = ScreenRect(p, Main->Panel1);
    EXPECT_LE(help.right, bar.left);
    std::string hint;
    p.Call([&] { hint = Main->HelpBox->Hint(); });
    EXPECT_EQ(hint, "HELP");
}

TEST(MenuBarSound, PressPlaysTheClickWhenSoundIsOn) {
    CdFixture cd;
    cd.StandardCd();
    cd.AddClickSound();
    cd.SetWaveAudio("mciwave.drv");
    testkit::Program p;
    StartMenu(p, cd);
    p.Move(CentreOf(p, Main->AboutBox));
    p.Press();
    EXPECT_EQ(p.Plays(), std::vector<std::string>{"E:\\INSTALL\\UP.WAV"});
}

}  // namespace
