#include "Gfx.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace gfx;

namespace {

constexpr Pixel kBack = Rgb(0, 0, 0);
constexpr Pixel kInk = Rgb(255, 0, 0);
constexpr Pixel kGray = Rgb(128, 128, 128);
constexpr Pixel kWhite = Rgb(255, 255, 255);

std::set<std::pair<int, int>> Inked(const Surface& s, Pixel ink = kInk) {
    std::set<std::pair<int, int>> r;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.GetPixel(x, y) == ink) r.insert({x, y});
    return r;
}

}  // namespace

TEST(Rect, IntersectAndUnion) {
    const Rect a{0, 0, 10, 10}, b{5, 5, 20, 8};
    EXPECT_EQ(a.Intersect(b), (Rect{5, 5, 10, 8}));
    EXPECT_TRUE(a.Intersect(Rect{10, 0, 12, 5}).Empty());  // touching edges share no pixel
    EXPECT_EQ(a.Union(b), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(a.Union(Rect{50, 50, 50, 60}), a);  // an empty side is ignored
    EXPECT_EQ(Rect{}.Union(b), b);
}

TEST(Surface, GetPixelOutsideIsZeroAndSetPixelClips) {
    Surface s(4, 3, kBack);
    EXPECT_EQ(s.GetPixel(-1, 0), 0u);
    EXPECT_EQ(s.GetPixel(4, 0), 0u);
    EXPECT_EQ(s.GetPixel(0, 3), 0u);
    s.SetPixel(1, 1, kInk, {1, 1, 2, 2});
    s.SetPixel(2, 1, kInk, {1, 1, 2, 2});   // outside the clip
    s.SetPixel(9, 9, kInk, {0, 0, 99, 99});  // outside the surface
    EXPECT_EQ(Inked(s), (std::set<std::pair<int, int>>{{1, 1}}));
}

TEST(Surface, LineLeavesOutTheEndPoint) {
    struct Case {
        Point a, b;
    };
    const Case cases[] = {
        {{1, 1}, {6, 1}}, {{6, 1}, {1, 1}}, {{2, 0}, {2, 7}}, {{2, 7}, {2, 0}},
        {{0, 0}, {5, 5}}, {{5, 5}, {0, 0}}, {{0, 7}, {7, 3}}, {{1, 0}, {3, 7}},
    };
    for (const auto& c : cases) {
        Surface s(8, 8, kBack);
        s.Line(c.a, c.b, kInk, 1, s.Bounds());
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")");
        EXPECT_EQ(s.GetPixel(c.a.x, c.a.y), kInk);
        EXPECT_EQ(s.GetPixel(c.b.x, c.b.y), kBack);
        // One pixel per step along the longer axis, no gaps and no doubles.
        const int steps = std::max(std::abs(c.b.x - c.a.x), std::abs(c.b.y - c.a.y));
        EXPECT_EQ(static_cast<int>(Inked(s).size()), steps);
    }
    Surface s(4, 4, kBack);
    s.Line({2, 2}, {2, 2}, kInk, 1, s.Bounds());
    EXPECT_TRUE(Inked(s).empty());
}

TEST(Surface, PenWidthZeroIsOnePixel) {
    Surface a(8, 8, kBack), b(8, 8, kBack);
    a.Line({0, 1}, {7, 6}, kInk, 0, a.Bounds());
    b.Line({0, 1}, {7, 6}, kInk, 1, b.Bounds());
    EXPECT_EQ(Inked(a), Inked(b));
}

TEST(Surface, WidePenPaintsASquareAtEachPoint) {
    // Width 3: the square reaches one pixel on every side of each point.
    Surface s(12, 10, kBack);
    s.Line({5, 5}, {8, 5}, kInk, 3, s.Bounds());
    std::set<std::pair<int, int>> want;
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 8; ++x) want.insert({x, y});  // points 5 to 7
    EXPECT_EQ(Inked(s), want);

    // Width 2: the square covers the point and the pixels right of and below it.
    Surface t(12, 10, kBack);
    t.Line({5, 5}, {5, 8}, kInk, 2, t.Bounds());
    want.clear();
    for (int y = 5; y <= 8; ++y)
        for (int x = 5; x <= 6; ++x) want.insert({x, y});
    EXPECT_EQ(Inked(t), want);
}

TEST(Surface, WidePenFrameAsTheMeterDrawsIt) {
    // A sunken frame: pen 2 from one below the last row up the left side and along the top in
    // grey, then down the right side and back along the bottom in white; then the inside filled.
    // What stays of the edge lines is a one-pixel frame: grey left and top, white right and
    // bottom, the grey line from one below the last row covering the bottom-left pixel.
    const int W = 12, H = 7;
    Surface s(W, H, kInk);
    const Rect clip = s.Bounds();
    s.Line({0, H}, {0, 0}, kGray, 2, clip);
    s.Line({0, 0}, {W - 1, 0}, kGray, 2, clip);
    s.Line({W - 1, 0}, {W - 1, H - 1}, kWhite, 2, clip);
    s.Line({W - 1, H - 1}, {0, H - 1}, kWhite, 2, clip);
    s.FillRect({1, 1, W - 1, H - 1}, kBack, clip);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Pixel want = kBack;
            if (x == 0 || (y == 0 && x < W - 1)) want = kGray;
            else if (x == W - 1 || y == H - 1) want = kWhite;
            EXPECT_EQ(s.GetPixel(x, y), want) << x << "," << y;
        }
}

TEST(Surface, LineClips) {
    Surface s(10, 10, kBack);
    const Rect clip{3, 3, 6, 6};
    s.Line({0, 0}, {10, 10}, kInk, 1, clip);
    s.Line({-5, 2}, {20, 2}, kInk, 3, clip);  // rows 1 to 3: only row 3 is inside
    s.Line({-5, 7}, {20, 7}, kInk, 3, clip);  // rows 6 to 8: one below the clip
    const std::set<std::pair<int, int>> want{{3, 3}, {4, 3}, {5, 3}, {4, 4}, {5, 5}};
    EXPECT_EQ(Inked(s), want);

    Surface t(10, 10, kBack);
    t.Line({-100, -100}, {100, 100}, kInk, 5, t.Bounds());  // far outside the surface: no crash
    EXPECT_EQ(t.GetPixel(9, 9), kInk);
    EXPECT_EQ(t.GetPixel(9, 0), kBack);
}

TEST(Surface, FillRectClipsToClipAndSurface) {
    Surface s(8, 8, kBack);
    s.FillRect({-3, -3, 20, 20}, kInk, {2, 2, 5, 5});
    EXPECT_EQ(s.GetPixel(2, 2), kInk);
    EXPECT_EQ(s.GetPixel(4, 4), kInk);
    EXPECT_EQ(s.GetPixel(1, 2), kBack);
    EXPECT_EQ(s.GetPixel(5, 4), kBack);
    EXPECT_EQ(s.GetPixel(4, 5), kBack);
    EXPECT_EQ(Inked(s).size(), 9u);
    s.FillRect({6, 6, 30, 30}, kInk, {-10, -10, 50, 50});
    EXPECT_EQ(s.GetPixel(7, 7), kInk);
    EXPECT_EQ(Inked(s).size(), 13u);
}

TEST(Surface, BlitClipsToClipAndBothSurfaces) {
    Surface src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.Row(y)[x] = Rgb(x * 10 + 1, y * 10 + 1, 7);
    Surface dst(6, 6, kBack);
    // Source rectangle sticks out of src at the top left; the clip cuts the bottom row.
    dst.Blit(src, {-1, -1, 3, 3}, {1, 1}, {0, 0, 6, 4});
    EXPECT_EQ(dst.GetPixel(1, 1), kBack);  // would be src (-1,-1)
    EXPECT_EQ(dst.GetPixel(2, 2), src.GetPixel(0, 0));
    EXPECT_EQ(dst.GetPixel(4, 3), src.GetPixel(2, 1));
    EXPECT_EQ(dst.GetPixel(4, 4), kBack);  // one row below the clip
    EXPECT_EQ(dst.GetPixel(5, 2), kBack);  // beyond srcRect's right side

    Surface edge(3, 3, kBack);
    edge.Blit(src, src.Bounds(), {1, -2}, edge.Bounds());
    EXPECT_EQ(edge.GetPixel(1, 0), src.GetPixel(0, 2));
    EXPECT_EQ(edge.GetPixel(2, 1), src.GetPixel(1, 3));
    EXPECT_EQ(edge.GetPixel(0, 0), kBack);
}

TEST(Surface, BlitWithinOneSurfaceOverlapping) {
    Surface s(6, 1);
    for (int x = 0; x < 6; ++x) s.Row(0)[x] = Rgb(x, 0, 0);
    s.Blit(s, {0, 0, 4, 1}, {2, 0}, s.Bounds());
    const unsigned want[] = {0, 1, 0, 1, 2, 3};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(RedOf(s.GetPixel(x, 0)), want[x]) << x;
}

TEST(Surface, StretchBlitNearestNeighbourAndClip) {
    Surface src(2, 2);
    src.Row(0)[0] = Rgb(1, 0, 0);
    src.Row(0)[1] = Rgb(2, 0, 0);
    src.Row(1)[0] = Rgb(3, 0, 0);
    src.Row(1)[1] = Rgb(4, 0, 0);
    Surface dst(6, 6, kBack);
    dst.StretchBlit(src, src.Bounds(), {1, 1, 5, 5}, {0, 0, 4, 6});
    EXPECT_EQ(dst.GetPixel(1, 1), src.GetPixel(0, 0));
    EXPECT_EQ(dst.GetPixel(2, 2), src.GetPixel(0, 0));
    EXPECT_EQ(dst.GetPixel(3, 1), src.GetPixel(1, 0));
    EXPECT_EQ(dst.GetPixel(1, 4), src.GetPixel(0, 1));
    EXPECT_EQ(dst.GetPixel(3, 4), src.GetPixel(1, 1));
    EXPECT_EQ(dst.GetPixel(4, 1), kBack);  // inside dstRect, one pixel outside the clip
    EXPECT_EQ(dst.GetPixel(0, 1), kBack);
    EXPECT_EQ(dst.GetPixel(1, 5), kBack);

    // Shrinking 4 -> 2 takes the pixels under the destination pixels' centres.
    Surface row(4, 1);
    for (int x = 0; x < 4; ++x) row.Row(0)[x] = Rgb(x, 0, 0);
    Surface half(2, 1, kBack);
    half.StretchBlit(row, row.Bounds(), half.Bounds(), half.Bounds());
    EXPECT_EQ(RedOf(half.GetPixel(0, 0)), 1u);
    EXPECT_EQ(RedOf(half.GetPixel(1, 0)), 3u);
}
