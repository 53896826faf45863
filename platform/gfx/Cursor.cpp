// Pointer (.CUR) and icon (.ICO) files: a directory of images, each a DIB of twice the image's
// height holding the colour (XOR) rows and then the 1-bit AND mask, both stored bottom-up.
#include "Dib.h"

#include <algorithm>

namespace gfx {

using namespace detail;

namespace {

struct DirImage {
    Bytes image;  // the first image's bytes
    Point hotSpot;
};

std::optional<DirImage> FirstImage(Bytes d, unsigned type, std::string* error) {
    if (d.size() < 6 || U16(d, 0) != 0 || U16(d, 2) != type)
        return Rejected(error, type == 2 ? "not a cursor file" : "not an icon file");
    if (U16(d, 4) == 0) return Rejected(error, "file holds no image");
    if (d.size() < 6 + 16) return Rejected(error, "image directory truncated");
    const std::uint32_t bytes = U32(d, 6 + 8), offset = U32(d, 6 + 12);
    if (offset >= d.size()) return Rejected(error, "image data missing");
    DirImage r;
    r.image = d.subspan(offset, std::min<std::size_t>(bytes, d.size() - offset));
    // In a cursor's entry the fields that an icon uses for planes and depth hold the hot spot.
    r.hotSpot = {U16(d, 6 + 4), U16(d, 6 + 6)};
    if (r.image.size() >= 4 && r.image[0] == 0x89 && r.image[1] == 'P' && r.image[2] == 'N' && r.image[3] == 'G')
        return Rejected(error, "PNG images in icons are not supported");
    return r;
}

}  // namespace

std::optional<CursorImage> LoadCur(std::span<const std::uint8_t> data, std::string* error) {
    auto entry = FirstImage(data, 2, error);
    if (!entry) return std::nullopt;
    auto h = ReadDibHeader(entry->image, 0, std::nullopt, error);
    if (!h) return std::nullopt;
    if (h->bitsPerPixel != 1) return Rejected(error, "only black-and-white cursors are supported");
    if (h->width % 8 != 0 || h->height < 2 || h->height % 2 != 0 || h->topDown)
        return Rejected(error, "cursor size invalid");
    // Read as one picture: the top half is the AND mask, the bottom half the XOR image. Going
    // through the palette keeps a file whose palette lists white first right.
    Surface both;
    if (!DecodeDibRows(entry->image, h->paletteEnd, *h, h->height, both, nullptr, error)) return std::nullopt;
    CursorImage c;
    c.width = h->width;
    c.height = h->height / 2;
    c.hotSpot = entry->hotSpot;
    const int rowBytes = c.width / 8;
    c.andMask.assign(static_cast<std::size_t>(rowBytes) * c.height, 0);
    c.xorMask.assign(c.andMask.size(), 0);
    auto white = [](Pixel p) { return RedOf(p) + GreenOf(p) + BlueOf(p) > 3 * 127; };
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * rowBytes + x / 8;
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            if (white(both.GetPixel(x, y))) c.andMask[at] |= bit;
            if (white(both.GetPixel(x, y + c.height))) c.xorMask[at] |= bit;
        }
    return c;
}

std::optional<Surface> LoadIco(std::span<const std::uint8_t> data, Pixel background, std::string* error) {
    auto entry = FirstImage(data, 1, error);
    if (!entry) return std::nullopt;
    const Bytes img = entry->image;
    auto h = ReadDibHeader(img, 0, std::nullopt, error);
    if (!h) return std::nullopt;
    if (h->height < 2 || h->topDown) return Rejected(error, "icon size invalid");
    h->height /= 2;
    Surface s;
    std::vector<std::uint8_t> alpha;
    if (!DecodeDibRows(img, h->paletteEnd, *h, h->height, s, &alpha, error)) return std::nullopt;
    const std::size_t maskAt = h->paletteEnd + DibStride(h->width, h->bitsPerPixel) * h->height;
    const bool hasMask = maskAt <= img.size() && DibStride(h->width, 1) * h->height <= img.size() - maskAt;
    // Icons with an alpha channel say by it what shows; the AND mask is then only a fallback.
    const bool useAlpha = h->bitsPerPixel == 32 && std::any_of(alpha.begin(), alpha.end(), [](auto a) { return a != 0; });
    if (!useAlpha && !hasMask) return Rejected(error, "icon mask truncated");
    for (int y = 0; y < h->height; ++y)
        for (int x = 0; x < h->width; ++x) {
            const bool clear = useAlpha ? alpha[static_cast<std::size_t>(y) * h->width + x] < 128
                                        : MaskBit(img, maskAt, h->width, h->height, x, y);
            if (clear) s.Row(y)[x] = background;
        }
    return s;
}

}  // namespace gfx
