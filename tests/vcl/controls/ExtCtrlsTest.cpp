// Pictures, panels, bevels and timers.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

class PictureTest : public FormTest {};

TEST_F(PictureTest, ImageSizesToItsPictureStretchesAndShowsDrawingOnItsCanvas) {
    vcl::TImage *sized = nullptr, *stretched = nullptr, *centred = nullptr;
    StartForm([&](vcl::TForm& f) {
        sized = new vcl::TImage(&f);
        sized->SetParent(&f);
        sized->SetBounds(10, 10, 100, 100);
        sized->SetAutoSize(true);
        sized->Picture()->Bitmap()->LoadFromResourceName("halves.bmp");
        stretched = new vcl::TImage(&f);
        stretched->SetParent(&f);
        stretched->SetBounds(120, 10, 80, 60);
        stretched->SetStretch(true);
        stretched->Picture()->Bitmap()->LoadFromResourceName("halves.bmp");
        centred = new vcl::TImage(&f);
        centred->SetParent(&f);
        centred->SetBounds(210, 10, 60, 50);
        centred->SetCenter(true);
        centred->Picture()->Bitmap()->LoadFromResourceName("halves.bmp");
    });
    int w = 0, h = 0;
    p.Call([&] { w = sized->Width(), h = sized->Height(); });
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(PixelOf(sized, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(sized, 1, 0), kRed);
    EXPECT_EQ(PixelOf(sized, 20, 5), kBlue);
    EXPECT_EQ(PixelOf(sized, 39, 29), gfx::Rgb(255, 255, 0));
    EXPECT_EQ(PixelOf(sized, 40, 5), kFace);
    // Twice as wide and high: the left half is 40 pixels of red.
    EXPECT_EQ(PixelOf(stretched, 39, 30), kRed);
    EXPECT_EQ(PixelOf(stretched, 41, 30), kBlue);
    EXPECT_EQ(PixelOf(stretched, 79, 59), gfx::Rgb(255, 255, 0));
    // Centred: 10 pixels of room on each side, 10 above and below.
    EXPECT_EQ(PixelOf(centred, 9, 20), kFace);
    EXPECT_EQ(PixelOf(centred, 10, 10), kWhite);
    p.Call([&] {
        vcl::TCanvas* c = sized->Canvas();
        c->Brush()->SetColor(vcl::clLime);
        c->FillRect({0, 0, 5, 5});
    });
    EXPECT_EQ(PixelOf(sized, 2, 2), kGreen);
    vcl::TColor inPicture = 0;
    p.Call([&] { inPicture = vcl::PixelToColor(sized->Picture()->Bitmap()->Surface().GetPixel(2, 2)); });
    EXPECT_EQ(inPicture, vcl::clLime);
}

TEST_F(PictureTest, PanelsAndBevelsDrawTheirEdges) {
    vcl::TPanel *raised = nullptr, *framed = nullptr;
    vcl::TBevel* bevel = nullptr;
    StartForm([&](vcl::TForm& f) {
        raised = new vcl::TPanel(&f);
        raised->SetParent(&f);
        raised->SetBounds(10, 10, 73, 25);
        raised->SetBevelWidth(2);
        raised->SetColor(vcl::clBlack);
        raised->Font()->SetColor(vcl::clRed);
        raised->SetCaption("Copy");
        framed = new vcl::TPanel(&f);
        framed->SetParent(&f);
        framed->SetBounds(10, 50, 60, 40);
        framed->SetBorderStyle(vcl::bsSingle);
        framed->SetBevelOuter(vcl::bvLowered);
        bevel = new vcl::TBevel(&f);
        bevel->SetParent(&f);
        bevel->SetBounds(100, 10, 97, 25);
    });
    EXPECT_EQ(PixelOf(raised, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(raised, 1, 1), kWhite);
    EXPECT_EQ(PixelOf(raised, 2, 2), kBlack);
    EXPECT_EQ(PixelOf(raised, 72, 24), kGrey);
    EXPECT_EQ(PixelOf(raised, 71, 23), kGrey);
    EXPECT_GT(CountInRow(raised, 12, 20, 53, kRed), 2);  // the caption, in the middle
    EXPECT_EQ(CountInRow(raised, 12, 2, 15, kRed), 0);
    EXPECT_EQ(PixelOf(framed, 0, 0), kBlack);
    EXPECT_EQ(PixelOf(framed, 59, 39), kBlack);
    EXPECT_EQ(PixelOf(framed, 1, 1), kGrey);
    EXPECT_EQ(PixelOf(framed, 58, 38), kWhite);
    EXPECT_EQ(PixelOf(framed, 2, 2), kFace);
    // A lowered box: grey at the left and top, white at the right and bottom.
    EXPECT_EQ(PixelOf(bevel, 0, 0), kGrey);
    EXPECT_EQ(PixelOf(bevel, 0, 24), kGrey);
    EXPECT_EQ(PixelOf(bevel, 96, 0), kWhite);
    EXPECT_EQ(PixelOf(bevel, 96, 24), kWhite);
    EXPECT_EQ(PixelOf(bevel, 5, 5), kFace);
    p.Call([&] { raised->SetBevelOuter(vcl::bvLowered); });
    EXPECT_EQ(PixelOf(raised, 0, 0), kGrey);
    EXPECT_EQ(PixelOf(raised, 72, 24), kWhite);
}

class TimerTest : public FormTest {
protected:
    void SetUp() override {
        StartForm([&](vcl::TForm& f) {
            timer = new vcl::TTimer(&f);
            timer->SetLoading(true);  // as a form resource reads it
            timer->SetInterval(100);
            timer->OnTimer = [this](vcl::TObject*) { ticks.push_back(p.Now()); };
        });
    }
    vcl::TTimer* timer = nullptr;
    std::vector<std::uint64_t> ticks;
};

TEST_F(TimerTest, StartsOnlyOnceLoadedAndEnablingAnEnabledTimerChangesNothing) {
    p.Advance(250);
    EXPECT_TRUE(ticks.empty());
    const std::uint64_t loadedAt = p.Now();
    p.Call([&] {
        timer->SetLoading(false);
        timer->Loaded();
    });
    p.Advance(60);
    p.Call([&] { timer->SetEnabled(true); });
    p.Advance(40);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], loadedAt + 100);
    p.Advance(100);
    EXPECT_EQ(ticks.size(), 2u);
    p.Call([&] { timer->SetEnabled(false); });
    p.Advance(500);
    EXPECT_EQ(ticks.size(), 2u);
    // Enabled again, it counts afresh from now.
    const std::uint64_t again = p.Now();
    p.Call([&] { timer->SetEnabled(true); });
    p.Advance(100);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[2], again + 100);
}

}  // namespace
}  // namespace controls_test
