// The read-me form: its text, its picture OK button's looks and the memo's typing.
#include <gtest/gtest.h>

#include <filesystem>

#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Readu.h"
#include "Settings.h"
#include "Vcl.h"

using namespace menutest;

namespace {

// Starts a fresh menu for each test and works the read-me form with the mouse. Looks are judged by
// pixels, while the hover state is read from the program's own variable.
class ReadForm : public ::testing::Test {
protected:
    void SetUp() override {
        cd.StandardCd();
        StartMenu(p, cd);
        // Cut to 46 x 30, the size of OkRect, so that each picture can be compared with the
        // button's area on the screen.
        up = Crop(ResourcePicture("ok_up.bmp"), {0, 0, 46, 30});
        hg = Crop(ResourcePicture("ok_hg.bmp"), {0, 0, 46, 30});
        dn = Crop(ResourcePicture("ok_dn.bmp"), {0, 0, 46, 30});
    }
    // Goes through the menu's INFO item as a user would, so the menu must be the active window
    // when this is called.
    void Open() {
        p.Click(CentreOf(p, Main->InfoBox));
        p.Advance(600);
        ASSERT_TRUE(Shown());
    }
    // A window that is not found and one that is merely hidden both count as not shown.
    bool Shown() {
        const auto w = p.FindWindow("Info");
        return w && w->visible;
    }
    // '?' means that the button's area matches none of the three pictures, for example when
    // something covers part of it.
    char Look() {
        const gfx::Surface shown = Crop(p.Screenshot(), ScreenRect(p, Readform->OkBox));
        if (SamePixels(shown, up)) return 'u';
        if (SamePixels(shown, hg)) return 'h';
        if (SamePixels(shown, dn)) return 'd';
        return '?';
    }
    int Hover() {
        int h = -1;
        p.Call([&] { h = ReadHover; });
        return h;
    }
    // A point 19 pixels above the lower edge of the 277-pixel client area, clear of the memo and
    // the button, so that the form itself gets the mouse move.
    gfx::Point Background() { return p.FindWindow("Info")->ClientPoint(100, 258); }
    CdFixture cd;
    testkit::Program p;
    gfx::Surface up, hg, dn;
};

TEST_F(ReadForm, HoldsTheReadMeTextWithTheSharedSettings) {
    Open();
    std::vector<std::string> lines;
    // The lines are copied out inside the call, so the checks below work on plain strings and not
    // on the live memo.
    p.Call([&] {
        for (int i = 0; i < Readform->Memo1->Lines()->Count(); ++i) lines.push_back(Readform->Memo1->Lines()->Get(i));
    });
    // The count includes the empty last line checked below. It also has to hold before lines[0] to
    // lines[3] are read.
    ASSERT_EQ(lines.size(), 75u);
    EXPECT_EQ(lines[0], std::string(70, '-'));
    EXPECT_EQ(lines[1], "Welcome to Gloomfall from TARNWICK.");
    EXPECT_EQ(lines[2], "Please read ALL of this text !!!!");
    EXPECT_EQ(lines[3], std::string(70, '-'));
    EXPECT_EQ(lines.back(), "");
    auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
    EXPECT_TRUE(has("Select RUN and type D:\\START.EXE - If your CD-ROM drive"));
    EXPECT_TRUE(has("        \\LEVELS"));
    EXPECT_TRUE(has(std::string("        ") + settings::ContactMail));
    EXPECT_TRUE(has(std::string("        http://") + settings::HomePageHost));
    EXPECT_TRUE(has("Have fun with the CD."));
    EXPECT_TRUE(has("DISCLAIMER :"));
    // Two dashes longer than the rules around the welcome lines, so those cannot satisfy this
    // check.
    EXPECT_TRUE(has(std::string(72, '-')));
    EXPECT_TRUE(has("Thank for your support."));
    const auto info = p.FindWindow("Info");
    EXPECT_EQ(info->client.Width(), 427);
    EXPECT_EQ(info->client.Height(), 277);
}

TEST_F(ReadForm, OkButtonLooks) {
    Open();
    EXPECT_EQ(Look(), 'u');
    EXPECT_EQ(Hover(), 0);
    p.Move(CentreOf(p, Readform->OkBox));
    EXPECT_EQ(Look(), 'h');
    EXPECT_EQ(Hover(), 1);
    // Leaving over the memo or the button's frame keeps the hover look.
    p.Move(CentreOf(p, Readform->Memo1));
    EXPECT_EQ(Look(), 'h');
    p.Move(ScreenPoint(p, Readform->Panel1, 0, 0));
    EXPECT_EQ(Look(), 'h');
    // The form's own background brings the normal look back, once.
    p.Move(Background());
    EXPECT_EQ(Look(), 'u');
    EXPECT_EQ(Hover(), 0);
    // A press draws the pushed look; the release anywhere closes the form.
    p.Move(CentreOf(p, Readform->OkBox));
    p.Press();
    EXPECT_EQ(Look(), 'd');
    // The pushed look is only drawn: ReadHover keeps the value that the move set.
    EXPECT_EQ(Hover(), 1);
    p.Move(CentreOf(p, Readform->Memo1));
    p.Release();
    EXPECT_FALSE(Shown());
    // With the modal form gone, the menu window must be the active one again.
    const auto active = p.ActiveWindow();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->caption, "Gloomfall by Tarnwick");
}

// The first showing is closed while the button is lit and ReadHover is 1. The second must
// therefore reset both the picture and the variable, or the button would open lit. The right
// button is used to show that it closes the form too.
TEST_F(ReadForm, EveryShowingStartsInTheNormalLook) {
    Open();
    p.Move(CentreOf(p, Readform->OkBox));
    p.Click(CentreOf(p, Readform->OkBox), win::MouseButton::Right);
    EXPECT_FALSE(Shown());
    Open();
    EXPECT_EQ(Look(), 'u');
    EXPECT_EQ(Hover(), 0);
    vcl::TRect ok;
    p.Call([&] { ok = OkRect; });
    EXPECT_EQ(ok, vcl::Rect(0, 0, 46, 30));
}

TEST_F(ReadForm, TypingLastsBetweenShowingsAndNeverReachesTheCd) {
    // Taken before any typing, to be compared once the form has been closed and reopened.
    const auto before = std::filesystem::last_write_time(cd.Cd() / "INSTALL" / "LV1.TXT");
    Open();
    bool memoFocused = false, buttonHidden = false;
    p.Call([&] {
        memoFocused = Readform->ActiveControl() == Readform->Memo1;
        buttonHidden = !Readform->Button1->Visible();
    });
    EXPECT_TRUE(memoFocused);
    EXPECT_TRUE(buttonHidden);
    // Brings the caret to the very start of the memo, so the typed text lands in front of the
    // first line's dashes.
    p.Key(win::VK_HOME, win::ShiftCtrl);
    p.Type("Hello ");
    p.Click(CentreOf(p, Readform->OkBox));
    Open();
    std::string first;
    int count = 0;
    p.Call([&] {
        first = Readform->Memo1->Lines()->Get(0);
        count = Readform->Memo1->Lines()->Count();
    });
    EXPECT_EQ(first, "Hello " + std::string(70, '-'));
    EXPECT_EQ(count, 75);
    EXPECT_EQ(std::filesystem::last_write_time(cd.Cd() / "INSTALL" / "LV1.TXT"), before);
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(cd.Cd())) files += e.is_regular_file();
    // The 20 files of StandardCd: 5 level lists and 15 files under LEVELS. A file saved anywhere
    // on the CD would raise the sum.
    EXPECT_EQ(files, 20);
}

// The fixture's SYSTEM.INI has WaveAudio=*, so the press must leave no entry among the played
// sounds.
TEST_F(ReadForm, ClickSoundOnPressOnlyWhenSoundIsOn) {
    Open();
    p.Move(CentreOf(p, Readform->OkBox));
    p.Press();
    EXPECT_TRUE(p.Plays().empty());
}

}  // namespace
