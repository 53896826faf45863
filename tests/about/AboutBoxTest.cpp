// The about box of the library: its lines in four languages and its six picture buttons.
#include <gtest/gtest.h>

#include "AboutHost.h"
#include "AboutTexts.h"
#include "Aboutu.h"
#include "Homeu.h"

using namespace abouttest;

namespace {

enum class Look { Normal, Hover, Pressed };

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHost(p);
        Request(p, 1);
        Request(p, 2);
        p.Call([&] { box = Form3; });
        flags = ResourcePicture("flags.bmp");
        home = ResourcePicture("homebtn.bmp");
    }
    void TearDown() override {
        if (BoxShowing()) Release(box->OkBox);
        Request(p, 3);
    }

    bool BoxShowing() {
        bool v = false;
        p.Call([&] { v = box->Visible(); });
        return v;
    }
    LineSet Captions() {
        LineSet out;
        p.Call([&] {
            for (int n = 1; n <= 10; ++n) out[static_cast<std::size_t>(n - 1)] = box->Line(n)->Caption();
        });
        return out;
    }
    int Hover() {
        int h = -1;
        p.Call([&] { h = AboutHover; });
        return h;
    }
    // A left click on a control after a pause, so that clicks at one spot make no double-click.
    void Release(vcl::TControl* c, win::MouseButton b = win::MouseButton::Left) {
        p.Advance(600);
        p.Click(CentreOf(p, c), b);
    }
    // What a button shows on the screen, and the visible part of the cell of a look.
    gfx::Surface Shown(vcl::TPaintBox* button) {
        const gfx::Point at = ScreenPoint(p, button, 0, 0);
        int w = 0, h = 0;
        p.Call([&] {
            w = button->Width();
            h = button->Height();
        });
        return Crop(p.Screenshot(), {at.x, at.y, at.x + w, at.y + h});
    }
    gfx::Surface Cell(int tag, Look look) {
        const int k = static_cast<int>(look);
        if (tag == 6) return Crop(home, {120 * k, 0, 120 * k + 120, 40});
        static const int right[] = {0, 59, 119, 182, 245, 412};
        return Crop(flags, {right[tag] - 44, 34 * k, right[tag] - 1, 34 * k + 32});
    }
    vcl::TPaintBox* Button(int tag) {
        vcl::TPaintBox* b = nullptr;
        p.Call([&] { b = box->ButtonOf(tag); });
        return b;
    }
    bool Looks(int tag, Look look) { return SamePixels(Shown(Button(tag)), Cell(tag, look)); }
    // A point of the open area of the box, over the catcher picture and no label.
    gfx::Point OpenArea() { return ScreenPoint(p, box, 20, 280); }

    testkit::Program p;
    TForm3* box = nullptr;
    gfx::Surface flags, home;
};

// A restore draws the normal cell, a repaint shows the picture beneath: the two must agree.
TEST_F(AboutBoxTest, TheNormalCellsArePixelForPixelThePicturesBeneathTheButtons) {
    EXPECT_TRUE(SamePixels(Crop(flags, {0, 0, 425, 34}), ResourcePicture("aboutbar.bmp")));
    EXPECT_TRUE(SamePixels(Crop(home, {0, 0, 120, 40}), ResourcePicture("home_normal.bmp")));
}

TEST_F(AboutBoxTest, ANewBoxShowsTheLayoutCaptionsWhichDifferFromEnglishInLines8And9) {
    EXPECT_EQ(Captions(), kLayoutLines);
    Release(box->GbrBox);
    const LineSet english = Captions();
    EXPECT_EQ(english, kLanguageLines[1]);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(english[n - 1] == kLayoutLines[n - 1], n != 8 && n != 9) << "line " << n;
}

TEST_F(AboutBoxTest, EachFlagShowsItsLanguageByteForByte) {
    vcl::TPaintBox* flagsByLang[] = {box->DenBox, box->GbrBox, box->GerBox, box->PolBox};
    for (int lang = 1; lang <= 4; ++lang) {
        Release(flagsByLang[lang - 1]);
        EXPECT_EQ(Captions(), kLanguageLines[lang - 1]) << "language " << lang;
    }
}

TEST_F(AboutBoxTest, ShowAboutTextIgnoresNumbersOutsideTheLanguages) {
    Release(box->DenBox);
    p.Call([&] {
        for (std::int16_t lang : {0, 5, -1}) box->ShowAboutText(lang);
    });
    EXPECT_EQ(Captions(), kLanguageLines[0]);
}

TEST_F(AboutBoxTest, TheChosenLanguageStaysWhenTheBoxIsShownAgain) {
    Release(box->GerBox);
    Release(box->OkBox);
    EXPECT_FALSE(BoxShowing());
    Request(p, 2);
    EXPECT_EQ(Captions(), kLanguageLines[2]);
}

TEST_F(AboutBoxTest, HoverHighlightsOneButtonAndTheOpenAreaRestoresIt) {
    EXPECT_EQ(Hover(), 0);
    EXPECT_TRUE(Looks(1, Look::Normal));
    p.Move(CentreOf(p, box->DenBox));
    EXPECT_EQ(Hover(), 1);
    EXPECT_TRUE(Looks(1, Look::Hover));
    // Straight onto the next button: the first returns to its normal look first.
    p.Move(CentreOf(p, box->GbrBox));
    EXPECT_EQ(Hover(), 2);
    EXPECT_TRUE(Looks(1, Look::Normal));
    EXPECT_TRUE(Looks(2, Look::Hover));
    p.Move(OpenArea());
    EXPECT_EQ(Hover(), 0);
    EXPECT_TRUE(Looks(2, Look::Normal));
    // Off the home button onto the open area as well.
    p.Move(CentreOf(p, box->HomeBox));
    EXPECT_TRUE(Looks(6, Look::Hover));
    p.Move(OpenArea());
    EXPECT_EQ(Hover(), 0);
    EXPECT_TRUE(Looks(6, Look::Normal));
}

TEST_F(AboutBoxTest, MovingWithinTheHighlightedButtonDrawsNothing) {
    p.Move(CentreOf(p, box->PolBox));
    // Paint over the button; a redraw of the hover cell would cover the mark again.
    p.Call([&] {
        box->PolBox->Canvas()->Pen()->SetColor(vcl::clRed);
        box->PolBox->Canvas()->MoveTo(0, 0);
        box->PolBox->Canvas()->LineTo(10, 0);
    });
    const gfx::Point c = CentreOf(p, box->PolBox);
    p.Move(c.x + 3, c.y + 2);
    EXPECT_EQ(Shown(box->PolBox).GetPixel(5, 0), gfx::Rgb(255, 0, 0));
}

TEST_F(AboutBoxTest, ABarButtonLeftSidewaysIsRestoredByTheBarPicture) {
    p.Move(CentreOf(p, box->OkBox));
    p.Move(ScreenPoint(p, box->ImageStart, 300, 16));
    EXPECT_EQ(Hover(), 0);
    EXPECT_TRUE(Looks(5, Look::Normal));
}

TEST_F(AboutBoxTest, APressDrawsThePressedCellAndTheReleaseTheHoverCell) {
    p.Move(CentreOf(p, box->DenBox));
    p.Press();
    EXPECT_TRUE(Looks(1, Look::Pressed));
    EXPECT_EQ(Hover(), 1);
    p.Release();
    EXPECT_TRUE(Looks(1, Look::Hover));
}

TEST_F(AboutBoxTest, ALeftPressDraggedOffStillActsOnItsButton) {
    p.Move(CentreOf(p, box->GerBox));
    p.Press();
    p.Move(OpenArea());
    p.Release();
    EXPECT_EQ(Captions(), kLanguageLines[2]);
    EXPECT_TRUE(Looks(3, Look::Hover));
    EXPECT_EQ(Hover(), 3);

    p.Move(CentreOf(p, box->OkBox));
    p.Press();
    p.Move(OpenArea());
    p.Release();
    EXPECT_FALSE(BoxShowing());
}

TEST_F(AboutBoxTest, ARightClickActsLikeALeftClick) {
    Release(box->PolBox, win::MouseButton::Right);
    EXPECT_EQ(Captions(), kLanguageLines[3]);
    Release(box->OkBox, win::MouseButton::Right);
    EXPECT_FALSE(BoxShowing());
}

TEST_F(AboutBoxTest, TheHomeButtonShowsTheProductPanelOverTheBox) {
    THomeForm* panel = nullptr;
    p.Call([&] { panel = HomeForm; });
    Release(box->HomeBox);
    bool panelShowing = false, boxEnabled = true;
    p.Call([&] {
        panelShowing = panel->Visible() && panel->Modal();
        boxEnabled = win::IsEnabled(box->Handle());
    });
    EXPECT_TRUE(panelShowing);
    EXPECT_FALSE(boxEnabled);
    EXPECT_TRUE(BoxShowing());

    p.Click(CentreOf(p, panel->BitBtn1));
    p.Call([&] {
        panelShowing = panel->Visible();
        boxEnabled = win::IsEnabled(box->Handle());
    });
    EXPECT_FALSE(panelShowing);
    EXPECT_TRUE(boxEnabled);
    // Activated again: no button counts as highlighted, and the box still works.
    EXPECT_EQ(Hover(), 0);
    Release(box->DenBox);
    EXPECT_EQ(Captions(), kLanguageLines[0]);
}

}  // namespace
