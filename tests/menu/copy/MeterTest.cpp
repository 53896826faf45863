// The segment meter on a small form of the headless desktop: what each change draws, read from
// the window's pixels as the screen shows them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "HeadlessBackend.h"
#include "MeterPixels.h"
#include "Vcl.h"
#include "W95Meter.h"
#include "WinSys.h"

using namespace vcl;
using namespace metertest;

namespace {

class MeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::InstallBackend(std::make_unique<win::HeadlessBackend>(win::Size{800, 600}));
        InitModule();
        form = new TForm(Application);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 400, 100);
        form->Show();
        meter = new TW95Meter(form);
        meter->SetParent(form);
        meter->SetBounds(4, 6, kWidth, kHeight);
        // The copy dialog's meter; each change draws at once.
        meter->SetSegmentWidth(4);
        meter->SetSegmentColor(clRed);
        meter->SetBackGroundColor(clBlack);
    }
    void TearDown() override { DoneModule(); }

    // The window as the screen shows it (no frame: the client area).
    gfx::Surface Shot() const { return win::ComposeWindow(form->Handle()); }
    gfx::Point Origin() const { return {meter->Left(), meter->Top()}; }
    int Blocks() const { return CountBlocks(Shot(), Origin()); }
    std::string Diff(int blocks) const { return Differences(Shot(), Origin(), blocks); }
    gfx::Pixel At(const TControl* c, int x, int y) const { return Shot().GetPixel(c->Left() + x, c->Top() + y); }

    // Paints over the meter, to see whether the next step draws.
    void Scribble(TControl* c, TColor color = clYellow) {
        TCanvas* canvas = form->Canvas();
        canvas->Brush()->SetColor(color);
        canvas->FillRect(c->BoundsRect());
    }
    // The platform's paint cycle, as when the dialog is uncovered.
    void FullPaint() { form->Repaint(); }

    TForm* form = nullptr;
    TW95Meter* meter = nullptr;
};

TEST(MeterDefaults, ConstructorSetsDefaultsWithoutSetters) {
    win::InstallBackend(std::make_unique<win::HeadlessBackend>(win::Size{800, 600}));
    InitModule();
    auto* m = new TW95Meter(Application);
    EXPECT_EQ(m->Width(), 100);
    EXPECT_EQ(m->Height(), 18);
    EXPECT_EQ(m->Percent(), 0);
    EXPECT_EQ(m->BackGroundColor(), clBtnFace);
    EXPECT_EQ(m->SegmentColor(), clNavy);
    EXPECT_EQ(m->SegmentWidth(), 8);
    EXPECT_EQ(m->SegmentGap(), 2);
    EXPECT_EQ(m->EdgeStyle(), st95Lowered);
    DoneModule();
}

struct BlocksCase {
    int percent, blocks;
};
std::ostream& operator<<(std::ostream& out, const BlocksCase& c) {
    return out << c.percent << "% -> " << c.blocks << " blocks";
}

class MeterWorkedExample : public MeterTest, public ::testing::WithParamInterface<BlocksCase> {};

// Each percentage from an empty meter, and again after a full paint: frame, background and
// exactly the blocks of the rule, pixel for pixel.
TEST_P(MeterWorkedExample, ShowsTheBlocksOfThePercentage) {
    const auto [percent, blocks] = GetParam();
    FullPaint();
    meter->SetPercent(static_cast<std::int16_t>(percent));
    EXPECT_EQ(meter->Percent(), percent);
    EXPECT_EQ(Diff(blocks), "") << percent << "% drawn by the setter";
    FullPaint();
    EXPECT_EQ(Diff(blocks), "") << percent << "% drawn by Paint";
}

INSTANTIATE_TEST_SUITE_P(DialogMeter, MeterWorkedExample,
                         ::testing::Values(BlocksCase{0, 0}, BlocksCase{1, 0}, BlocksCase{2, 1}, BlocksCase{3, 1},
                                           BlocksCase{4, 2}, BlocksCase{6, 2}, BlocksCase{48, 20},
                                           BlocksCase{50, 20}, BlocksCase{51, 21}, BlocksCase{94, 39},
                                           BlocksCase{96, 39}, BlocksCase{97, 40}, BlocksCase{100, 40}),
                         [](const auto& info) { return "Percent" + std::to_string(info.param.percent); });

TEST_F(MeterTest, ComparesBeforeClamping) {
    FullPaint();
    // The value already held draws nothing.
    Scribble(meter);
    meter->SetPercent(0);
    EXPECT_EQ(At(meter, 1, 1), Px(clYellow));
    // -5 differs from the held 0: stored as 0 and the empty meter painted afresh.
    meter->SetPercent(-5);
    EXPECT_EQ(meter->Percent(), 0);
    EXPECT_EQ(Diff(0), "");

    meter->SetPercent(150);
    EXPECT_EQ(meter->Percent(), 100);
    EXPECT_EQ(Diff(40), "");

    Scribble(meter);
    meter->SetPercent(100);
    EXPECT_EQ(At(meter, SegmentX(1), 4), Px(clYellow)) << "100 at 100 draws nothing";
    // 150 differs from the held 100: the same segments again, over what is there.
    meter->SetPercent(150);
    EXPECT_EQ(meter->Percent(), 100);
    EXPECT_EQ(At(meter, SegmentX(1), 4), Px(clRed));
    EXPECT_EQ(At(meter, SegmentX(40) + 3, 6), Px(clRed));
    EXPECT_EQ(At(meter, SegmentX(1) + 4, 5), Px(clYellow)) << "no Paint: the gaps keep what was there";
    EXPECT_EQ(At(meter, 0, 0), Px(clYellow));
}

TEST_F(MeterTest, AFallLeavesTheHigherSegmentsUntilTheNextPaint) {
    meter->SetPercent(80);
    EXPECT_EQ(Diff(33), "");
    meter->SetPercent(30);
    EXPECT_EQ(meter->Percent(), 30);
    EXPECT_EQ(Diff(33), "");
    FullPaint();
    EXPECT_EQ(Diff(12), "");
    meter->SetPercent(80);
    meter->SetPercent(0);
    EXPECT_EQ(Diff(0), "");
}

TEST_F(MeterTest, RaisedStyleSwapsTheFrameColours) {
    meter->SetEdgeStyle(st95Raised);
    EXPECT_EQ(At(meter, 0, 5), Px(clWhite));
    EXPECT_EQ(At(meter, 100, 0), Px(clWhite));
    EXPECT_EQ(At(meter, kWidth - 1, 5), Px(clGray));
    EXPECT_EQ(At(meter, 100, kHeight - 1), Px(clGray));
    EXPECT_EQ(At(meter, 1, 1), Px(clBlack));
}

TEST_F(MeterTest, PlainStyleDrawsAThinOutlineAndNoSegmentsOnPaint) {
    meter->SetPercent(50);
    meter->SetEdgeStyle(st95None);
    Scribble(meter);
    meter->SetBackGroundColor(clWhite);
    // The outermost ring is left as it was; a black outline inside it; the background within.
    EXPECT_EQ(At(meter, 0, 0), Px(clYellow));
    EXPECT_EQ(At(meter, kWidth - 1, kHeight - 1), Px(clYellow));
    EXPECT_EQ(At(meter, 1, 1), Px(clBlack));
    EXPECT_EQ(At(meter, kWidth - 2, 5), Px(clBlack));
    EXPECT_EQ(At(meter, 5, kHeight - 2), Px(clBlack));
    EXPECT_EQ(At(meter, SegmentX(1), 5), Px(clWhite)) << "Paint draws no segments at 50%";

    // A change of the percentage draws them ...
    meter->SetPercent(60);
    EXPECT_EQ(At(meter, SegmentX(1), 5), Px(clRed));
    EXPECT_EQ(At(meter, SegmentX(25), 5), Px(clRed));
    EXPECT_EQ(At(meter, SegmentX(26), 5), Px(clWhite));
    // ... and the Paint of any other change takes them away.
    meter->SetSegmentColor(clBlue);
    EXPECT_EQ(At(meter, SegmentX(1), 5), Px(clWhite));
    meter->SetPercent(61);
    EXPECT_EQ(At(meter, SegmentX(1), 5), Px(clBlue));
    FullPaint();
    EXPECT_EQ(At(meter, SegmentX(1), 5), Px(clWhite));
}

TEST_F(MeterTest, ASquareMeterFillsFromTheBottomUp) {
    auto* square = new TW95Meter(form);
    square->SetParent(form);
    square->SetBounds(300, 10, 40, 40);
    square->SetSegmentWidth(4);
    square->SetSegmentColor(clRed);
    square->SetBackGroundColor(clBlack);
    // 40 / 6 = 6 slots; 50% gives 3 segments at y 32, 26 and 20, each 4 rows, x 4 to 35.
    square->SetPercent(50);
    auto row = [&](int y) { return At(square, 20, y); };
    for (int y : {32, 35, 26, 29, 20, 23}) EXPECT_EQ(row(y), Px(clRed)) << y;
    for (int y : {36, 30, 31, 24, 19, 14}) EXPECT_EQ(row(y), Px(clBlack)) << y;
    EXPECT_EQ(At(square, 4, 33), Px(clRed));
    EXPECT_EQ(At(square, 35, 33), Px(clRed));
    EXPECT_EQ(At(square, 3, 33), Px(clBlack));
    EXPECT_EQ(At(square, 36, 33), Px(clBlack));
    // At 100% the sixth slot (y 2) lies in the margin and is left out.
    square->SetPercent(100);
    for (int y : {14, 17, 8, 11}) EXPECT_EQ(row(y), Px(clRed)) << y;
    for (int y : {4, 5, 6, 7}) EXPECT_EQ(row(y), Px(clBlack)) << y;
}

TEST_F(MeterTest, AStepLongerThanTheBarDrawsNoSegment) {
    meter->SetSegmentWidth(250);
    meter->SetPercent(100);
    const gfx::Surface s = Shot();
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) ASSERT_EQ(s.GetPixel(meter->Left() + x, meter->Top() + y), Px(clBlack));
}

TEST_F(MeterTest, ASegmentEndingAtTheMarginIsDrawnAndOneBeyondItIsNot) {
    // 252 wide: 42 slots; the 41st ends at x 247, just inside the margin, the 42nd would not fit.
    meter->SetBounds(4, 6, 252, kHeight);
    FullPaint();
    meter->SetPercent(100);
    EXPECT_EQ(At(meter, SegmentX(41), 5), Px(clRed));
    EXPECT_EQ(At(meter, SegmentX(41) + 3, 5), Px(clRed));
    EXPECT_EQ(At(meter, SegmentX(42), 5), Px(clBlack));
}

TEST_F(MeterTest, RefusesWidthsAndGapsOfZeroOrLess) {
    meter->SetPercent(50);
    Scribble(meter);
    for (std::int16_t v : {0, -1, -300}) {
        meter->SetSegmentWidth(v);
        meter->SetSegmentGap(v);
    }
    EXPECT_EQ(meter->SegmentWidth(), 4);
    EXPECT_EQ(meter->SegmentGap(), 2);
    EXPECT_EQ(At(meter, 1, 1), Px(clYellow)) << "a refused value draws nothing";
    // An accepted one paints: gap 3 gives 7-pixel steps, 35 slots, 18 segments at 50%.
    meter->SetSegmentGap(3);
    EXPECT_EQ(At(meter, 1, 1), Px(clBlack));
    EXPECT_EQ(At(meter, 4 + 7 * 17, 5), Px(clRed));
    EXPECT_EQ(At(meter, 4 + 7 * 18, 5), Px(clBlack));
    EXPECT_EQ(At(meter, 8, 5), Px(clBlack));
}

// ---- From a form resource ------------------------------------------------------------------

class TMeterForm : public TForm {
public:
    TMeterForm(TComponent* owner, std::string_view text) : TForm(owner) {
        RegisterW95Meter();
        LoadFormText(*this, ClassInfo(), text, "MeterForm.dfm");
    }
    static const FormClassInfo& ClassInfo() {
        static const FormClassInfo info{"TMeterForm", "MeterForm.dfm", {Field("W95", &TMeterForm::W95)}, {}};
        return info;
    }
    TW95Meter* W95 = nullptr;
};

std::string Layout(const std::string& meterLines) {
    return "object MeterForm: TMeterForm\n"
           "  BorderStyle = bsNone\n"
           "  ClientWidth = 300\n"
           "  ClientHeight = 40\n"
           "  object W95: TW95Meter\n"
           "    Left = 4\n"
           "    Top = 6\n" +
           meterLines +
           "  end\n"
           "end\n";
}

TEST(MeterLayout, StoredValuesGoThroughTheSettersInOrder) {
    win::InstallBackend(std::make_unique<win::HeadlessBackend>(win::Size{800, 600}));
    InitModule();
    auto* f = new TMeterForm(Application, Layout("    Width = 247\n"
                                                 "    Height = 11\n"
                                                 "    EdgeStyle = st95Raised\n"
                                                 "    SegmentGap = 0\n"
                                                 "    SegmentWidth = 4\n"
                                                 "    SegmentColor = clRed\n"
                                                 "    BackGroundColor = 0\n"
                                                 "    Percent = 150\n"));
    ASSERT_NE(f->W95, nullptr);
    EXPECT_EQ(f->W95->Width(), 247);
    EXPECT_EQ(f->W95->Height(), 11);
    EXPECT_EQ(f->W95->EdgeStyle(), st95Raised);
    EXPECT_EQ(f->W95->SegmentGap(), 2) << "0 is refused by the setter";
    EXPECT_EQ(f->W95->SegmentWidth(), 4);
    EXPECT_EQ(f->W95->SegmentColor(), clRed);
    EXPECT_EQ(f->W95->BackGroundColor(), clBlack);
    EXPECT_EQ(f->W95->Percent(), 100) << "clamped by the setter";

    // The platform's paint cycle shows the stored state.
    f->Show();
    f->Repaint();
    const gfx::Surface s = win::ComposeWindow(f->Handle());
    EXPECT_EQ(s.GetPixel(4, 6 + 5), Px(clWhite));
    EXPECT_EQ(s.GetPixel(4 + kWidth - 1, 6 + 5), Px(clGray));
    EXPECT_EQ(CountBlocks(s, {4, 6}), 40);
    DoneModule();
}

TEST(MeterLayout, UnstoredValuesKeepTheDefaultsAndBadStylesAreErrors) {
    win::InstallBackend(std::make_unique<win::HeadlessBackend>(win::Size{800, 600}));
    InitModule();
    auto* f = new TMeterForm(Application, Layout(""));
    EXPECT_EQ(f->W95->Width(), 100);
    EXPECT_EQ(f->W95->Height(), 18);
    EXPECT_EQ(f->W95->EdgeStyle(), st95Lowered);
    EXPECT_EQ(f->W95->SegmentColor(), clNavy);
    EXPECT_THROW(new TMeterForm(Application, Layout("    EdgeStyle = st95Sunken\n")), EResourceError);
    DoneModule();
}

}  // namespace
