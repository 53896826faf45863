// The product-line panel: its picture, its hint areas and the wipe that closes it.
#include <gtest/gtest.h>

#include "AboutHost.h"
#include "Aboutu.h"
#include "Homeu.h"

using namespace abouttest;

namespace {

class ProductPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHost(p);
        Request(p, 1);
        Request(p, 2);
        p.Call([&] {
            box = Form3;
            panel = HomeForm;
        });
        picture = ResourcePicture("product.bmp");
        OpenPanel();
    }
    void TearDown() override {
        if (PanelShowing()) p.Click(CentreOf(p, panel->BitBtn1));
        p.Advance(600);
        p.Click(CentreOf(p, box->OkBox));
        Request(p, 3);
    }
    void OpenPanel() {
        p.Advance(600);
        p.Click(CentreOf(p, box->HomeBox));
    }
    bool PanelShowing() {
        bool v = false;
        p.Call([&] { v = panel->Visible(); });
        return v;
    }
    bool BoxShowingAndActive() {
        bool v = false;
        p.Call([&] { v = box->Visible() && win::GetActiveWindow() == box->Handle(); });
        return v;
    }
    // The panel's client area as its window holds it (shown or not).
    gfx::Surface PanelClient() {
        win::Window* w = nullptr;
        p.Call([&] { w = panel->Handle(); });
        return p.WindowImage(w);  // no frame: the client area is the whole window
    }

    testkit::Program p;
    TForm3* box = nullptr;
    THomeForm* panel = nullptr;
    gfx::Surface picture;
};

TEST_F(ProductPanelTest, ItShowsThePictureCentredOnTheScreen) {
    ASSERT_TRUE(PanelShowing());
    const auto active = p.ActiveWindow();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->caption, "HomeForm");
    EXPECT_EQ(active->rect.left, (800 - 310) / 2);
    EXPECT_EQ(active->rect.top, (600 - 264) / 2);
    // The picture lies in Panel1 at (5,4).
    const gfx::Point at = ScreenPoint(p, panel->Image1, 0, 0);
    EXPECT_TRUE(SamePixels(Crop(p.Screenshot(), {at.x, at.y, at.x + 300, at.y + 211}), picture));
}

TEST_F(ProductPanelTest, ClicksOnThePictureAndTheHintAreasDoNothing) {
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(panel->Image1), static_cast<vcl::TControl*>(panel->Image2),
                             static_cast<vcl::TControl*>(panel->Image8), static_cast<vcl::TControl*>(panel->P1)}) {
        p.Advance(600);
        p.Click(CentreOf(p, c));
        EXPECT_TRUE(PanelShowing());
    }
}

TEST_F(ProductPanelTest, TheHintAreasCarryTheirOwnHints) {
    std::vector<std::string> hints;
    p.Call([&] {
        for (vcl::TImage* i : {panel->Image2, panel->Image3, panel->Image4, panel->Image5, panel->Image6,
                               panel->Image7, panel->Image8}) {
            EXPECT_TRUE(i->ShowHint());
            EXPECT_TRUE(i->Picture()->Bitmap()->Empty());
            hints.push_back(i->Hint());
        }
    });
    ASSERT_EQ(hints.size(), 7u);
    for (const auto& h : hints) {
        EXPECT_FALSE(h.empty());
        EXPECT_EQ(h.back(), '.');  // one sentence each
    }
}

TEST_F(ProductPanelTest, TheLibrarysApplicationPopsUpAnAreasHintAfterThePause) {
    std::string hint;
    p.Call([&] { hint = panel->Image5->Hint(); });
    p.Move(CentreOf(p, panel->Image5));
    p.Advance(100);
    EXPECT_FALSE(p.FindWindow(hint));
    p.Advance(800);
    const auto popup = p.FindWindow(hint);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->visible);
    EXPECT_TRUE(PanelShowing());
}

TEST_F(ProductPanelTest, OkWipesThePaintBoxWhiteThenCloses) {
    p.Click(CentreOf(p, panel->BitBtn1));
    EXPECT_FALSE(PanelShowing());
    EXPECT_TRUE(BoxShowingAndActive());

    const gfx::Surface client = PanelClient();
    // P1 covers panel (4,4) to (303,213): every pixel white but the first of each second row,
    // which the line drawn back to x 0 leaves out as its end point.
    const gfx::Pixel white = gfx::Rgb(255, 255, 255);
    for (int y = 4; y < 214; ++y) {
        const bool backwards = (y - 4) % 2 == 1;
        EXPECT_EQ(client.GetPixel(4, y) == white, !backwards) << "row " << y;
        for (int x = 5; x < 304; ++x) ASSERT_EQ(client.GetPixel(x, y), white) << x << "," << y;
    }
    // The picture's last column (x 304) and last row (y 214) lie outside P1 and keep their pixels.
    for (int y = 4; y < 215; ++y) EXPECT_EQ(client.GetPixel(304, y), picture.GetPixel(299, y - 4)) << "row " << y;
    for (int x = 5; x < 305; ++x) EXPECT_EQ(client.GetPixel(x, 214), picture.GetPixel(x - 5, 210)) << "column " << x;
}

TEST_F(ProductPanelTest, TheNextShowingShowsThePictureWhole) {
    p.Click(CentreOf(p, panel->BitBtn1));
    OpenPanel();
    ASSERT_TRUE(PanelShowing());
    const gfx::Point at = ScreenPoint(p, panel->Image1, 0, 0);
    EXPECT_TRUE(SamePixels(Crop(p.Screenshot(), {at.x, at.y, at.x + 300, at.y + 211}), picture));
}

TEST_F(ProductPanelTest, TheKeyboardPressesOkWithTheWipe) {
    p.Key(win::VK_RETURN);
    EXPECT_FALSE(PanelShowing());
    EXPECT_EQ(PanelClient().GetPixel(150, 100), gfx::Rgb(255, 255, 255));
}

}  // namespace
