// The information strip: its disc animation under the pointer and the about box it opens.
#include <stdexcept>

#include "Resources.h"
#include "StartFixture.h"
#include "Startu.h"

using namespace starttest;

namespace {

// A missing picture throws here, so SetUp fails and the test body is not run against an empty
// surface.
gfx::Surface Picture(const std::string& name) {
    auto bmp = gfx::LoadBmp(vcl::FindResource(name));
    if (!bmp) throw std::runtime_error("no picture " + name);
    return bmp->pixels;
}

class InfoStripTest : public StartTest {
protected:
    void SetUp() override {
        StartToLanguageScreen();
        slide = Picture("slide.bmp");
        strip = Picture("infostrip.bmp");
    }
    // The animation square (202,12)-(241,51) of the strip, as the screen shows it.
    gfx::Surface Square() {
        // kStripSquare is in client coordinates, so its corner goes through OnScreen first.
        // OnScreen throws when the language screen is not found.
        const gfx::Point at = OnScreen(kStripSquare.left, kStripSquare.top);
        return Crop(p.Screenshot(), {at.x, at.y, at.x + kStripSquare.Width(), at.y + kStripSquare.Height()});
    }
    // The cells of the slide are stacked downwards, 39 pixels each and counted from 1: k = 3 takes
    // rows 78 to 116.
    gfx::Surface SlideCell(int k) { return Crop(slide, {0, (k - 1) * 39, 39, k * 39}); }
    // The same square in the strip picture's own coordinates, so without the strip's position on
    // the form.
    gfx::Surface PlainSquare() { return Crop(strip, {202, 12, 241, 51}); }
    bool Running() {
        bool on = false;
        Call([&] { on = Form1->Timer3->Enabled(); });
        return on;
    }
    // CurrentFrame is the cell that the next step will draw, not the one showing: after cells 1 to
    // 3 it reads 4.
    int Frame() {
        int f = 0;
        Call([&] { f = CurrentFrame; });
        return f;
    }
    void OverStrip(int dx = 0) { p.Move(OnScreen(kStrip.x + dx, kStrip.y)); }
    void OverBackground() { p.Move(OnScreen(kBackground.x, kBackground.y)); }

    gfx::Surface slide, strip;
};

TEST_F(InfoStripTest, ItIsStoppedUntilThePointerMovesOverTheStrip) {
    // Starts as the opposite of what is expected, so the check passes only if the call really read
    // the flag.
    bool painted = true;
    Call([&] { painted = PaintedOnce; });
    EXPECT_FALSE(painted);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Frame(), 1);
    OverStrip();
    Call([&] { painted = PaintedOnce; });
    EXPECT_TRUE(painted);
    EXPECT_TRUE(Running());
}

TEST_F(InfoStripTest, TheCellsRunOneToTenThenOneAgainEvery50Ms) {
    OverStrip();
    for (int step = 1; step <= 12; ++step) {
        p.Advance(50);
        // Steps 1 to 10 give cells 1 to 10; step 11 gives 10 % 10 + 1 = 1 and step 12 gives 2.
        const int cell = (step - 1) % 10 + 1;
        EXPECT_TRUE(SamePixels(Square(), SlideCell(cell))) << "step " << step << ", cell " << cell;
    }
    // Step 12 drew cell 2, so 3 is next.
    EXPECT_EQ(Frame(), 3);
    // Cells 11 and 12 of the strip are never shown.
    EXPECT_FALSE(SamePixels(SlideCell(11), SlideCell(1)));
}

TEST_F(InfoStripTest, AMoveOverTheBackgroundStopsItOnItsLastCellAndItGoesOnFromThere) {
    OverStrip();
    p.Advance(150);  // cells 1, 2, 3
    OverBackground();
    EXPECT_FALSE(Running());
    p.Advance(500);
    EXPECT_TRUE(SamePixels(Square(), SlideCell(3)));
    EXPECT_EQ(Frame(), 4);

    // The stop keeps the count: the first step after it draws cell 4, not cell 1.
    OverStrip(5);
    p.Advance(50);
    EXPECT_TRUE(SamePixels(Square(), SlideCell(4)));
}

TEST_F(InfoStripTest, APaintWhileStoppedShowsThePlainStrip) {
    OverStrip();
    p.Advance(100);
    OverBackground();
    // Cell 2 must really be on the screen before the repaint, or finding the plain strip below
    // would prove nothing.
    ASSERT_TRUE(SamePixels(Square(), SlideCell(2)));
    Call([] { Form1->PaintBox1->Invalidate(); });
    p.WaitIdle();
    EXPECT_TRUE(SamePixels(Square(), PlainSquare()));
}

TEST_F(InfoStripTest, APaintWhileRunningDrawsNothingTillTheNextStep) {
    OverStrip();
    p.Advance(100);
    // The paint box draws nothing: the strip picture beneath shows through.
    Call([] { Form1->PaintBox1->Invalidate(); });
    // Waits without advancing the clock by a step: 50 ms more would already draw cell 3 over the
    // plain square.
    p.WaitIdle();
    EXPECT_TRUE(SamePixels(Square(), PlainSquare()));
    p.Advance(50);
    EXPECT_TRUE(SamePixels(Square(), SlideCell(3)));
}

TEST_F(InfoStripTest, AClickOpensTheAboutBoxWithTheAnimationStoppedAndThePromptHidden) {
    p.Move(OnScreen(kFlag[kLangGbr].x, kFlag[kLangGbr].y));  // over the British flag: the prompt shows
    OverStrip();                 // straight onto the strip: both labels show
    p.Advance(50);
    p.Click(OnScreen(kStrip.x, kStrip.y));
    const auto box = AboutBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->visible);
    EXPECT_TRUE(box->active);
    EXPECT_FALSE(LanguageScreen()->enabled);
    bool prompt = true;
    Call([&] { prompt = Form1->Label1->Visible(); });
    EXPECT_FALSE(prompt);
    EXPECT_FALSE(Running());

    p.Click(box->ClientPoint(kAboutOk.x, kAboutOk.y));
    // Closing only hides the box. Its window is still found, which is why the result can be used
    // without a check.
    EXPECT_FALSE(AboutBox()->visible);
    EXPECT_TRUE(LanguageScreen()->enabled);
    // Closing the box does not restart the timer, even after 500 ms; it takes a new move over the
    // strip.
    p.Advance(500);
    EXPECT_FALSE(Running());
    OverStrip(3);
    EXPECT_TRUE(Running());
}

TEST_F(InfoStripTest, TheAboutBoxClosingOverTheStoppedStripLeavesThePlainStrip) {
    OverStrip();
    p.Advance(150);  // cells 1 to 3 drawn
    ASSERT_FALSE(SamePixels(Square(), PlainSquare()));
    // Kept before the click, because the square no longer shows this cell once the box has closed.
    const gfx::Surface lastCell = Square();
    p.Click(OnScreen(kStrip.x, kStrip.y));
    const auto box = AboutBox();
    ASSERT_TRUE(box);
    const gfx::Point at = OnScreen(kStripSquare.left, kStripSquare.top);
    // An intersection equal to the square means that the box covers all of it, so closing the box
    // uncovers every pixel compared below.
    ASSERT_EQ(box->rect.Intersect({at.x, at.y, at.x + 39, at.y + 39}), (gfx::Rect{at.x, at.y, at.x + 39, at.y + 39}));
    p.Click(box->ClientPoint(kAboutOk.x, kAboutOk.y));
    ASSERT_FALSE(AboutBox()->visible);
    // Uncovered while stopped: PaintBox1Paint draws the strip without the last cell.
    EXPECT_FALSE(Running());
    EXPECT_TRUE(SamePixels(Square(), PlainSquare()));
    EXPECT_FALSE(SamePixels(Square(), lastCell));
}

TEST_F(InfoStripTest, TheAnimationGoesOnAfterTheStripIsLeftWithoutABackgroundMove) {
    OverStrip();
    p.Move(OnScreen(kFlag[kLangGbr].x, kFlag[kLangGbr].y));  // a jump onto a flag: no move over the background
    // Four steps draw cells 1 to 4, which leaves the count at 5.
    p.Advance(200);
    EXPECT_TRUE(Running());
    EXPECT_EQ(Frame(), 5);
}

}  // namespace
