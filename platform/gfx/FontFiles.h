// Finding a font file for a FontSpec and turning its 256 glyphs into pixel runs (FreeType).
// Internal to gfx.
#pragma once

#include "Gfx.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Not part of the window system's exports.
namespace gfx {
namespace [[gnu::visibility("hidden")]] detail {

// One horizontal stretch of set pixels: y from the top of the cell, x from the pen position,
// x1 exclusive.
struct GlyphRun {
    std::int16_t y, x0, x1;
};

struct GlyphSet {
    struct Glyph {
        int advance = 0;
        std::uint32_t first = 0, count = 0;  // into runs
    };
    int ascent = 0, descent = 0;
    int weight = 400;  // the face's own weight: System is bold already
    std::array<Glyph, 256> glyphs;  // by ANSI byte
    std::vector<GlyphRun> runs;
    std::string source;  // file and face, for people reading a log
};

// What the font files of one directory offer, read once.
class FontIndex;
std::shared_ptr<const FontIndex> ScanFontDirectory(const std::string& dir);

// The best face of the index for a FontSpec, in this order: a bitmap .fon face of the family in
// the code page's character set and of that character height; a bitmap strike of that height in
// an sfnt file of the family; a scalable face of the family, then a scalable stand-in. nullopt
// when the directory has nothing usable.
std::optional<GlyphSet> LoadGlyphs(const FontIndex& index, const FontSpec& spec);

// Hollow boxes, so that text still shows on a machine without any font file.
GlyphSet BoxGlyphs(int pixelHeight);

}  // namespace detail
}  // namespace gfx
