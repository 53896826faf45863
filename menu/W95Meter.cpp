#include "W95Meter.h"

using namespace vcl;

TW95Meter::TW95Meter(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetWidth(100);
    SetHeight(18);
    // Straight into the values: a meter that is being made draws nothing.
    FPercent = 0;
    FBackGroundColor = clBtnFace;
    FSegmentColor = clNavy;
    // With the gap of 2 this makes a step of 10 pixels, so the default width of 100 counts ten
    // steps.
    FSegmentWidth = 8;
    FSegmentGap = 2;
    FEdgeStyle = st95Lowered;
}

void TW95Meter::SetPercent(std::int16_t Value) {
    // Compared before clamping: writing -5 at 0 still repaints the empty meter.
    if (Value == FPercent) return;
    FPercent = Value;
    // Out-of-range values are stored clamped: 150 becomes 100 and -5 becomes 0.
    if (FPercent < 0) FPercent = 0;
    if (FPercent > 100) FPercent = 100;
    // Painting at 0 clears the inside; DrawSegments then counts no blocks and adds nothing.
    if (FPercent == 0) Paint();
    DrawSegments();
}

void TW95Meter::SetBackGroundColor(TColor Value) {
    if (Value == FBackGroundColor) return;
    FBackGroundColor = Value;
    Paint();
}

void TW95Meter::SetSegmentColor(TColor Value) {
    if (Value == FSegmentColor) return;
    FSegmentColor = Value;
    Paint();
}

void TW95Meter::SetSegmentWidth(std::int16_t Value) {
    // Refusing zero and below here and in SetSegmentGap keeps the step at 2 or more, so
    // segmentCount never divides by zero.
    if (Value == FSegmentWidth || Value <= 0) return;
    FSegmentWidth = Value;
    Paint();
}

void TW95Meter::SetSegmentGap(std::int16_t Value) {
    if (Value == FSegmentGap || Value <= 0) return;
    FSegmentGap = Value;
    Paint();
}

void TW95Meter::SetEdgeStyle(StyleType Value) {
    if (Value == FEdgeStyle) return;
    FEdgeStyle = Value;
    Paint();
}

void TW95Meter::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(FBackGroundColor);
    if (FEdgeStyle == st95None) {
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(clBlack);
        canvas->Rectangle(1, 1, Width() - 1, Height() - 1);
        return;
    }
    const bool lowered = FEdgeStyle == st95Lowered;
    canvas->Pen()->SetWidth(2);
    // Dark top and left edges with light bottom and right ones look sunken; swapping the two
    // colours looks raised.
    canvas->Pen()->SetColor(lowered ? clGray : clWhite);
    // From one below the last row, so that the left side reaches the bottom corner.
    canvas->MoveTo(0, Height());
    canvas->LineTo(0, 0);
    canvas->LineTo(Width() - 1, 0);
    canvas->Pen()->SetColor(lowered ? clWhite : clGray);
    canvas->LineTo(Width() - 1, Height() - 1);
    canvas->LineTo(0, Height() - 1);
    // The inside covers all but the outermost ring, which leaves a frame one pixel wide.
    canvas->Pen()->SetWidth(0);
    canvas->Brush()->SetColor(FBackGroundColor);
    // An outline in the fill colour leaves one even area without a border of its own.
    canvas->Pen()->SetColor(FBackGroundColor);
    canvas->Rectangle(1, 1, Width() - 1, Height() - 1);
    if (FPercent > 0) DrawSegments();
}

void TW95Meter::DrawSegments() {
    TCanvas* canvas = Canvas();
    const int step = FSegmentWidth + FSegmentGap;

    // The number of segments for the percentage, from the length along the bar; the margins are
    // not taken off, so the last ones may not fit and are then left out.
    auto segmentCount = [this, step](int length) -> long {
        // Only whole steps count: a length of 105 with a step of 10 gives 10, and 50 percent of
        // that is 5 blocks.
        const int n = length / step;
        return Round(static_cast<long double>(n) * (static_cast<long double>(FPercent) / 100.0L));
    };

    auto DrawHorizontalSegments = [&] {
        const long count = segmentCount(Width());
        // Too thin to hold a segment across: nothing to draw.
        if (count < 1 || Height() - 4 <= 4) return;
        int x = 4;
        for (long k = 1; k <= count; ++k) {
            // Blocks stay 4 pixels clear of the ends. At width 100 and 100 percent the ninth block
            // runs from 84 to 92 and fits; the tenth would end at 102, past 96, and is skipped.
            if (x + FSegmentWidth <= Width() - 4) canvas->Rectangle(x, 4, x + FSegmentWidth, Height() - 4);
            x += step;
        }
    };

    auto DrawVerticalSegments = [&] {
        const long count = segmentCount(Height());
        if (count < 1 || Width() - 4 <= 4) return;
        // The first block rests 4 pixels above the bottom and later ones climb: at height 100 with
        // the default sizes, y runs 88, 78, 68.
        int y = Height() - 4 - FSegmentWidth;
        for (long k = 1; k <= count; ++k) {
            if (y >= 4) canvas->Rectangle(4, y, Width() - 4, y + FSegmentWidth);
            y -= step;
        }
    };

    canvas->Pen()->SetColor(FSegmentColor);
    canvas->Brush()->SetColor(FSegmentColor);
    // A square meter counts as vertical.
    if (Width() > Height())
        DrawHorizontalSegments();
    else
        DrawVerticalSegments();
}

bool TW95Meter::SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) {
    static const prop::EnumNames<StyleType> styles{
        {"st95None", st95None}, {"st95Lowered", st95Lowered}, {"st95Raised", st95Raised}};
    static const PropertyTable<TW95Meter> published{
        {"EdgeStyle", styles, &TW95Meter::SetEdgeStyle},
        {"SegmentGap", prop::Int, &TW95Meter::SetSegmentGap},
        {"SegmentWidth", prop::Int, &TW95Meter::SetSegmentWidth},
        {"SegmentColor", prop::Color, &TW95Meter::SetSegmentColor},
        {"BackGroundColor", prop::Color, &TW95Meter::SetBackGroundColor},
        {"Percent", prop::Int, &TW95Meter::SetPercent},
    };
    return published.Write(*this, name, value, ctx) || TGraphicControl::SetProperty(name, value, ctx);
}

void RegisterW95Meter() {
    if (IsComponentClassRegistered("TW95Meter")) return;
    RegisterComponentClass("TW95Meter", [](TComponent* owner) -> TComponent* { return new TW95Meter(owner); });
}
