/*
 * Checks reading and writing of BMP data through LoadBmp, EncodeBmp and SaveBmp. Valid images are
 * either encoded from a Surface or put together by the DibBuilder helpers, then loaded and
 * compared pixel by pixel with the top row first. The rejection tests start from one small 8-bit
 * file, EightBit, and cut it short or overwrite single header fields, so each failure has one
 * known cause. A refused file must give an empty result and, where a string is passed, a message
 * in it.
 */
#include "DibBuilder.h"
#include "Gfx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

using namespace gfx;
using namespace gfxtest;

namespace {

constexpr Pixel kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 200, 0), kBlue = Rgb(0, 0, 255), kGrey = Rgb(90, 90, 90);

// The height is checked before want is indexed, and each width before its row is. A failed ASSERT
// leaves only this helper, so the calling test goes on.
void ExpectPixels(const Surface& s, const std::vector<std::vector<Pixel>>& want) {
    ASSERT_EQ(s.Height(), static_cast<int>(want.size()));
    for (int y = 0; y < s.Height(); ++y) {
        ASSERT_EQ(s.Width(), static_cast<int>(want[y].size()));
        for (int x = 0; x < s.Width(); ++x) EXPECT_EQ(s.GetPixel(x, y), want[y][x]) << x << "," << y;
    }
}

// The file has 78 bytes: 14 of file header, 40 of info header, 16 of palette, then two rows of 4
// bytes. Rows are stored bottom first, so {3, 3, 0} begins at byte 70 and {0, 1, 2} at byte 74.
Bytes EightBit() {
    DibSpec s;
    s.width = 3;
    s.height = 2;
    s.bpp = 8;
    s.palette = {kRed, kGreen, kBlue, kGrey};
    return BmpFile(s, {{0, 1, 2}, {3, 3, 0}});
}

}  // namespace

TEST(Bmp, RoundTrip24Bit) {
    Surface s(5, 3);  // 15 bytes a row: the rows carry padding
    // Red grows with x, green with y and blue falls with x, so swapped channels, a flipped picture
    // or a wrong row length would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) s.Row(y)[x] = Rgb(x * 50, y * 100, 255 - x * 7);
    std::string error;
    auto b = LoadBmp(EncodeBmp(s), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->bitsPerPixel, 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(b->pixels.GetPixel(x, y), s.GetPixel(x, y));
}

TEST(Bmp, SaveBmpWritesTheEncodedFile) {
    Surface s(2, 2, kBlue);
    s.Row(1)[0] = kRed;
    const auto path = std::filesystem::temp_directory_path() / "gfx_save_test.bmp";
    ASSERT_TRUE(SaveBmp(s, path.string()));
    std::ifstream f(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(f), {}};
    // Removed before the comparison, so a failed check leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(bytes, EncodeBmp(s));
    // A folder that does not exist must give false, not an exception.
    EXPECT_FALSE(SaveBmp(s, "/nonexistent-dir/x.bmp"));
}

TEST(Bmp, EightBitPaletteBottomUp) {
    auto b = LoadBmp(EightBit());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bitsPerPixel, 8);
    // The rows come out in picture order although the file stores the lower one first.
    ExpectPixels(b->pixels, {{kRed, kGreen, kBlue}, {kGrey, kGrey, kRed}});
}

TEST(Bmp, OtherDepthsAndLayouts) {
    struct Case {
        const char* name;
        DibSpec spec;
        std::vector<std::vector<std::uint32_t>> rows;
        std::vector<std::vector<Pixel>> want;
    };
    // The nine pixels of the 1-bit case need a second byte in each row, with the last pixel in its
    // top bit. The core header has palette entries of 3 bytes instead of 4. In the 32-bit case the
    // top byte of each pixel is zero and the colours must still come through.
    const std::vector<Case> cases = {
        {"4-bit top-down, short palette",
         {.width = 3, .height = 2, .bpp = 4, .topDown = true, .palette = {kBlue, kRed}, .colorsUsed = 2},
         {{1, 0, 1}, {0, 0, 1}},
         {{kRed, kBlue, kRed}, {kBlue, kBlue, kRed}}},
        {"1-bit core header",
         {.width = 9, .height = 2, .bpp = 1, .core = true, .palette = {kGrey, kGreen}},
         {{1, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
         {{kGreen, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGreen},
          {kGrey, kGreen, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey}}},
        {"8-bit index beyond the palette is black",
         {.width = 2, .height = 1, .bpp = 8, .palette = {kRed, kBlue}, .colorsUsed = 2},
         {{1, 200}},
         {{kBlue, Rgb(0, 0, 0)}}},
        {"32-bit", {.width = 2, .height = 2, .bpp = 32},
         {{0x00102030, 0x00FFFFFF}, {0x00000000, 0x00ABCDEF}},
         {{Rgb(0x10, 0x20, 0x30), Rgb(255, 255, 255)}, {Rgb(0, 0, 0), Rgb(0xAB, 0xCD, 0xEF)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto b = LoadBmp(BmpFile(c.spec, c.rows), &error);
        ASSERT_TRUE(b) << error;
        EXPECT_EQ(b->bitsPerPixel, c.spec.bpp);
        ExpectPixels(b->pixels, c.want);
    }
}

TEST(Bmp, EveryTruncationIsRejected) {
    const Bytes whole = EightBit();
    // The last row's three pixels end at byte 77, so a file of 77 bytes lacks nothing but padding.
    EXPECT_TRUE(LoadBmp(std::span(whole.data(), whole.size() - 1)));  // the last row's padding may be missing
    for (std::size_t n = 0; n + 2 < whole.size(); ++n) {
        std::string error;
        EXPECT_FALSE(LoadBmp(std::span(whole.data(), n), &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(Bmp, GarbageHeadersAreRejected) {
    // Overwrites n bytes at a file offset, lowest byte first as BMP stores its numbers. The info
    // header starts at byte 14, so its width is at 18 and its height at 22.
    auto patched = [](std::size_t at, std::uint32_t value, int n) {
        Bytes b = EightBit();
        for (int i = 0; i < n; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    const Bytes cases[] = {
        patched(0, 'X', 1),                // no signature
        patched(14, 99, 4),                // unknown header size
        patched(18, 0, 4),                 // width 0
        patched(18, 0x7FFFFFFF, 4),        // absurd width
        patched(22, 0x80000000u, 4),       // the most negative height
        patched(26, 3, 2),                 // three planes
        patched(28, 7, 2),                 // 7 bits per pixel
        patched(30, 1, 4),                 // run-length compressed
        patched(10, 20, 4),                // pixel data inside the header
        patched(10, 0xFFFFFFF0u, 4),       // pixel data far beyond the end
    };
    // Without a palette, the pixels of a 24-bit file may start right after the headers, at 14 + 40
    // = 54. This checks the lower limit for that kind of file as well.
    Bytes rgb = EncodeBmp(Surface(2, 2));
    rgb[10] = 20;  // 24-bit pixels that would start inside the header
    EXPECT_FALSE(LoadBmp(rgb));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string error;
        EXPECT_FALSE(LoadBmp(cases[i], &error)) << i;
        EXPECT_FALSE(error.empty()) << i;
    }
    // Random bytes behind a plausible start must never be read past their end.
    std::mt19937 rng(7);
    // The fixed seed repeats the same files on each run, so a crash can be reproduced.
    for (int round = 0; round < 2000; ++round) {
        Bytes b = EightBit();
        for (int k = 0; k < 4; ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        // The new length runs from 0 to the full size. The result is ignored because a damaged
        // file may still be a valid one; what counts is that loading returns.
        b.resize(rng() % (b.size() + 1));
        (void)LoadBmp(b);
    }
}
