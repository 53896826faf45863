// Labels: the "&" prefix, sizing to the text, transparency and cutting at the edges.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

// Checks how a label turns its caption into shown text, size and pixels. The first two tests use a
// label without owner or form and read DisplayText, Width and Height directly. The painting tests
// place labels on a form through StartForm, take font measures inside p.Call, and then read pixels
// at positions relative to a label. Because the expected widths and rows come from the font
// itself, they follow the font instead of being fixed numbers.
TEST(LabelPrefixTest, DoubleAmpersandShowsOneAndASingleOneMarksTheNextCharacter) {
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"Levels for Command && Conquer", "Levels for Command & Conquer"},
        {"&File", "File"},
        {"Save &As", "Save As"},
        {"&&&x", "&x"},
        {"end&", "end"},
        {"plain", "plain"},
    };
    vcl::TLabel label(nullptr);
    // One label serves all rows, so SetCaption has to replace the former text completely. In
    // "&&&x" the first two ampersands give one shown "&" and the third marks "x" and is dropped.
    // In "end&" the last one has nothing to mark and is dropped too.
    for (const auto& c : cases) {
        label.SetCaption(c.caption);
        EXPECT_EQ(label.DisplayText(), c.shown) << c.caption;
    }
    label.SetShowAccelChar(false);
    label.SetCaption("A && B");
    EXPECT_EQ(label.DisplayText(), "A && B");
}

TEST(LabelPrefixTest, AutoSizeTakesTheWidthOfTheShownText) {
    vcl::TLabel label(nullptr);
    label.SetCaption("Command && Conquer");
    // The canvas keeps its default font, so the widths agree only while a new label starts with
    // the same one.
    vcl::TCanvas measure;
    EXPECT_EQ(label.Width(), measure.TextWidth("Command & Conquer"));
    EXPECT_EQ(label.Height(), 13);
    label.SetAutoSize(false);
    label.SetCaption("a much longer caption than before");
    EXPECT_EQ(label.Width(), measure.TextWidth("Command & Conquer"));
}

class LabelPaintTest : public FormTest {};

TEST_F(LabelPaintTest, AcceleratorIsUnderlinedAndADoubledAmpersandIsNot) {
    vcl::TLabel *marked = nullptr, *doubled = nullptr;
    StartForm([&](vcl::TForm& f) {
        marked = new vcl::TLabel(&f);
        marked->SetParent(&f);
        // The zero size is enough here, since setting the caption sizes the label to its text.
        marked->SetBounds(10, 10, 0, 0);
        marked->SetCaption("&x");
        doubled = new vcl::TLabel(&f);
        doubled->SetParent(&f);
        doubled->SetBounds(10, 40, 0, 0);
        doubled->SetCaption("&&x");
    });
    int ascent = 0, ampWidth = 0, xWidth = 0;
    p.Call([&] {
        auto font = marked->Font()->Handle();
        ascent = font->Ascent();
        ampWidth = font->TextWidth("&");
        xWidth = font->TextWidth("x");
    });
    // The row under the baseline holds a full line under "x" and nothing under "&x".
    EXPECT_EQ(CountInRow(marked, ascent + 1, 0, xWidth, kBlack), xWidth);
    // The range spans "&" and "x" together, so a line under either character would be counted.
    EXPECT_EQ(CountInRow(doubled, ascent + 1, 0, ampWidth + xWidth, kBlack), 0);
}

TEST_F(LabelPaintTest, TransparentLabelShowsWhatLiesBeneathAndTextIsCutAtItsEdges) {
    vcl::TLabel *clear = nullptr, *solid = nullptr;
    StartForm([&](vcl::TForm& f) {
        auto* image = new vcl::TImage(&f);
        image->SetParent(&f);
        image->SetBounds(0, 0, 40, 30);
        image->Picture()->Bitmap()->LoadFromResourceName("halves.bmp");  // red on the left
        clear = new vcl::TLabel(&f);
        clear->SetParent(&f);
        clear->SetAutoSize(false);
        clear->SetTransparent(true);
        // Ten "W" are far wider than 15 pixels, which forces the text past the edge, and a height
        // of 20 leaves free rows below the text. Pixel 0, 18 of this label is 2, 20 on the form,
        // still inside the left half of the 40 by 30 picture.
        clear->SetBounds(2, 2, 15, 20);
        clear->SetCaption("WWWWWWWWWW");
        solid = new vcl::TLabel(&f);
        solid->SetParent(&f);
        solid->SetAutoSize(false);
        solid->SetBounds(2, 40, 15, 20);
        solid->SetCaption("WWWWWWWWWW");
    });
    EXPECT_EQ(PixelOf(clear, 0, 18), kRed);  // below the text: the picture
    EXPECT_EQ(PixelOf(solid, 0, 18), kFace);
    // The text stops at the label's right edge.
    EXPECT_EQ(PixelOf(solid, 15, 5), kFace);
    EXPECT_EQ(CountInRow(solid, 5, 15, 40, kBlack), 0);
    // Row 5 does cross the letters, so the zero counted to the right of the edge comes from
    // cutting and not from an empty row.
    EXPECT_GT(CountInRow(solid, 5, 0, 15, kBlack), 0);
}

}  // namespace
}  // namespace controls_test
