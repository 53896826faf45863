// The segment meter: a progress bar that shows a percentage as a row of solid blocks inside a
// sunken, raised or plain frame. Wider than high it fills from the left, otherwise from the bottom.
#pragma once

#include <cstdint>
#include <string>

#include "Vcl.h"

enum StyleType : std::uint8_t { st95None = 0, st95Lowered = 1, st95Raised = 2 };

class TW95Meter : public vcl::TGraphicControl {
public:
    explicit TW95Meter(vcl::TComponent* AOwner);

    std::int16_t Percent() const { return FPercent; }
    vcl::TColor BackGroundColor() const { return FBackGroundColor; }
    vcl::TColor SegmentColor() const { return FSegmentColor; }
    std::int16_t SegmentWidth() const { return FSegmentWidth; }
    std::int16_t SegmentGap() const { return FSegmentGap; }
    StyleType EdgeStyle() const { return FEdgeStyle; }

    // Every accepted change draws at once, outside the paint cycle.
    void SetPercent(std::int16_t Value);
    void SetBackGroundColor(vcl::TColor Value);
    void SetSegmentColor(vcl::TColor Value);
    void SetSegmentWidth(std::int16_t Value);
    void SetSegmentGap(std::int16_t Value);
    void SetEdgeStyle(StyleType Value);

    void Paint() override;
    bool SetProperty(const std::string& name, const vcl::PropValue& value, vcl::LoadContext& ctx) override;

private:
    void DrawSegments();

    std::int16_t FPercent;
    vcl::TColor FBackGroundColor;
    vcl::TColor FSegmentColor;
    std::int16_t FSegmentWidth;
    std::int16_t FSegmentGap;
    StyleType FEdgeStyle;
};

// Makes the class known to form resources ("TW95Meter"); calling it again changes nothing.
void RegisterW95Meter();
