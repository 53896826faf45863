// Push buttons and picture buttons: mouse, keyboard, modal result, pressed look and glyphs.
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

// Starts a form with two push buttons and a picture button before each test, drives them with
// simulated mouse and keys, and checks a click counter, the form's modal result or the pixels on
// the screen. The controls are created in the callback that StartForm runs before the message
// loop, and later calls to them mostly go through p.Call. Only button has a click handler, so
// clicks shows whether input reached that one control. The last test needs no form at all: it sets
// kinds on a picture button without an owner and reads its properties back.
class ButtonTest : public FormTest {
protected:
    void SetUp() override {
        StartForm([&](vcl::TForm& f) {
            other = new vcl::TButton(&f);
            other->SetParent(&f);
            other->SetBounds(10, 50, 75, 25);
            other->SetCaption("Other");
            button = new vcl::TButton(&f);
            button->SetParent(&f);
            button->SetBounds(10, 10, 75, 25);
            button->SetCaption("&OK");
            button->SetModalResult(vcl::mrOk);
            button->OnClick = [this](vcl::TObject*) { ++clicks; };
            glyphed = new vcl::TBitBtn(&f);
            glyphed->SetParent(&f);
            glyphed->SetBounds(100, 10, 89, 29);
            glyphed->Glyph()->LoadFromResourceName("check.bmp");
            glyphed->SetNumGlyphs(2);
            button->SetFocus();
        });
    }
    // Pixels of a colour on the face, inside the 3D edges.
    int Count(vcl::TControl* c, gfx::Pixel colour) {
        int n = 0;
        // Each row takes a screenshot of its own; for the 89 x 29 picture button that is rows 3 to
        // 25, columns 3 to 85.
        for (int y = 3; y < c->Height() - 3; ++y) n += CountInRow(c, y, 3, c->Width() - 3, colour);
        return n;
    }
    vcl::TButton *button = nullptr, *other = nullptr;
    vcl::TBitBtn* glyphed = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickPressesItAndSetsTheFormsModalResult) {
    p.Click(At(button, 30, 12));
    EXPECT_EQ(clicks, 1);
    vcl::TModalResult r = vcl::mrNone;
    p.Call([&] { r = form->ModalResult(); });
    EXPECT_EQ(r, vcl::mrOk);
    // A press that leaves the button before its release does nothing.
    p.Move(At(button, 30, 12));
    p.Press();
    // Row 60 is past the 25-pixel height. It is (40, 70) on the form, which is over other, and
    // that has no handler to count.
    p.Move(At(button, 30, 60));
    p.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, EnterAndSpacePressTheFocusedButton) {
    p.Call([&] { button->SetFocus(); });
    p.Key(win::VK_RETURN);
    p.Key(win::VK_SPACE);
    EXPECT_EQ(clicks, 2);
    // With the focus on other, the same key must leave the count at 2.
    p.Call([&] { other->SetFocus(); });
    p.Key(win::VK_SPACE);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressedLookAndFocusFrame) {
    // SetUp gave the focus to button, so other starts with its unfocused look.
    EXPECT_EQ(PixelOf(other, 0, 0), kWhite);  // raised: white outside at the top left
    EXPECT_EQ(PixelOf(other, 74, 24), kBlack);
    EXPECT_EQ(PixelOf(other, 73, 23), kGrey);
    p.Move(At(other, 30, 12));
    p.Press();
    EXPECT_EQ(PixelOf(other, 0, 0), kBlack);  // focused now: the black frame
    EXPECT_EQ(PixelOf(other, 1, 1), kGrey);   // pressed in: a flat shadow
    // Releasing keeps the focus, so the black frame stays at the corner and the white highlight
    // returns one pixel further in.
    p.Release();
    EXPECT_EQ(PixelOf(other, 1, 1), kWhite);
    EXPECT_EQ(PixelOf(other, 0, 0), kBlack);
}

TEST_F(ButtonTest, GlyphIsDrawnWithoutItsTransparentColourAndGreyedWhenDisabled) {
    const gfx::Pixel olive = gfx::Rgb(128, 128, 0), green = gfx::Rgb(0, 255, 0);
    EXPECT_GT(Count(glyphed, green), 10);
    EXPECT_EQ(Count(glyphed, olive), 0);
    p.Call([&] { glyphed->SetEnabled(false); });
    EXPECT_EQ(Count(glyphed, green), 0);
    // kGrey is 128, not the 192 of the face, and Count skips the outer three pixels, so the shadow
    // edge is not counted as glyph.
    EXPECT_GT(Count(glyphed, kGrey), 10);
}

TEST(BitBtnKindTest, KindGivesCaptionAndModalResult) {
    vcl::TBitBtn b(nullptr);
    b.SetKind(vcl::bkCancel);
    EXPECT_EQ(b.Caption(), "Cancel");
    EXPECT_EQ(b.ModalResult(), vcl::mrCancel);
    EXPECT_TRUE(b.Cancel());
    // A second kind on the same object must replace the caption and result that the first one set.
    b.SetKind(vcl::bkOK);
    EXPECT_EQ(b.Caption(), "OK");
    EXPECT_EQ(b.ModalResult(), vcl::mrOk);
    EXPECT_TRUE(b.Default());
}

}  // namespace
}  // namespace controls_test
