// The canvas, pixel by pixel: lines without their end point, rectangles with exclusive right and
// bottom edges, thin pens, copies and clipping to the control.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

using vcl::TBitmap;
using vcl::TCanvas;

// A white bitmap with its canvas.
struct Paper {
    // The brush is left white after the fill, so a test that wants another fill colour has to set
    // it.
    explicit Paper(int w, int h) {
        bmp.SetSize(w, h);
        c = bmp.Canvas();
        c->Brush()->SetColor(vcl::clWhite);
        c->FillRect({0, 0, w, h});
    }
    // Reads the surface directly, so what the canvas drew is checked without relying on the
    // canvas's own Pixels.
    gfx::Pixel At(int x, int y) const { return bmp.Surface().GetPixel(x, y); }
    TBitmap bmp;
    // Borrowed from bmp, so it is valid only as long as bmp lives.
    TCanvas* c = nullptr;
};

TEST(CanvasTest, LineToLeavesOutTheEndPointAndDrawsEachJointOnce) {
    Paper p(10, 10);
    p.c->Pen()->SetColor(vcl::clBlack);
    p.c->MoveTo(1, 1);
    p.c->LineTo(5, 1);
    // This line starts at (5, 1), the pixel the first line left out, so the corner is painted
    // once, by the second line.
    p.c->LineTo(5, 4);
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(p.At(x, 1), kBlack) << x;
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(p.At(5, y), kBlack) << y;
    EXPECT_EQ(p.At(5, 4), kWhite);  // the last end point
    EXPECT_EQ(p.At(0, 1), kWhite);
    // The pen still moves to the end point although that pixel is not painted; this is what lets
    // the next LineTo continue from it.
    EXPECT_EQ(p.c->PenPos(), (vcl::TPoint{5, 4}));
}

TEST(CanvasTest, PenWidthZeroDrawsOnePixelWide) {
    Paper p(10, 10);
    p.c->Pen()->SetColor(vcl::clRed);
    p.c->Pen()->SetWidth(0);
    p.c->MoveTo(0, 3);
    p.c->LineTo(6, 3);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(p.At(x, 3), kRed) << x;
    // White rows directly above and below show that width 0 gives a line one pixel thick, neither
    // none nor more.
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(p.At(x, 2), kWhite) << x;
        EXPECT_EQ(p.At(x, 4), kWhite) << x;
    }
}

TEST(CanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrushRightAndBottomExclusive) {
    // The sides differ so that mixing up width and height would fail. The rectangle (1, 1, 11, 8)
    // covers x 1 to 10 and y 1 to 7.
    constexpr int W = 12, H = 9;
    Paper p(W, H);
    p.c->Pen()->SetColor(vcl::clRed);
    p.c->Brush()->SetColor(vcl::clBlue);
    p.c->Rectangle(1, 1, W - 1, H - 1);  // covers x 1..W-2, y 1..H-2
    EXPECT_EQ(p.At(1, 1), kRed);
    EXPECT_EQ(p.At(W - 2, 1), kRed);
    EXPECT_EQ(p.At(1, H - 2), kRed);
    EXPECT_EQ(p.At(W - 2, H - 2), kRed);
    EXPECT_EQ(p.At(5, 1), kRed);
    EXPECT_EQ(p.At(W - 2, 4), kRed);
    // The fill starts right inside the one-pixel outline: from (2, 2) to (9, 6).
    EXPECT_EQ(p.At(2, 2), kBlue);
    EXPECT_EQ(p.At(W - 3, H - 3), kBlue);
    // The outermost ring stays untouched.
    EXPECT_EQ(p.At(0, 0), kWhite);
    EXPECT_EQ(p.At(W - 1, 4), kWhite);
    EXPECT_EQ(p.At(4, H - 1), kWhite);

    // The meter's frame: a pen of the background colour, width 0, over all but the outer ring.
    p.c->Pen()->SetWidth(0);
    p.c->Pen()->SetColor(vcl::clBlack);
    p.c->Brush()->SetColor(vcl::clBlack);
    // The same corners again: both the red outline and the blue inside must be covered, and the
    // outer ring must stay white.
    p.c->Rectangle(1, 1, W - 1, H - 1);
    EXPECT_EQ(p.At(1, 1), kBlack);
    EXPECT_EQ(p.At(W - 2, H - 2), kBlack);
    EXPECT_EQ(p.At(W - 1, H - 1), kWhite);
}

TEST(CanvasTest, ClearBrushLeavesTheInsideAlone) {
    Paper p(8, 8);
    p.c->Brush()->SetColor(vcl::clLime);
    // Filled before the style changes, so that an inside left alone is lime and cannot be taken
    // for the white of a new sheet.
    p.c->FillRect({0, 0, 8, 8});
    p.c->Brush()->SetStyle(vcl::bsClear);
    p.c->Pen()->SetColor(vcl::clBlack);
    p.c->Rectangle(0, 0, 8, 8);
    EXPECT_EQ(p.At(0, 0), kBlack);
    EXPECT_EQ(p.At(7, 7), kBlack);
    EXPECT_EQ(p.At(3, 3), kGreen);
}

TEST(CanvasTest, CopyRectCopiesPlainlyAndStretchesWhenSizesDiffer) {
    Paper src(4, 4), dst(12, 12);
    src.c->SetPixels(0, 0, vcl::clRed);
    src.c->SetPixels(1, 0, vcl::clBlue);
    src.c->SetPixels(0, 1, vcl::clLime);
    src.c->SetPixels(1, 1, vcl::clBlack);
    // Equal sizes, so source pixel (x, y) lands at (5 + x, 6 + y).
    dst.c->CopyRect({5, 6, 7, 8}, src.c, {0, 0, 2, 2});
    EXPECT_EQ(dst.At(5, 6), kRed);
    EXPECT_EQ(dst.At(6, 6), kBlue);
    EXPECT_EQ(dst.At(5, 7), kGreen);
    EXPECT_EQ(dst.At(6, 7), kBlack);
    // The columns on both sides of the 2 x 2 target, x 7 and x 4, must be untouched.
    EXPECT_EQ(dst.At(7, 6), kWhite);
    EXPECT_EQ(dst.At(4, 6), kWhite);

    // Each source pixel becomes a 2 x 2 block: (3, 1) halves to source (1, 0), which is blue, and
    // (1, 2) to source (0, 1), which is lime.
    dst.c->CopyRect({0, 0, 4, 4}, src.c, {0, 0, 2, 2});  // twice the size
    EXPECT_EQ(dst.At(0, 0), kRed);
    EXPECT_EQ(dst.At(1, 1), kRed);
    EXPECT_EQ(dst.At(2, 0), kBlue);
    EXPECT_EQ(dst.At(3, 1), kBlue);
    EXPECT_EQ(dst.At(1, 2), kGreen);
    EXPECT_EQ(dst.At(3, 3), kBlack);
}

// A canvas aimed at a control at (5, 5), 10 x 10, of a larger surface.
TEST(CanvasTest, DrawingIsClippedToTheTargetOnePixelInsideOneOutside) {
    gfx::Surface s(20, 20, kWhite);
    TCanvas c;
    std::vector<gfx::Rect> drawn;
    // The canvas origin sits at surface (5, 5), the clip is given in surface coordinates, and the
    // callback collects the areas reported as drawn.
    c.SetTarget({&s, {5, 5}, {5, 5, 15, 15}, [&](const gfx::Rect& r) { drawn.push_back(r); }});
    c.Brush()->SetColor(vcl::clNavy);
    // In surface coordinates this runs from (0, 0) to (35, 35), beyond the clip on all four sides,
    // so only 5 to 14 may change.
    c.FillRect({-5, -5, 30, 30});
    EXPECT_EQ(s.GetPixel(5, 5), kNavy);
    EXPECT_EQ(s.GetPixel(4, 4), kWhite);
    EXPECT_EQ(s.GetPixel(14, 14), kNavy);
    EXPECT_EQ(s.GetPixel(15, 15), kWhite);
    EXPECT_EQ(s.GetPixel(15, 10), kWhite);
    // One fill gives one report. The test stops here otherwise, because the next line reads the
    // first element.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], (gfx::Rect{5, 5, 15, 15}));  // what was drawn, in surface coordinates

    c.Pen()->SetColor(vcl::clRed);
    c.MoveTo(-3, 2);
    // Canvas row 2 is surface row 7. The line would span surface x 2 to 24, and the clip keeps 5
    // to 14.
    c.LineTo(20, 2);
    EXPECT_EQ(s.GetPixel(5, 7), kRed);
    EXPECT_EQ(s.GetPixel(14, 7), kRed);
    EXPECT_EQ(s.GetPixel(4, 7), kWhite);
    EXPECT_EQ(s.GetPixel(15, 7), kWhite);
    // Reading uses canvas coordinates too: (0, 2) is the surface pixel (5, 7) checked above.
    EXPECT_EQ(c.Pixels(0, 2), vcl::clRed);
    EXPECT_EQ(c.Pixels(-1, 2), -1);  // outside the clip
}

TEST(CanvasTest, TextOutDrawsInTheFontColourOverTheBrushUnlessClear) {
    Paper p(60, 20);
    p.c->Font()->SetColor(vcl::clBlack);
    p.c->Brush()->SetColor(vcl::clYellow);
    const int w = p.c->TextWidth("Wg"), h = p.c->TextHeight("Wg");
    // The width sets the loop bounds below, so a text measured as empty would leave nothing to
    // count.
    ASSERT_GT(w, 4);
    EXPECT_EQ(h, 13);  // MS Sans Serif 8: 13-pixel cells
    p.c->TextOut(2, 2, "Wg");
    int ink = 0, ground = 0;
    for (int y = 2; y < 2 + h; ++y)
        for (int x = 2; x < 2 + w; ++x) {
            // Each comparison adds 0 or 1; pixels of any other colour count for neither sum.
            ink += p.At(x, y) == kBlack;
            ground += p.At(x, y) == gfx::Rgb(255, 255, 0);
        }
    EXPECT_GT(ink, 5);
    EXPECT_GT(ground, ink);
    // The brush background ends with the text cell: the first column after it is still the white
    // of the sheet.
    EXPECT_EQ(p.At(2 + w, 2), kWhite);
    // Writing moves the pen to the right end of the text but keeps it at the top of the line.
    EXPECT_EQ(p.c->PenPos(), (vcl::TPoint{2 + w, 2}));

    Paper q(60, 20);
    q.c->Brush()->SetStyle(vcl::bsClear);
    q.c->TextOut(2, 2, "Wg");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) EXPECT_NE(q.At(x, y), gfx::Rgb(255, 255, 0));
}

TEST(ColorTest, SystemColoursAreThoseOf1995) {
    EXPECT_EQ(vcl::ColorToPixel(vcl::clBtnFace), kFace);
    EXPECT_EQ(vcl::ColorToPixel(vcl::clBtnShadow), kGrey);
    EXPECT_EQ(vcl::ColorToPixel(vcl::clBtnHighlight), kWhite);
    EXPECT_EQ(vcl::ColorToPixel(vcl::clWindow), kWhite);
    EXPECT_EQ(vcl::ColorToPixel(vcl::clWindowText), kBlack);
    EXPECT_EQ(vcl::ColorToPixel(vcl::clHighlight), kNavy);
    EXPECT_EQ(vcl::ColorToPixel(vcl::clRed), kRed);
    EXPECT_EQ(vcl::ColorToPixel(vcl::RGB(1, 2, 3)), gfx::Rgb(1, 2, 3));
    vcl::TColor c = 0;
    EXPECT_TRUE(vcl::IdentToColor("clBtnFace", c));
    EXPECT_EQ(c, vcl::clBtnFace);
    // Names are matched without regard to case. The variable still holds clBtnFace here, so the
    // next check also shows that it was written.
    EXPECT_TRUE(vcl::IdentToColor("CLNAVY", c));
    EXPECT_EQ(c, vcl::clNavy);
    EXPECT_FALSE(vcl::IdentToColor("clPink", c));
}

TEST(FontTest, HeightAndPointsAt96Dpi) {
    vcl::TFont f;
    // A negative height is the points scaled by 96 / 72 and rounded: 8 points give 10.67, so -11;
    // 10 give 13.33, so -13; 12 give exactly -16.
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    // The spec carries the same height without its sign.
    EXPECT_EQ(f.Spec().pixelHeight, 16);
    EXPECT_EQ(f.Spec().codePage, dos::AnsiCodePage());
    f.SetStyle(vcl::fsBold);
    EXPECT_TRUE(f.Spec().bold);
}

// A paint box's canvas draws straight onto the window, only within the box, and a repaint of
// the form shows what lies beneath again.
class PaintBoxCanvasTest : public FormTest {};

TEST_F(PaintBoxCanvasTest, DrawsOnTheScreenClippedToTheBoxAndARepaintRestores) {
    vcl::TPaintBox* box = nullptr;
    StartForm([&](vcl::TForm& f) {
        box = new vcl::TPaintBox(&f);
        box->SetParent(&f);
        box->SetBounds(10, 10, 20, 20);
    });
    p.Call([&] {
        vcl::TCanvas* c = box->Canvas();
        c->Brush()->SetColor(vcl::clRed);
        // Reaches 10 pixels beyond the box at the left and top and 80 at the right and bottom;
        // only the 20 x 20 box may turn red.
        c->FillRect({-10, -10, 100, 100});
    });
    EXPECT_EQ(PixelOf(box, 0, 0), kRed);
    EXPECT_EQ(PixelOf(box, 19, 19), kRed);
    EXPECT_EQ(PixelOf(box, -1, -1), kFace);
    EXPECT_EQ(PixelOf(box, 20, 20), kFace);
    EXPECT_EQ(PixelOf(box, 20, 5), kFace);
    // The box has no paint handler, so nothing draws the red again and the form's face returns.
    p.Call([&] { form->Repaint(); });
    EXPECT_EQ(PixelOf(box, 0, 0), kFace);
}

}  // namespace
}  // namespace controls_test
