/*
 * Checks how fonts are chosen, measured and drawn. Font::Get turns a FontSpec into a shared font;
 * the tests then compare its metrics and widths, or draw text in pure ink on white paper and count
 * or compare pixels. Tests built on FontTest need the installed bitmap fonts and are skipped
 * without them. The FontFallback tests instead point TWK_FONTDIR at a temporary folder, to see
 * what happens when only a scalable font or no usable font is there.
 */
#include "Gfx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace gfx;
namespace fs = std::filesystem;

namespace {

constexpr Pixel kPaper = Rgb(255, 255, 255), kInk = Rgb(0, 0, 0);

FontSpec Spec(const char* face, int height, int codePage = 1252, bool bold = false) {
    FontSpec s;
    s.face = face;
    s.pixelHeight = height;
    s.codePage = codePage;
    s.bold = bold;
    return s;
}

// The text drawn alone at the top left of a surface of its own.
Surface Render(const Font& f, std::string_view text) {
    // Four spare pixels to the right and below leave room for ink that reaches past the measured
    // width or height.
    Surface s(f.TextWidth(text) + 4, f.LineHeight() + 4, kPaper);
    f.Draw(s, {0, 0}, text, kInk, s.Bounds());
    return s;
}

// Counts only pixels that are exactly the ink colour, so a blended edge would not count.
int InkCount(const Surface& s) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == kInk;
    return n;
}

// Surfaces of different size count as different, so texts of different width differ without a look
// at their pixels.
bool SamePixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

// Points TWK_FONTDIR at a folder for the life of the object.
class FontDirScope {
public:
    explicit FontDirScope(const fs::path& dir) {
        // The old value is copied at once, because setenv may make the pointer from getenv
        // invalid. The flag tells a variable that was unset from one that was set but empty.
        if (const char* old = std::getenv("TWK_FONTDIR")) old_ = old, had_ = true;
        setenv("TWK_FONTDIR", dir.c_str(), 1);
    }
    ~FontDirScope() {
        // A variable that was not set before is removed again, not left empty.
        if (had_) setenv("TWK_FONTDIR", old_.c_str(), 1);
        else unsetenv("TWK_FONTDIR");
    }

private:
    std::string old_;
    bool had_ = false;
};

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running.
        if (!fs::exists(fs::path(FontDirectory()) / "sserife.fon")) GTEST_SKIP() << "fonts-wine is not installed";
    }
};

}  // namespace

TEST_F(FontTest, CellsOfTheBitmapStrikes) {
    struct Case {
        const char* face;
        int height, codePage, ascent, descent;
    };
    // In each row the ascent equals the requested height and the descent comes on top of it, so a
    // height of 11 takes 11 + 2 = 13 pixel rows. The last row shows that case in a face name does
    // not matter.
    const Case cases[] = {
        {"MS Sans Serif", 11, 1252, 11, 2}, {"MS Sans Serif", 13, 1252, 13, 3}, {"MS Sans Serif", 16, 1252, 16, 4},
        {"MS Sans Serif", 11, 1250, 11, 2}, {"MS Sans Serif", 13, 1250, 13, 3}, {"MS Sans Serif", 16, 1250, 16, 4},
        {"System", 13, 1252, 13, 3},        {"System", 13, 1250, 13, 3},        {"ms sans serif", 11, 1252, 11, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " " << c.height << " " << c.codePage);
        auto f = Font::Get(Spec(c.face, c.height, c.codePage));
        EXPECT_EQ(f->Ascent(), c.ascent);
        EXPECT_EQ(f->Descent(), c.descent);
        EXPECT_EQ(f->Spec().pixelHeight, c.height);
    }
}

TEST_F(FontTest, ProportionalAndCached) {
    auto f = Font::Get(Spec("MS Sans Serif", 11));
    EXPECT_GT(f->TextWidth("W"), f->TextWidth("i"));
    // Widths simply add up: no kerning between the two letters.
    EXPECT_EQ(f->TextWidth("Wi"), f->TextWidth("W") + f->TextWidth("i"));
    EXPECT_EQ(f->TextWidth(""), 0);
    // Equal specs must give the very same object, and the code page is part of what makes specs
    // equal.
    EXPECT_EQ(Font::Get(Spec("MS Sans Serif", 11)), f);
    EXPECT_NE(Font::Get(Spec("MS Sans Serif", 11, 1250)), f);
}

TEST_F(FontTest, CellTopAtOriginBaselineAtAscent) {
    auto f = Font::Get(Spec("MS Sans Serif", 11));
    Surface s = Render(*f, "W");
    // The start values lie outside the picture on the wrong side, so the first ink pixel replaces
    // both. If nothing is drawn, bottom stays -1 and the baseline check fails.
    int top = s.Height(), bottom = -1;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.GetPixel(x, y) == kInk) top = std::min(top, y), bottom = std::max(bottom, y);
    // Rows count from 0, so with an ascent of 11 the last row above the baseline is row 10.
    EXPECT_EQ(bottom, f->Ascent() - 1);  // W stands on the baseline
    EXPECT_GT(top, 0);                   // the internal leading is above it
}

TEST_F(FontTest, DrawStaysInsideTheClip) {
    // Bold draws each glyph a second time one pixel to the right, and that copy must respect the
    // clip as well.
    auto f = Font::Get(Spec("MS Sans Serif", 13, 1252, true));
    Surface s(60, 30, kPaper);
    const Rect clip{5, 4, 21, 10};
    // The text starts to the left of the clip and above it and is far wider, so glyphs are cut at
    // its edges.
    f->Draw(s, {2, 0}, "WWWWWWWWWW", kInk, clip);
    int inside = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.GetPixel(x, y) == kInk) {
                EXPECT_TRUE(clip.Contains({x, y})) << x << "," << y;
                ++inside;
            }
    // Without this, a Draw that paints nothing would pass the loop above.
    EXPECT_GT(inside, 10);
    // Far outside the surface: nothing, and no crash.
    f->Draw(s, {-10000, -10000}, "WWW", kInk, s.Bounds());
    f->Draw(s, {10000, 5}, "WWW", kInk, s.Bounds());
    // The count is unchanged, so neither far-off text left a pixel on the surface.
    EXPECT_EQ(InkCount(s), inside);
}

TEST_F(FontTest, CentralEuropeanFaceHasItsOwnLetters) {
    auto west = Font::Get(Spec("MS Sans Serif", 11, 1252));
    auto ce = Font::Get(Spec("MS Sans Serif", 11, 1250));
    // 0xB3 is superscript three in 1252 and l with stroke in 1250.
    EXPECT_FALSE(SamePixels(Render(*west, "\xB3"), Render(*ce, "\xB3")));
    // Guards against a fallback that shows the plain letter without its stroke.
    EXPECT_FALSE(SamePixels(Render(*ce, "\xB3"), Render(*ce, "l")));
    // A plain letter is the same in both.
    EXPECT_TRUE(SamePixels(Render(*west, "Ag"), Render(*ce, "Ag")));
    // The Polish letters are real glyphs, each different from its base letter.
    for (auto [polish, base] : {std::pair{"\x9C", "s"}, {"\xB9", "a"}, {"\xE6", "c"}, {"\xEA", "e"}, {"\xBF", "z"},
                                {"\x8C", "S"}, {"\xF3", "o"}}) {
        EXPECT_FALSE(SamePixels(Render(*ce, polish), Render(*ce, base))) << base;
        // An accent or tail adds ink to the base letter, so more ink is expected besides a
        // different shape.
        EXPECT_GT(InkCount(Render(*ce, polish)), InkCount(Render(*ce, base))) << base;
    }
    // The 12-point size has no Central European .fon strike; it still shows its letters.
    auto ce16 = Font::Get(Spec("MS Sans Serif", 16, 1250));
    EXPECT_GT(InkCount(Render(*ce16, "\xB3")), InkCount(Render(*ce16, "l")));
}

TEST_F(FontTest, BoldIsOnePixelWiderPerCharacter) {
    auto plain = Font::Get(Spec("MS Sans Serif", 13));
    auto bold = Font::Get(Spec("MS Sans Serif", 13, 1252, true));
    // "Level" has five characters, each one pixel wider.
    EXPECT_EQ(bold->TextWidth("Level"), plain->TextWidth("Level") + 5);
    EXPECT_GT(InkCount(Render(*bold, "Level")), InkCount(Render(*plain, "Level")));
    // Each glyph is drawn again one pixel to the right.
    Surface p = Render(*plain, "l"), b = Render(*bold, "l");
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x + 1 < p.Width(); ++x)
            if (p.GetPixel(x, y) == kInk) {
                // The plain pixel must still be there and its right neighbour must be inked too. A
                // single letter is used because in longer text the wider advance would shift the
                // later ones.
                EXPECT_EQ(b.GetPixel(x, y), kInk);
                EXPECT_EQ(b.GetPixel(x + 1, y), kInk);
            }
    // System is a bold face already and is not thickened again.
    EXPECT_EQ(Font::Get(Spec("System", 13, 1252, true))->TextWidth("abc"), Font::Get(Spec("System", 13))->TextWidth("abc"));
}

TEST_F(FontTest, OtherSizesAndFacesUseTheScalableFace) {
    // Neither height is among the bitmap sizes 11, 13 and 16 checked above. The line may come out
    // taller than requested, but not shorter.
    for (int h : {19, 32}) {
        auto f = Font::Get(Spec("MS Sans Serif", h));
        EXPECT_GE(f->LineHeight(), h) << h;
        EXPECT_GT(f->TextWidth("W"), f->TextWidth("i")) << h;
        EXPECT_GT(InkCount(Render(*f, "W")), 0) << h;
    }
    auto big = Font::Get(Spec("MS Sans Serif", 32)), small = Font::Get(Spec("MS Sans Serif", 19));
    EXPECT_GT(big->TextWidth("Hello"), small->TextWidth("Hello"));
    // An unknown face name must still give a usable proportional font, not a null result.
    auto other = Font::Get(Spec("No Such Face", 11));
    EXPECT_GT(other->TextWidth("W"), other->TextWidth("i"));
    // Polish letters through the scalable face too.
    auto ce = Font::Get(Spec("MS Sans Serif", 19, 1250));
    EXPECT_GT(InkCount(Render(*ce, "\xB3")), InkCount(Render(*ce, "l")));
}

// A plain TEST, since it needs only the scalable file and not the bitmap fonts that FontTest asks
// for.
TEST(FontFallback, OnlyAScalableFile) {
    const fs::path scalable = fs::path(FontDirectory()) / "tahoma.ttf";
    if (!fs::exists(scalable)) GTEST_SKIP() << "no scalable face installed";
    const fs::path dir = fs::temp_directory_path() / "gfx_fonts_scalable";
    fs::create_directories(dir);
    // Overwriting lets the test run again after an earlier run that left its folder behind.
    fs::copy_file(scalable, dir / "tahoma.ttf", fs::copy_options::overwrite_existing);
    {
        // The variable must be set before the font is requested. The inner block puts it back
        // before the folder is deleted.
        FontDirScope scope(dir);
        auto f = Font::Get(Spec("MS Sans Serif", 11));
        EXPECT_GT(f->TextWidth("W"), f->TextWidth("i"));
        EXPECT_GT(InkCount(Render(*f, "Wi")), 0);
    }
    fs::remove_all(dir);
}

TEST(FontFallback, NoFontFilesDrawBoxes) {
    const fs::path dir = fs::temp_directory_path() / "gfx_fonts_none";
    fs::create_directories(dir);
    {
        // The unnamed stream closes at the end of this statement, so the broken file is fully
        // written before fonts are looked for.
        std::ofstream(dir / "broken.fon") << "not a font";
        FontDirScope scope(dir);
        auto f = Font::Get(Spec("MS Sans Serif", 11));
        EXPECT_GT(f->LineHeight(), 0);
        EXPECT_GT(f->TextWidth("Hi"), 0);
        EXPECT_GT(InkCount(Render(*f, "Hi")), 0);
        // A space must stay blank even when other characters are drawn as boxes, or the gaps
        // between words would fill up.
        EXPECT_EQ(InkCount(Render(*f, " ")), 0);
    }
    fs::remove_all(dir);
}
