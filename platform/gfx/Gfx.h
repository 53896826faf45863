// Pixels, bitmaps and bitmap fonts: the drawing primitives under the canvas.
// Everything here is plain memory; no window system, no global state except the font cache.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// gfx is compiled into the window system's shared library; what the modules call of it is
// exported with the window system's interface (the rest stays inside, hidden).
#define TWKGFX_API __attribute__((visibility("default")))

namespace gfx {

// 0xAARRGGBB, alpha always 0xFF in surfaces (same layout as SDL's ARGB8888).
using Pixel = std::uint32_t;
constexpr Pixel Rgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}
constexpr unsigned RedOf(Pixel p) { return (p >> 16) & 0xFFu; }
constexpr unsigned GreenOf(Pixel p) { return (p >> 8) & 0xFFu; }
constexpr unsigned BlueOf(Pixel p) { return p & 0xFFu; }

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

// Right and bottom exclusive, as the desktop's rectangles are.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    TWKGFX_API Rect Intersect(const Rect& o) const;
    TWKGFX_API Rect Union(const Rect& o) const;  // an empty side is ignored
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 32-bit pixel buffer. Every drawing operation takes a clip rectangle in the surface's own
// coordinates; nothing is drawn outside it or outside the surface.
class TWKGFX_API Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = Rgb(0, 0, 0));

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    void Resize(int width, int height, Pixel fill = Rgb(0, 0, 0));  // contents are not kept

    Pixel GetPixel(int x, int y) const;  // 0 outside the surface
    void SetPixel(int x, int y, Pixel p, const Rect& clip);
    Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    void FillRect(const Rect& r, Pixel p, const Rect& clip);
    // Plain copy of src's srcRect to dst (same size), clipped to clip and to both surfaces.
    void Blit(const Surface& src, const Rect& srcRect, Point dst, const Rect& clip);
    // Nearest-neighbour scaling of src's srcRect onto dstRect.
    void StretchBlit(const Surface& src, const Rect& srcRect, const Rect& dstRect, const Rect& clip);
    // A straight line from a to b with the end point left out, pen width 1 (width 0 is 1 too);
    // wider pens draw a square brush of that size centred on each point.
    void Line(Point a, Point b, Pixel p, int penWidth, const Rect& clip);

private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
};

// Windows BMP: 1, 4, 8 and 24 bits per pixel, uncompressed, bottom-up or top-down.
struct Bitmap {
    Surface pixels;
    int bitsPerPixel = 8;
};
TWKGFX_API std::optional<Bitmap> LoadBmp(std::span<const std::uint8_t> data, std::string* error = nullptr);
// 24-bit BMP of a surface, for screenshots that people open.
TWKGFX_API std::vector<std::uint8_t> EncodeBmp(const Surface& s);
TWKGFX_API bool SaveBmp(const Surface& s, const std::string& hostPath);

// A monochrome pointer (Windows .CUR with a 1-bit image, or a 32x32 AND/XOR pair).
struct CursorImage {
    int width = 32, height = 32;
    Point hotSpot;
    std::vector<std::uint8_t> andMask;  // 1 bit a pixel, rows top-down, width/8 bytes a row
    std::vector<std::uint8_t> xorMask;
};
TWKGFX_API std::optional<CursorImage> LoadCur(std::span<const std::uint8_t> data, std::string* error = nullptr);

// Windows .ICO: the first image, as pixels (the AND mask turned into the given background).
TWKGFX_API std::optional<Surface> LoadIco(std::span<const std::uint8_t> data, Pixel background, std::string* error = nullptr);

// 8-bit text in a Windows ANSI code page (1250 or 1252) and its Unicode form.
TWKGFX_API char32_t AnsiToUnicode(unsigned char c, int codePage);
TWKGFX_API std::string AnsiToUtf8(std::string_view ansi, int codePage);
// Characters the code page cannot hold become '?'; *lossless is cleared when that happens.
TWKGFX_API std::string Utf8ToAnsi(std::string_view utf8, int codePage, bool* lossless = nullptr);

// A font as the class library names it: face, character height in pixels (the positive cell
// height less internal leading, as a negative Delphi Height gives it), bold, code page.
struct FontSpec {
    std::string face = "MS Sans Serif";
    int pixelHeight = 11;
    bool bold = false;
    int codePage = 1252;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Bitmap faces from fonts-wine ("MS Sans Serif" at 8, 10, 12 points and "System") in the
// character set of the code page; other sizes from a scalable face. Bold is synthesised by
// drawing each glyph twice, one pixel apart, as the desktop of that era did.
class TWKGFX_API Font {
public:
    static std::shared_ptr<const Font> Get(const FontSpec& spec);  // cached; never null
    virtual ~Font() = default;
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    int LineHeight() const { return Ascent() + Descent(); }
    virtual int TextWidth(std::string_view ansi) const = 0;
    // Draws with the top of the cell at origin.y.
    virtual void Draw(Surface& s, Point origin, std::string_view ansi, Pixel color, const Rect& clip) const = 0;
    virtual const FontSpec& Spec() const = 0;
};

// Where the font files live; fonts-wine's folder unless TWK_FONTDIR says otherwise. Defined by
// the window system beside its other settings (a folder that does not exist ends the program).
TWKGFX_API std::string FontDirectory();

}  // namespace gfx
