/*
 * Checks LoadCur and LoadIco on files put together in memory. Each image is a DIB whose header
 * states twice the picture's height, followed by a 1-bit mask plane, all wrapped by IconFile with
 * a type of 2 for cursors and 1 for icons. Cursors must come out as two packed bit masks and a hot
 * spot, icons as a Surface with the transparent pixels already painted in a given background. Cut,
 * mistyped or unsupported files must be refused.
 */
#include "DibBuilder.h"
#include "Gfx.h"

#include <gtest/gtest.h>

using namespace gfx;
using namespace gfxtest;

namespace {

constexpr Pixel kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255);
// The background differs from the colours the icons use, so a pixel that has it can only have been
// made transparent.
constexpr Pixel kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kBack = Rgb(1, 2, 3);

using Rows = std::vector<std::vector<std::uint32_t>>;

// Builds h rows of w values by calling f(x, y), top row first as Dib and MaskPlane expect them.
Rows Pattern(int w, int h, auto f) {
    Rows r(h, std::vector<std::uint32_t>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) r[y][x] = f(x, y);
    return r;
}

// A 32x32 pointer: a white diagonal on black, transparent right of column 20.
Bytes Cursor(std::vector<Pixel> palette = {kBlack, kWhite}) {
    // The factor of 2 changes only the height in the header, to 64. Dib still writes 32 rows, and
    // the mask appended below supplies the other half.
    DibSpec s{.width = 32, .height = 32, .bpp = 1, .palette = palette, .storedHeightFactor = 2};
    Bytes image = Dib(s, Pattern(32, 32, [](int x, int y) { return x == y ? 1u : 0u; }));
    const Bytes mask = MaskPlane(Pattern(32, 32, [](int x, int) { return x > 20 ? 1u : 0u; }), 32);
    image.insert(image.end(), mask.begin(), mask.end());
    return IconFile(2, image, 32, 32, {5, 7});
}

}  // namespace

TEST(Cur, HotSpotAndMasksTopDown) {
    std::string error;
    auto c = LoadCur(Cursor(), &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->hotSpot, (Point{5, 7}));
    EXPECT_EQ(c->width, 32);
    EXPECT_EQ(c->height, 32);
    // A row of 32 pixels takes 4 bytes and there are 32 rows, which makes 128. The leftmost pixel
    // is the top bit of its byte, so pixel 3 is 0x10.
    ASSERT_EQ(c->xorMask.size(), 128u);
    ASSERT_EQ(c->andMask.size(), 128u);
    EXPECT_EQ(c->xorMask[0], 0x80);           // row 0: pixel 0
    EXPECT_EQ(c->xorMask[3 * 4], 0x10);       // row 3: pixel 3
    EXPECT_EQ(c->xorMask[31 * 4 + 3], 0x01);  // row 31: pixel 31
    EXPECT_EQ(c->xorMask[31 * 4], 0x00);
    for (int y = 0; y < 32; ++y) {
        EXPECT_EQ(c->andMask[y * 4 + 1], 0x00);
        EXPECT_EQ(c->andMask[y * 4 + 2], 0x07);  // pixels 21 to 23
        EXPECT_EQ(c->andMask[y * 4 + 3], 0xFF);
    }
}

TEST(Cur, PaletteWithWhiteFirstKeepsTheColours) {
    auto c = LoadCur(Cursor({kWhite, kBlack}));
    ASSERT_TRUE(c);
    // A set bit means white, whatever its palette index. Going by the index would give 0x80 again.
    EXPECT_EQ(c->xorMask[0], 0x7F);  // the diagonal is black now, the rest white
    EXPECT_EQ(c->andMask[2], 0xF8);
}

TEST(Cur, BadFilesAreRejected) {
    const Bytes good = Cursor();
    for (std::size_t n = 0; n + 4 < good.size(); n += 3) {  // the AND mask's last row would be padding only
        std::string error;
        EXPECT_FALSE(LoadCur(std::span(good.data(), n), &error)) << n;
        EXPECT_FALSE(error.empty());
    }
    Bytes icon = good;
    // Byte 2 holds the low byte of the directory type.
    icon[2] = 1;  // an icon directory
    EXPECT_FALSE(LoadCur(icon));
    // A complete 4-bit cursor with its mask, so that the colour depth is what gets it refused.
    DibSpec colour{.width = 32, .height = 32, .bpp = 4, .palette = std::vector<Pixel>(16, kRed), .storedHeightFactor = 2};
    Bytes image = Dib(colour, Pattern(32, 32, [](int, int) { return 1u; }));
    const Bytes mask = MaskPlane(Pattern(32, 32, [](int, int) { return 0u; }), 32);
    image.insert(image.end(), mask.begin(), mask.end());
    std::string error;
    EXPECT_FALSE(LoadCur(IconFile(2, image, 32, 32), &error));
    EXPECT_FALSE(error.empty());
}

TEST(Ico, FourBitWithMaskTurnedIntoBackground) {
    std::vector<Pixel> palette(16, kBlack);
    palette[1] = kRed;
    palette[2] = kBlue;
    DibSpec s{.width = 4, .height = 3, .bpp = 4, .palette = palette, .storedHeightFactor = 2};
    Bytes image = Dib(s, {{1, 2, 1, 2}, {2, 2, 2, 2}, {1, 1, 1, 0}});
    // Only the top left and bottom right pixels are masked out.
    const Bytes mask = MaskPlane({{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}, 4);
    image.insert(image.end(), mask.begin(), mask.end());
    std::string error;
    auto ico = LoadIco(IconFile(1, image, 4, 3), kBack, &error);
    ASSERT_TRUE(ico) << error;
    ASSERT_EQ(ico->Width(), 4);
    ASSERT_EQ(ico->Height(), 3);
    EXPECT_EQ(ico->GetPixel(0, 0), kBack);
    EXPECT_EQ(ico->GetPixel(1, 0), kBlue);
    EXPECT_EQ(ico->GetPixel(2, 0), kRed);
    EXPECT_EQ(ico->GetPixel(0, 1), kBlue);
    EXPECT_EQ(ico->GetPixel(0, 2), kRed);
    // Its palette colour is black, so the background here comes from the mask.
    EXPECT_EQ(ico->GetPixel(3, 2), kBack);
}

TEST(Ico, AlphaDecidesFor32Bit) {
    DibSpec s{.width = 2, .height = 1, .bpp = 32, .storedHeightFactor = 2};
    // The first pixel is green with alpha 255, the second blue with alpha 0.
    Bytes image = Dib(s, {{0xFF00FF00u, 0x000000FFu}});
    // The mask calls both pixels opaque. The second one still has to turn into background, which
    // shows that alpha is used instead of the mask.
    const Bytes mask = MaskPlane({{0, 0}}, 2);
    image.insert(image.end(), mask.begin(), mask.end());
    auto ico = LoadIco(IconFile(1, image, 2, 1), kBack);
    ASSERT_TRUE(ico);
    EXPECT_EQ(ico->GetPixel(0, 0), Rgb(0, 255, 0));
    EXPECT_EQ(ico->GetPixel(1, 0), kBack);
}

TEST(Ico, BadFilesAreRejected) {
    DibSpec s{.width = 2, .height = 2, .bpp = 24, .storedHeightFactor = 2};
    // The header promises the double height, but the data ends after the two colour rows.
    const Bytes noMask = IconFile(1, Dib(s, {{0xFF0000, 0xFF0000}, {0xFF, 0xFF}}), 2, 2);
    std::string error;
    EXPECT_FALSE(LoadIco(noMask, kBack, &error));
    EXPECT_FALSE(error.empty());

    // The image starts with the PNG signature where a DIB header would be.
    Bytes png = IconFile(1, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0}, 2, 2);
    EXPECT_FALSE(LoadIco(png, kBack, &error));
    // The message has to name the format, so that the user learns why this icon is refused.
    EXPECT_NE(error.find("PNG"), std::string::npos);

    const Bytes cursor = Cursor();
    EXPECT_FALSE(LoadIco(cursor, kBack));  // a cursor directory is not an icon's
    for (std::size_t n = 0; n < 6 + 16 + 40; ++n) EXPECT_FALSE(LoadIco(std::span(cursor.data(), n), kBack)) << n;
}
