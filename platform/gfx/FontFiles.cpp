/*
 * Indexes the font files of a directory through FreeType and renders the 256 glyphs of a chosen
 * face into horizontal pixel runs. ScanFontDirectory keeps descriptions of the faces, not open
 * handles; LoadGlyphs picks among these descriptions, and Render opens the picked face again by
 * path and index. The resulting GlyphSet is plain data that outlives the FreeType objects.
 * BoxGlyphs fills the same structure without any file, for when LoadGlyphs finds nothing. Wherever
 * a Library and a Face are used together, the Library is declared first, so that it is destroyed
 * last.
 */
#include "FontFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

namespace gfx::detail {

namespace {

// Far beyond anything a form asks for; keeps a garbage height from rendering glyphs of megabytes.
constexpr int kMaxPixelHeight = 400;

// The character set a .fon face declares for each code page: EASTEUROPE_CHARSET or ANSI_CHARSET.
int CharsetOf(int codePage) { return codePage == 1250 ? 238 : 0; }

// Changes ASCII letters alone, whatever the locale. Family names from files and from a FontSpec
// both pass through here, so they compare equal regardless of case.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Owns one FreeType instance; a null lib means it could not start. Copying is deleted because two
// destructors would release the same handle. FT_Done_FreeType also discards the faces opened from
// it, so a Face must be gone before its Library.
struct Library {
    FT_Library lib = nullptr;
    Library() {
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    }
    ~Library() {
        if (lib) FT_Done_FreeType(lib);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

// Owns one open face. A null f stands for any failure, a null library included, so callers test f
// and nothing else.
struct Face {
    FT_Face f = nullptr;
    Face(FT_Library lib, const std::string& path, long index) {
        if (!lib || FT_New_Face(lib, path.c_str(), index, &f) != 0) f = nullptr;
    }
    ~Face() {
        if (f) FT_Done_Face(f);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
};

// Prefers the weight class in the OS/2 table. If the table is absent or says 0, the style flag
// decides, with values on either side of the 600 that counts as bold here.
int WeightOf(FT_Face f) {
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2)); os2 && os2->usWeightClass)
        return os2->usWeightClass;
    return (f->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
}

}  // namespace

// Describes one face well enough to choose it and open it again. Which fields count depends on
// kind: charset, charHeight, resolution and mixedFile are filled for WinFnt, strikes for
// SfntBitmap, and a Scalable face uses neither group.
struct FaceInfo {
    enum Kind { WinFnt, SfntBitmap, Scalable } kind = WinFnt;
    std::string path;
    long faceIndex = 0;
    std::string family;  // lower case
    bool bold = false, italic = false;
    // .fon faces: one strike each.
    int charset = 0, charHeight = 0, resolution = 0;
    bool mixedFile = false;  // the file also holds faces of other character sets
    // Bitmap-only sfnt faces: strike index and its character height.
    std::vector<std::pair<int, int>> strikes;
};

// Faces stand in order of file path, then of index within the file. LoadGlyphs settles ties by
// taking the earlier one, so this order affects which font is drawn.
class FontIndex {
public:
    std::vector<FaceInfo> faces;
};

std::shared_ptr<const FontIndex> ScanFontDirectory(const std::string& dir) {
    auto index = std::make_shared<FontIndex>();
    Library ft;
    // Without FreeType the index is empty but not null; LoadGlyphs then finds no face and its
    // caller can fall back to boxes.
    if (!ft.lib) return index;
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // The error codes keep a missing or unreadable directory from throwing; the list is just empty
    // or shorter. The file type check has its own code, so one odd entry does not end the loop.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = Lower(it->path().extension().string());
        std::error_code kindError;
        if ((ext == ".fon" || ext == ".fnt" || ext == ".ttf" || ext == ".otf") && it->is_regular_file(kindError))
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());  // ties are broken by name, the same on every machine
    for (const std::string& path : files) {
        long count = 0;
        {
            // Index -1 asks FreeType only whether it knows the format and how many faces the file
            // has. The block closes this probe before the real faces are opened.
            Face probe(ft.lib, path, -1);
            if (!probe.f) continue;
            count = probe.f->num_faces;
        }
        const std::size_t fileStart = index->faces.size();
        for (long i = 0; i < count; ++i) {
            Face face(ft.lib, path, i);
            if (!face.f || !face.f->family_name) continue;
            FaceInfo info;
            info.path = path;
            info.faceIndex = i;
            info.family = Lower(face.f->family_name);
            info.italic = face.f->style_flags & FT_STYLE_FLAG_ITALIC;
            FT_WinFNT_HeaderRec h;
            // Success here is what marks a Windows bitmap face; the file's extension plays no
            // part.
            if (FT_Get_WinFNT_Header(face.f, &h) == 0) {
                info.kind = FaceInfo::WinFnt;
                info.charset = h.charset;
                // Uses the same measure as FontSpec's pixelHeight: a cell of 13 rows with 2 of
                // internal leading counts as 11.
                info.charHeight = h.pixel_height - h.internal_leading;
                info.resolution = h.vertical_resolution;
                info.bold = h.weight >= 600;
                info.italic = h.italic;
            } else if (FT_IS_SFNT(face.f) && FT_Select_Charmap(face.f, FT_ENCODING_UNICODE) == 0) {
                info.bold = WeightOf(face.f) >= 600;
                if (FT_IS_SCALABLE(face.f)) {
                    info.kind = FaceInfo::Scalable;
                } else {
                    // These strikes are the .fon strikes carried over without their internal
                    // leading, which there equals the descent: the character height is the ascent.
                    info.kind = FaceInfo::SfntBitmap;
                    // The metrics belong to the selected strike, so each must be selected before
                    // its ascender is read. They are in 64ths of a pixel: 704 >> 6 is 11.
                    for (int s = 0; s < face.f->num_fixed_sizes; ++s)
                        if (FT_Select_Size(face.f, s) == 0)
                            info.strikes.emplace_back(s, static_cast<int>(face.f->size->metrics.ascender >> 6));
                }
            } else {
                // Render needs a Unicode charmap for sfnt faces, so one without it is left out of
                // the index.
                continue;
            }
            index->faces.push_back(std::move(info));
        }
        // Looks only at the faces this file added. Both orders of a pair are visited, so two faces
        // with different character sets are both marked.
        for (std::size_t a = fileStart; a < index->faces.size(); ++a)
            for (std::size_t b = fileStart; b < index->faces.size(); ++b)
                if (index->faces[a].kind == FaceInfo::WinFnt && index->faces[b].kind == FaceInfo::WinFnt &&
                    index->faces[a].charset != index->faces[b].charset)
                    index->faces[a].mixedFile = true;
    }
    return index;
}

namespace {

// Cuts a glyph bitmap into runs, moved by left and top into cell coordinates. With left = 2, a row
// 0111001 gives the runs 3 to 6 and 8 to 9, ends exclusive. A blank bitmap adds no runs and leaves
// count at 0.
void AddRuns(GlyphSet& g, GlyphSet::Glyph& glyph, const FT_Bitmap& bm, int left, int top) {
    glyph.first = static_cast<std::uint32_t>(g.runs.size());
    // Grey and colour pixels count as set from half coverage or half alpha upwards; an unknown
    // pixel mode yields an empty glyph.
    auto on = [&bm](const unsigned char* row, unsigned x) {
        switch (bm.pixel_mode) {
        case FT_PIXEL_MODE_MONO: return ((row[x / 8] >> (7 - x % 8)) & 1) != 0;
        case FT_PIXEL_MODE_GRAY: return row[x] >= 128;
        case FT_PIXEL_MODE_BGRA: return row[x * 4 + 3] >= 128;
        default: return false;
        }
    };
    for (unsigned r = 0; r < bm.rows; ++r) {
        const unsigned char* row = bm.pitch >= 0 ? bm.buffer + r * bm.pitch
                                                 : bm.buffer + (bm.rows - 1 - r) * static_cast<unsigned>(-bm.pitch);
        for (unsigned x = 0; x < bm.width;) {
            if (!on(row, x)) {
                ++x;
                continue;
            }
            unsigned e = x;
            while (e < bm.width && on(row, e)) ++e;
            g.runs.push_back({static_cast<std::int16_t>(top + static_cast<int>(r)),
                              static_cast<std::int16_t>(left + static_cast<int>(x)),
                              static_cast<std::int16_t>(left + static_cast<int>(e))});
            x = e;
        }
    }
    glyph.count = static_cast<std::uint32_t>(g.runs.size()) - glyph.first;
}

// Opens the face afresh and returns nullopt if it cannot be used, so that LoadGlyphs can go on to
// another candidate. The size and ascent must be settled before the glyph loop, because the ascent
// fixes the row at which each glyph starts.
std::optional<GlyphSet> Render(const FaceInfo& info, int strike, int pixelHeight, int codePage) {
    Library ft;
    Face face(ft.lib, info.path, info.faceIndex);
    if (!face.f) return std::nullopt;
    FT_Face f = face.f;
    GlyphSet g;
    g.source = info.path + " #" + std::to_string(info.faceIndex);
    if (info.kind == FaceInfo::WinFnt) {
        FT_WinFNT_HeaderRec h;
        if (FT_Get_WinFNT_Header(f, &h) != 0) return std::nullopt;
        // FreeType offers the face's own byte codes only through a charmap without an encoding
        // tag, which it does not select by itself.
        if (f->num_charmaps > 0) FT_Set_Charmap(f, f->charmaps[0]);
        g.ascent = h.ascent;
        g.descent = h.pixel_height - h.ascent;
        g.weight = h.weight;
    } else {
        if (FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) return std::nullopt;
        g.weight = WeightOf(f);
        if (info.kind == FaceInfo::SfntBitmap) {
            if (FT_Select_Size(f, strike) != 0) return std::nullopt;
            g.ascent = static_cast<int>(f->size->metrics.ascender >> 6);
            // FreeType gives the descender as a negative number in 64ths of a pixel. The minus
            // applies before the shift, so -192 becomes 3.
            g.descent = static_cast<int>(-f->size->metrics.descender >> 6);
            g.source += " strike " + std::to_string(strike);
        } else {
            // A width of 0 means the same as the height. This sets the em square, not the cell, so
            // ascent plus descent may come out larger than pixelHeight.
            if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelHeight)) != 0) return std::nullopt;
            // The cell is the face's Windows ascent and descent, so accents above capitals fit in it.
            auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
            if (os2 && os2->usWinAscent + os2->usWinDescent > 0 && f->units_per_EM > 0) {
                // Scales font units to pixels: 1900 units in an em of 2048 at 16 pixels are 14.84,
                // rounded to 15.
                g.ascent = static_cast<int>(std::lround(double(os2->usWinAscent) * pixelHeight / f->units_per_EM));
                g.descent = static_cast<int>(std::lround(double(os2->usWinDescent) * pixelHeight / f->units_per_EM));
            } else {
                // Adding 32, half a pixel in 64ths, makes the shift round to nearest: 740 becomes
                // 12, not 11.
                g.ascent = static_cast<int>((f->size->metrics.ascender + 32) >> 6);
                g.descent = static_cast<int>((-f->size->metrics.descender + 32) >> 6);
            }
            g.source += " at " + std::to_string(pixelHeight) + " px";
        }
    }
    for (int b = 0; b < 256; ++b) {
        const FT_ULong code = info.kind == FaceInfo::WinFnt ? static_cast<FT_ULong>(b)
                                                            : AnsiToUnicode(static_cast<unsigned char>(b), codePage);
        // Glyph 0 is the face's default character (.fon) or its missing-glyph box (sfnt).
        const FT_UInt gi = FT_Get_Char_Index(f, code);
        // Monochrome on purpose: the desktop of that era drew text without anti-aliasing.
        if (FT_Load_Glyph(f, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
        FT_GlyphSlot s = f->glyph;
        if (s->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(s, FT_RENDER_MODE_MONO) != 0) continue;
        // A byte whose glyph failed to load or render does not get here and keeps advance 0 and no
        // runs, so it takes up no room in the text.
        GlyphSet::Glyph& glyph = g.glyphs[b];
        glyph.advance = static_cast<int>((s->advance.x + 32) >> 6);
        // bitmap_top counts upwards from the baseline. With an ascent of 11 and a bitmap_top of 9,
        // the glyph starts in row 2 of the cell.
        AddRuns(g, glyph, s->bitmap, s->bitmap_left, g.ascent - s->bitmap_top);
    }
    return g;
}

// Expects family in lower case already. Italic faces are passed over because a FontSpec has no way
// to ask for one.
bool SameFamily(const FaceInfo& f, const std::string& family) { return f.family == family && !f.italic; }

}  // namespace

// spec.bold is not consulted: lighter faces are preferred throughout, and GlyphFont thickens them
// when bold is wanted.
std::optional<GlyphSet> LoadGlyphs(const FontIndex& index, const FontSpec& spec) {
    const std::string family = Lower(spec.face);
    // Heights of 0 or less become 1. The clamped value is used both for matching strikes and for
    // scaling.
    const int height = std::clamp(spec.pixelHeight, 1, kMaxPixelHeight);

    const FaceInfo* fon = nullptr;
    // False sorts before true, so 96 dpi matters most, then a file with a single character set,
    // then a face that is not bold. A 96 dpi face from a mixed file thus beats a 120 dpi face from
    // an unmixed one.
    auto rank = [](const FaceInfo& f) { return std::tuple(f.resolution != 96, f.mixedFile, f.bold); };
    for (const FaceInfo& f : index.faces)
        if (f.kind == FaceInfo::WinFnt && SameFamily(f, family) && f.charset == CharsetOf(spec.codePage) &&
            f.charHeight == height && (!fon || rank(f) < rank(*fon)))
            fon = &f;
    // Only the best-ranked .fon face is tried; if it fails to render, the search moves on to sfnt
    // strikes.
    if (fon)
        if (auto g = Render(*fon, 0, height, spec.codePage)) return g;

    // Strikes must match the height exactly, since bitmaps are not scaled here.
    for (bool boldFace : {false, true})
        for (const FaceInfo& f : index.faces)
            if (f.kind == FaceInfo::SfntBitmap && SameFamily(f, family) && f.bold == boldFace)
                for (auto [strike, charHeight] : f.strikes)
                    if (charHeight == height)
                        if (auto g = Render(f, strike, height, spec.codePage)) return g;

    // A scalable face of the family, else the stand-ins that look most like the era's sans serif.
    for (const std::string& want : {family, std::string("ms sans serif"), std::string("tahoma"), std::string()})
        for (bool boldFace : {false, true})
            for (const FaceInfo& f : index.faces)
                if (f.kind == FaceInfo::Scalable && (want.empty() || SameFamily(f, want)) && f.bold == boldFace)
                    if (auto g = Render(f, 0, height, spec.codePage)) return g;
    // The empty name that ends the list above accepts any scalable face, even an italic one, so
    // this point means that none of them could be rendered.
    return std::nullopt;
}

// Height 11 gives an ascent of 11, a descent of 2 and boxes 5 wide in rows 3 to 10, with an
// advance of 6 that leaves a column between neighbours. The weight stays at 400, so bold text gets
// thicker boxes.
GlyphSet BoxGlyphs(int pixelHeight) {
    const int h = std::clamp(pixelHeight, 1, kMaxPixelHeight);
    GlyphSet g;
    g.ascent = h;
    g.descent = std::max(1, h / 4);
    g.source = "built-in boxes";
    const int w = std::max(2, h / 2);
    const int boxTop = h - std::max(2, h * 3 / 4);
    for (int b = 0; b < 256; ++b) {
        GlyphSet::Glyph& glyph = g.glyphs[b];
        glyph.advance = w + 1;
        glyph.first = static_cast<std::uint32_t>(g.runs.size());
        // Control bytes below 0x20, the space and the no-break space get no box but still advance
        // the pen.
        if (b > 0x20 && b != 0xA0) {
            for (int y = boxTop; y < h; ++y) {
                const auto yy = static_cast<std::int16_t>(y);
                // The top and bottom rows are one full run; the rows between have one pixel at
                // either side.
                if (y == boxTop || y == h - 1) {
                    g.runs.push_back({yy, 0, static_cast<std::int16_t>(w)});
                } else {
                    g.runs.push_back({yy, 0, 1});
                    g.runs.push_back({yy, static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(w)});
                }
            }
        }
        glyph.count = static_cast<std::uint32_t>(g.runs.size()) - glyph.first;
    }
    return g;
}

}  // namespace gfx::detail
