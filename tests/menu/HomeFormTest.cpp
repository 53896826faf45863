// The home-page form: the pointing hand over the link area, the shell request, the OK button.
#include <gtest/gtest.h>

#include "Homeu.h"
#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Settings.h"
#include "Splashu.h"
#include "Vcl.h"

using namespace menutest;

namespace {

// Opens the home-page form as a modal dialog over the running menu and checks its layout, the
// pointer shape, the shell request and the ways to close it. SetUp starts the menu and posts the
// ShowModal call, so the form is already up when a test begins. Shown and Pointer read the state
// inside the program through Call, which still works while the dialog is open. The pointer belongs
// to the global Screen object, so a shape set by one control remains until another handler changes
// it.
class HomePage : public ::testing::Test {
protected:
    void SetUp() override {
        cd.StandardCd();
        StartMenu(p, cd);
        // Posted and not run through Call, because ShowModal returns only when the form closes and
        // the test would wait for it.
        PostToProgram(p, [] { HomeForm->ShowModal(); });
        ASSERT_TRUE(Shown());
    }
    // Visible alone would not do: the form must also be running as a modal dialog.
    bool Shown() {
        bool v = false;
        p.Call([&] { v = HomeForm->Visible() && HomeForm->Modal(); });
        return v;
    }
    vcl::TCursor Pointer() {
        // 99 is none of the shapes expected below, so a value that was not read cannot pass.
        vcl::TCursor c = 99;
        p.Call([&] { c = vcl::Screen->Cursor(); });
        return c;
    }
    CdFixture cd;
    BoxLog boxes;
    testkit::Program p;
};

TEST_F(HomePage, Layout) {
    const gfx::Rect r = ScreenRect(p, HomeForm);
    EXPECT_EQ(r.Width(), 312);
    EXPECT_EQ(r.Height(), 271);
    // Centred on the 800 by 600 screen: left is 244, and top is 164 because 329 / 2 is rounded
    // down.
    EXPECT_EQ(r.left, (800 - 312) / 2);
    EXPECT_EQ(r.top, (600 - 271) / 2);
    bool okFocused = false;
    p.Call([&] { okFocused = HomeForm->ActiveControl() == HomeForm->BitBtn1; });
    EXPECT_TRUE(okFocused);
    EXPECT_TRUE(SamePixels(Crop(p.Screenshot(), ScreenRect(p, HomeForm->Image1)), ResourcePicture("home_pic.bmp")));
    // The link area covers the same stretch of the picture wherever the panel's border puts both.
    const gfx::Rect pic = ScreenRect(p, HomeForm->Image1), link = ScreenRect(p, HomeForm->PaintBox1);
    // The numbers are left, top, right and bottom relative to the picture, so the area is 287 wide
    // and 37 high.
    EXPECT_EQ(link.Offset(-pic.left, -pic.top), (gfx::Rect{7, 34, 294, 71}));
    // Inside the panel's one-pixel black border.
    EXPECT_EQ((gfx::Point{pic.left - r.left, pic.top - r.top}), (gfx::Point{6, 5}));
}

TEST_F(HomePage, HandOverTheLinkAreaDefaultOnlyOverThePicture) {
    p.Move(CentreOf(p, HomeForm->PaintBox1));
    // Shape 1 is the custom hand in the Screen's cursor table. It is an image and no system
    // cursor, hence the empty CursorShape on the next line.
    EXPECT_EQ(Pointer(), 1);
    EXPECT_FALSE(p.CursorShape().has_value());
    const gfx::CursorImage* hand = win::CursorImageOf(p.Cursor());
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->hotSpot, (gfx::Point{0, 0}));
    // The panel's bevel and the OK button leave the shape alone.
    p.Move(ScreenPoint(p, HomeForm->Panel1, 1, 100));
    EXPECT_EQ(Pointer(), 1);
    p.Move(CentreOf(p, HomeForm->BitBtn1));
    EXPECT_EQ(Pointer(), 1);
    p.Move(ScreenPoint(p, HomeForm->Image1, 150, 150));
    EXPECT_EQ(Pointer(), vcl::crDefault);
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::Arrow);
    // Only the hand gives way over the picture.
    p.Call([] { vcl::Screen->SetCursor(vcl::crHourGlass); });
    // One pixel further than before, so that the picture receives a new mouse move while the
    // hourglass is set.
    p.Move(ScreenPoint(p, HomeForm->Image1, 151, 150));
    EXPECT_EQ(Pointer(), vcl::crHourGlass);
}

TEST_F(HomePage, EachClickOpensThePageAndTheFormStays) {
    p.Click(CentreOf(p, HomeForm->PaintBox1));
    // Lets the double-click time pass, so that the second click counts as a separate one.
    p.Advance(600);
    p.Click(CentreOf(p, HomeForm->PaintBox1));
    const auto requests = p.ShellRequests();
    ASSERT_EQ(requests.size(), 2u);
    win::Window* owner = nullptr;
    // The request is owned by the splash window and not by the home-page form.
    p.Call([&] { owner = Splash->Handle(); });
    for (const auto& r : requests) {
        EXPECT_EQ(r.owner, owner);
        EXPECT_EQ(r.operation, "");
        EXPECT_EQ(r.file, std::string(settings::HomePageHost) + "/index.htm");
        EXPECT_EQ(r.params, settings::HomePageHost);
        EXPECT_EQ(r.dir, "");
        EXPECT_EQ(r.showCmd, win::SW_SHOW);
    }
    EXPECT_TRUE(Shown());
    // The pointer is still over the link area, so it is the click itself that put the default
    // shape back.
    EXPECT_EQ(Pointer(), vcl::crDefault);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(HomePage, AFailingShellShowsNoMessage) {
    int asked = 0;
    win::SetShellInterceptor([&](const win::ShellRequest&) -> std::optional<int> {
        ++asked;
        // A ShellExecute result of 32 or less means failure; this one says that no program is
        // associated with the file.
        return win::SE_ERR_NOASSOC;
    });
    p.Click(CentreOf(p, HomeForm->PaintBox1));
    // The interceptor refers to the local counter, so it must be removed before the test returns.
    win::SetShellInterceptor(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Pointer(), vcl::crDefault);
}

TEST_F(HomePage, OkClosesByMouseAndByKeyboard) {
    p.Click(CentreOf(p, HomeForm->BitBtn1));
    EXPECT_FALSE(Shown());
    // The same form object is shown a second time, now to be closed with Enter while the OK button
    // has the focus.
    PostToProgram(p, [] { HomeForm->ShowModal(); });
    ASSERT_TRUE(Shown());
    p.Key(win::VK_RETURN);
    EXPECT_FALSE(Shown());
}

}  // namespace
