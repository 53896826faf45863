// Fonts as prepared glyph runs: every glyph of the 256 ANSI bytes is rendered once when the
// font is first asked for, so drawing and measuring never touch FreeType.
#include "FontFiles.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace gfx {

namespace {

using detail::GlyphSet;

class GlyphFont final : public Font {
public:
    GlyphFont(const FontSpec& spec, GlyphSet glyphs)
        : spec_(spec), g_(std::move(glyphs)),
          // A face that is bold already is not thickened again.
          extra_(spec.bold && g_.weight < 600 ? 1 : 0) {}

    int Ascent() const override { return g_.ascent; }
    int Descent() const override { return g_.descent; }
    const FontSpec& Spec() const override { return spec_; }

    int TextWidth(std::string_view ansi) const override {
        int w = 0;
        for (char c : ansi) w += g_.glyphs[static_cast<unsigned char>(c)].advance + extra_;
        return w;
    }

    // Bold draws each glyph a second time one pixel to the right: each run simply grows by one.
    void Draw(Surface& s, Point origin, std::string_view ansi, Pixel color, const Rect& clip) const override {
        const Rect c = clip.Intersect(s.Bounds());
        if (c.Empty()) return;
        int x = origin.x;
        for (char ch : ansi) {
            if (x >= c.right) break;
            const auto& glyph = g_.glyphs[static_cast<unsigned char>(ch)];
            const detail::GlyphRun* run = g_.runs.data() + glyph.first;
            for (std::uint32_t i = 0; i < glyph.count; ++i, ++run) {
                const int y = origin.y + run->y;
                if (y < c.top || y >= c.bottom) continue;
                const int x0 = std::max(c.left, x + run->x0);
                const int x1 = std::min(c.right, x + run->x1 + extra_);
                if (x0 < x1) std::fill(s.Row(y) + x0, s.Row(y) + x1, color);
            }
            x += glyph.advance + extra_;
        }
    }

private:
    FontSpec spec_;
    GlyphSet g_;
    int extra_;
};

struct Cache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const detail::FontIndex>> indexes;  // by directory
    std::map<std::tuple<std::string, std::string, int, bool, int>, std::shared_ptr<const Font>> fonts;
    std::set<std::string> warned;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Font> Font::Get(const FontSpec& spec) {
    const std::string dir = FontDirectory();
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    auto key = std::tuple(dir, spec.face, spec.pixelHeight, spec.bold, spec.codePage);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;

    auto& index = cache.indexes[dir];
    if (!index) index = detail::ScanFontDirectory(dir);
    auto glyphs = detail::LoadGlyphs(*index, spec);
    if (!glyphs) {
        if (cache.warned.insert(dir).second)
            std::fprintf(stderr, "twk: no usable font in %s; text is drawn as boxes\n", dir.c_str());
        glyphs = detail::BoxGlyphs(spec.pixelHeight);
    }
    auto font = std::make_shared<const GlyphFont>(spec, std::move(*glyphs));
    cache.fonts.emplace(std::move(key), font);
    return font;
}

}  // namespace gfx
