// Reading the copy dialog's meter (247 x 11, segments 4 wide with gaps of 2, red on black,
// lowered) off a picture of the screen.
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "Gfx.h"
#include "Graphics.h"

namespace metertest {

constexpr int kWidth = 247, kHeight = 11, kSlots = 41;

inline gfx::Pixel Px(vcl::TColor c) { return vcl::ColorToPixel(c); }

// The first x of segment k (from 1).
constexpr int SegmentX(int k) { return 4 + 6 * (k - 1); }

// The shown segments: those whose first column is red, counted from the first; stops at a gap.
inline int CountBlocks(const gfx::Surface& s, gfx::Point origin) {
    int n = 0;
    for (int k = 1; k <= kSlots; ++k) {
        const int x = SegmentX(k) + 1;
        if (x >= kWidth || s.GetPixel(origin.x + x, origin.y + 5) != Px(vcl::clRed)) break;
        ++n;
    }
    return n;
}

// What the meter must show with its first `blocks` segments: a grey frame at left and top, a
// white one at right and bottom, black inside and red blocks. The bottom-left corner, where the
// two colours of the frame meet, is left open.
inline std::optional<gfx::Pixel> Expected(int x, int y, int blocks) {
    if (x == 0 && y == kHeight - 1) return std::nullopt;
    if (x == kWidth - 1 || y == kHeight - 1) return Px(vcl::clWhite);
    if (x == 0 || y == 0) return Px(vcl::clGray);
    for (int k = 1; k <= blocks; ++k)
        if (x >= SegmentX(k) && x <= SegmentX(k) + 3 && y >= 4 && y <= 6) return Px(vcl::clRed);
    return Px(vcl::clBlack);
}

// Empty when the meter at origin shows exactly `blocks` segments in its frame, else the first
// differences.
inline std::string Differences(const gfx::Surface& s, gfx::Point origin, int blocks) {
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto want = Expected(x, y, blocks);
            const gfx::Pixel got = s.GetPixel(origin.x + x, origin.y + y);
            if (!want || *want == got) continue;
            if (count++ < 5) out << "(" << x << "," << y << ") is " << std::hex << got << " not " << *want << std::dec << "; ";
        }
    if (count) out << count << " pixels differ";
    return out.str();
}

}  // namespace metertest
