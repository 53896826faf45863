// Pictures, panels, bevels and timers.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

// Checks images, panels, bevels and timers on a running form. The drawing tests build controls
// with sizes chosen so that each edge falls on a known pixel, then read the screen on both sides
// of it. The panel border test runs one routine twice, with an inset of 1 and of 0, so that
// layout, hit testing, painting and mouse coordinates must all shift together. The timer tests
// move the program's clock with p.Advance and compare the times at which ticks arrive.
class PictureTest : public FormTest {};

TEST_F(PictureTest, ImageSizesToItsPictureStretchesAndShowsDrawingOnItsCanvas) {
    vcl::TImage *sized = nullptr, *stretched = nullptr, *centred = nullptr;
    StartForm([&](vcl::TForm& f) {
        sized = new vcl::TImage(&f);
        sized->SetParent(&f);
        sized->SetBounds(10, 10, 100, 100);
        // Set before the picture is loaded, so loading it has to shrink the 100 x 100 box to the
        // bitmap's 40 x 30.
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
    // The checks rely on the bitmap's marks: a white first pixel, red on the left, blue from
    // column 20 and a yellow last pixel.
    EXPECT_EQ(PixelOf(sized, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(sized, 1, 0), kRed);
    EXPECT_EQ(PixelOf(sized, 20, 5), kBlue);
    EXPECT_EQ(PixelOf(sized, 39, 29), gfx::Rgb(255, 255, 0));
    // The first column past the picture shows the form, although the bounds given at first reached
    // to column 99.
    EXPECT_EQ(PixelOf(sized, 40, 5), kFace);
    // Twice as wide and high: the left half is 40 pixels of red.
    EXPECT_EQ(PixelOf(stretched, 39, 30), kRed);
    // Column 41 comes from source column 20, the first blue one; column 39 came from 19, the last
    // red one.
    EXPECT_EQ(PixelOf(stretched, 41, 30), kBlue);
    EXPECT_EQ(PixelOf(stretched, 79, 59), gfx::Rgb(255, 255, 0));
    // Centred: 10 pixels of room on each side, 10 above and below.
    EXPECT_EQ(PixelOf(centred, 9, 20), kFace);
    EXPECT_EQ(PixelOf(centred, 10, 10), kWhite);
    p.Call([&] {
        vcl::TCanvas* c = sized->Canvas();
        c->Brush()->SetColor(vcl::clLime);
        // Covers pixels 0 to 4 each way, so (2, 2) lies well inside.
        c->FillRect({0, 0, 5, 5});
    });
    EXPECT_EQ(PixelOf(sized, 2, 2), kGreen);
    vcl::TColor inPicture = 0;
    // Drawing on an image's canvas changes its bitmap, not just the screen. The pixel is turned
    // back into a TColor to compare with clLime.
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
        // A black face and red text keep the caption's pixels apart from the white and grey of the
        // bevel.
        raised->SetColor(vcl::clBlack);
        raised->Font()->SetColor(vcl::clRed);
        raised->SetCaption("Copy");
        framed = new vcl::TPanel(&f);
        framed->SetParent(&f);
        framed->SetBounds(10, 50, 60, 40);
        // Border and bevel together give three layers from the outside: black at 0, the bevel at
        // 1, the face from 2.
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
    // No red near the left edge shows that the caption is centred and not just wide.
    EXPECT_EQ(CountInRow(raised, 12, 2, 15, kRed), 0);
    // Measured from the outer corner, because PixelOf counts from the client area, which starts
    // inside the border.
    EXPECT_EQ(OuterPixelOf(framed, 0, 0), kBlack);
    EXPECT_EQ(OuterPixelOf(framed, 59, 39), kBlack);
    EXPECT_EQ(OuterPixelOf(framed, 1, 1), kGrey);
    EXPECT_EQ(OuterPixelOf(framed, 58, 38), kWhite);
    EXPECT_EQ(OuterPixelOf(framed, 2, 2), kFace);
    // A lowered box: grey at the left and top, white at the right and bottom.
    EXPECT_EQ(PixelOf(bevel, 0, 0), kGrey);
    // The two shared corners show which edge wins: the bottom left belongs to the grey side, the
    // top right to the white one.
    EXPECT_EQ(PixelOf(bevel, 0, 24), kGrey);
    EXPECT_EQ(PixelOf(bevel, 96, 0), kWhite);
    EXPECT_EQ(PixelOf(bevel, 96, 24), kWhite);
    EXPECT_EQ(PixelOf(bevel, 5, 5), kFace);
    // There is no explicit repaint: changing the property must redraw the panel by itself, with
    // the two edge colours swapped.
    p.Call([&] { raised->SetBevelOuter(vcl::bvLowered); });
    EXPECT_EQ(PixelOf(raised, 0, 0), kGrey);
    EXPECT_EQ(PixelOf(raised, 72, 24), kWhite);
}

// A single border lies outside the client area: children, bevels, hit tests and the mouse
// coordinates the panel is given all start one pixel in; without a border nothing moves.
class PanelBorderTest : public FormTest {
protected:
    // The border's thickness is d, by which everything inside the panel must shift. With d = 1 the
    // 60 x 40 panel has a client area of 58 x 38, and the child placed at (5, 4) starts at (26,
    // 35) on the form; with d = 0 it starts at (25, 34).
    void Check(vcl::TBorderStyle border, int d) {
        vcl::TPanel* panel = nullptr;
        vcl::TPaintBox* child = nullptr;
        std::vector<vcl::TPoint> downs;
        StartForm([&](vcl::TForm& f) {
            panel = new vcl::TPanel(&f);
            panel->SetParent(&f);
            panel->SetBounds(20, 30, 60, 40);
            panel->SetBorderStyle(border);
            panel->OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
                downs.push_back({x, y});
            };
            child = new vcl::TPaintBox(panel);
            child->SetParent(panel);
            child->SetBounds(5, 4, 10, 8);
            // The child fills itself with red, so its place can be read from the screen.
            child->OnPaint = [&](vcl::TObject*) {
                child->Canvas()->Brush()->SetColor(vcl::clRed);
                child->Canvas()->FillRect({0, 0, 10, 8});
            };
        });
        p.Call([&] {
            EXPECT_EQ(panel->ClientRect(), (vcl::TRect{0, 0, 60 - 2 * d, 40 - 2 * d}));
            EXPECT_EQ(child->BoundsOriginInForm(), (vcl::TPoint{20 + 5 + d, 30 + 4 + d}));
            EXPECT_EQ(form->ControlAtClientPos({20 + 5 + d, 30 + 4 + d}), child);
            // The 10 x 8 child ends at 5 + 9 = 14 and 4 + 7 = 11. One column further left or
            // right, the hit must go to the panel.
            EXPECT_EQ(form->ControlAtClientPos({20 + 14 + d, 30 + 11 + d}), child);
            EXPECT_EQ(form->ControlAtClientPos({20 + 4 + d, 30 + 4 + d}), panel);
            EXPECT_EQ(form->ControlAtClientPos({20 + 15 + d, 30 + 11 + d}), panel);
            EXPECT_EQ(form->ControlAtClientPos({20, 30}), panel);  // the border is the panel's own
        });
        EXPECT_EQ(OuterPixelOf(panel, 5 + d, 4 + d), kRed);
        EXPECT_EQ(OuterPixelOf(panel, 14 + d, 11 + d), kRed);
        EXPECT_EQ(OuterPixelOf(panel, 4 + d, 4 + d), kFace);
        EXPECT_EQ(OuterPixelOf(panel, 15 + d, 12 + d), kFace);
        // The border on the outer ring, the raised bevel just inside it.
        EXPECT_EQ(OuterPixelOf(panel, 0, 0), d ? kBlack : kWhite);
        EXPECT_EQ(OuterPixelOf(panel, 59, 39), d ? kBlack : kGrey);
        EXPECT_EQ(OuterPixelOf(panel, d, d), kWhite);
        EXPECT_EQ(OuterPixelOf(panel, 59 - d, 39 - d), kGrey);
        EXPECT_EQ(OuterPixelOf(panel, 1 + d, 1 + d), kFace);
        // The point is clear of the child, so the panel gets the press. Its handler counts from
        // the client area: (39, 19) with a border, (40, 20) without.
        p.Click(Outer(panel, 40, 20));
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0], (vcl::TPoint{40 - d, 20 - d}));
        // Moved, the panel paints its border, bevel and child at the new place.
        p.Call([&] { panel->SetLeft(100); });
        // Lets the repaint finish before the screen is read. OuterPixelOf asks for the panel's
        // origin each time, so the same offsets now test the new place.
        p.WaitIdle();
        EXPECT_EQ(OuterPixelOf(panel, 0, 0), d ? kBlack : kWhite);
        EXPECT_EQ(OuterPixelOf(panel, d, d), kWhite);
        EXPECT_EQ(OuterPixelOf(panel, 5 + d, 4 + d), kRed);
        EXPECT_EQ(OuterPixelOf(panel, 4 + d, 4 + d), kFace);
    }
};

TEST_F(PanelBorderTest, SingleBorderInsetsTheClientAreaByOnePixel) { Check(vcl::bsSingle, 1); }

TEST_F(PanelBorderTest, WithoutBorderTheClientAreaIsTheWholePanel) { Check(vcl::bsNone, 0); }

class TimerTest : public FormTest {
protected:
    void SetUp() override {
        StartForm([&](vcl::TForm& f) {
            timer = new vcl::TTimer(&f);
            // While loading, the timer must not start, even with an interval and a handler set.
            timer->SetLoading(true);  // as a form resource reads it
            timer->SetInterval(100);
            // Keeps the time of each tick, so the tests can check when it came as well as how many
            // there were.
            timer->OnTimer = [this](vcl::TObject*) { ticks.push_back(p.Now()); };
        });
    }
    vcl::TTimer* timer = nullptr;
    std::vector<std::uint64_t> ticks;
};

TEST_F(TimerTest, StartsOnlyOnceLoadedAndEnablingAnEnabledTimerChangesNothing) {
    // Longer than two intervals, so a timer running already would have ticked.
    p.Advance(250);
    EXPECT_TRUE(ticks.empty());
    const std::uint64_t loadedAt = p.Now();
    p.Call([&] {
        // The loading flag is cleared first; the interval is then expected to count from this
        // moment.
        timer->SetLoading(false);
        timer->Loaded();
    });
    p.Advance(60);
    // Comes 60 into the interval of 100. If it restarted the count, the first tick would come at
    // 160 and not after the 40 still to go.
    p.Call([&] { timer->SetEnabled(true); });
    p.Advance(40);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], loadedAt + 100);
    p.Advance(100);
    EXPECT_EQ(ticks.size(), 2u);
    p.Call([&] { timer->SetEnabled(false); });
    // Five intervals pass without a tick while the timer is disabled.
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
