/*
 * Parses the headers of uncompressed bitmaps and turns their stored rows into a Surface, working
 * on a byte span that may hold garbage. ReadDibHeader comes first: it returns a DibHeader whose
 * size, depth, masks and palette have been checked, and DecodeDibRows relies on those checks
 * instead of repeating them. Ranges are tested before the unchecked readers U16 and U32 touch the
 * bytes. A refusal hands its text out through the error pointer, if there is one, and no state
 * survives between calls.
 */
#include "Dib.h"

#include <bit>

namespace gfx::detail {

namespace {

// Limits one side; 32768 by 32768 would still be over a billion pixels, so the area has its own
// limit.
constexpr int kMaxSide = 32768;
constexpr std::uint64_t kMaxPixels = 64ull << 20;  // garbage headers must not make us allocate gigabytes

constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3;

// Subtracts instead of adding at + n, which could wrap. The first test keeps the subtraction from
// going below zero: with 100 bytes, at 98 and n 4, it compares 4 with 2 and fails.
bool Has(Bytes d, std::uint64_t at, std::uint64_t n) { return at <= d.size() && n <= d.size() - at; }

// Scales a channel taken out with a mask to 0..255.
unsigned Channel(std::uint32_t v, std::uint32_t mask) {
    // A zero mask would give a shift by 32 and a division by zero below.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t c = (v & mask) >> shift;
    if (bits >= 8) return c >> (bits - 8);
    const std::uint32_t max = (1u << bits) - 1;
    // Rounds to nearest: 16 in a 5-bit channel gives (4080 + 15) / 31 = 132, and the full 31 gives
    // 255.
    return (c * 255 + max / 2) / max;
}

// Channel takes the bit count as the channel's width, which holds only for a mask without gaps.
// Shifted down, such a mask is all ones and shares no bit with itself plus one: 0xFF & 0x100 is 0,
// while 0xF0F & 0xF10 is not.
bool Contiguous(std::uint32_t m) {
    if (m == 0) return true;
    const std::uint32_t s = m >> std::countr_zero(m);
    return (s & (s + 1)) == 0;
}

}  // namespace

std::uint16_t U16(Bytes d, std::size_t at) { return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8); }
std::uint32_t U32(Bytes d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

// Returning nullopt_t lets one return statement report the error and leave a function of any
// optional type.
std::nullopt_t Rejected(std::string* error, const char* text) {
    Fail(error, text);
    return std::nullopt;
}

// Rounds up to whole 32-bit units: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 = 2 units, so 8
// bytes.
std::uint64_t DibStride(int width, int bitsPerPixel) {
    return (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

std::optional<DibHeader> ReadDibHeader(Bytes d, std::size_t at, std::optional<std::size_t> bitsOffset,
                                       std::string* error) {
    if (!Has(d, at, 4)) return Rejected(error, "bitmap header missing");
    const std::uint32_t size = U32(d, at);
    DibHeader h;
    std::size_t entry = 4;
    std::uint32_t colorsUsed = 0, compression = kBiRgb;
    std::uint64_t paletteAt = 0;
    // The short layout has unsigned 16-bit sides and 3-byte palette entries, and its rows stay
    // bottom-up. A zero side passes here and is caught by the common size check further down.
    if (size == 12) {
        if (!Has(d, at, 12)) return Rejected(error, "bitmap header truncated");
        h.width = U16(d, at + 4);
        h.height = U16(d, at + 6);
        if (U16(d, at + 8) != 1) return Rejected(error, "bitmap has more than one plane");
        h.bitsPerPixel = U16(d, at + 10);
        entry = 3;
        paletteAt = at + 12ull;
    } else if (size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124) {
        if (!Has(d, at, size)) return Rejected(error, "bitmap header truncated");
        const auto w = static_cast<std::int32_t>(U32(d, at + 4));
        const auto ht = static_cast<std::int32_t>(U32(d, at + 8));
        if (U16(d, at + 12) != 1) return Rejected(error, "bitmap has more than one plane");
        h.bitsPerPixel = U16(d, at + 14);
        compression = U32(d, at + 16);
        colorsUsed = U32(d, at + 32);
        // INT32_MIN has no positive counterpart, so it must be refused before the height is
        // negated.
        if (w <= 0 || ht == 0 || ht == INT32_MIN) return Rejected(error, "bitmap size invalid");
        h.width = w;
        h.topDown = ht < 0;
        h.height = ht < 0 ? -ht : ht;
        paletteAt = at + static_cast<std::uint64_t>(size);
        if (size == 64 && compression != kBiRgb)  // OS/2's header numbers its compressions differently
            return Rejected(error, "compressed bitmaps are not supported");
        if (compression == kBiBitfields) {
            // Longer headers hold the masks at this same offset, inside the range already checked.
            std::uint64_t masksAt = at + 40ull;
            if (size == 40) {  // the masks follow the short header, before the palette
                if (!Has(d, masksAt, 12)) return Rejected(error, "bitmap colour masks truncated");
                paletteAt += 12;
            }
            h.masks[0] = U32(d, masksAt);
            h.masks[1] = U32(d, masksAt + 4);
            h.masks[2] = U32(d, masksAt + 8);
            h.masks[3] = size >= 56 ? U32(d, masksAt + 12) : 0;
            for (std::uint32_t m : h.masks)
                if (!Contiguous(m)) return Rejected(error, "bitmap colour masks invalid");
        } else if (compression == kBiRgb && h.bitsPerPixel == 32) {
            h.masks[3] = 0;  // the fourth byte of a plain 32-bit pixel is unused
        }
    } else {
        return Rejected(error, "not a bitmap header");
    }
    // Masks are accepted for 32-bit pixels alone; other depths must be plain uncompressed.
    if (compression == kBiBitfields ? h.bitsPerPixel != 32 : compression != kBiRgb)
        return Rejected(error, "compressed bitmaps are not supported");
    const int bpp = h.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Rejected(error, "unsupported bits per pixel");
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide ||
        static_cast<std::uint64_t>(h.width) * h.height > kMaxPixels)
        return Rejected(error, "bitmap size invalid");

    // Must precede the palette count, where the unsigned subtraction of paletteAt would wrap.
    if (bitsOffset && *bitsOffset < paletteAt) return Rejected(error, "bitmap data overlaps its header");
    std::uint64_t count = 0;
    if (bpp <= 8) {
        count = 1u << bpp;
        if (colorsUsed != 0 && colorsUsed < count) count = colorsUsed;
        // With the palette at 54, pixels at 118 and 4-byte entries, there is room for (118 - 54) /
        // 4 = 16 colours, whatever the depth allows.
        if (bitsOffset) count = std::min<std::uint64_t>(count, (*bitsOffset - paletteAt) / entry);
        if (!Has(d, paletteAt, count * entry)) return Rejected(error, "bitmap palette truncated");
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t p = paletteAt + i * entry;
            h.palette.push_back(Rgb(d[p + 2], d[p + 1], d[p]));
        }
    } else if (colorsUsed != 0 && colorsUsed <= 256) {
        count = colorsUsed;  // an optional palette for display hints; skipped
    }
    h.paletteEnd = paletteAt + count * entry;
    return h;
}

// The row count comes from the caller, not from h.height. The range is checked before out and
// alpha are resized, so a failure leaves both as they were.
bool DecodeDibRows(Bytes d, std::size_t bitsAt, const DibHeader& h, int rows, Surface& out,
                   std::vector<std::uint8_t>* alpha, std::string* error) {
    const int bpp = h.bitsPerPixel;
    const std::uint64_t stride = DibStride(h.width, bpp);
    const std::uint64_t used = (static_cast<std::uint64_t>(h.width) * bpp + 7) / 8;
    // The last row's padding may be missing; its pixels may not.
    if (rows <= 0 || !Has(d, bitsAt, stride * (rows - 1) + used))
        return Fail(error, "bitmap data truncated");
    out.Resize(h.width, rows);
    if (alpha) alpha->assign(static_cast<std::size_t>(h.width) * rows, 255);
    const Pixel black = Rgb(0, 0, 0);
    for (int y = 0; y < rows; ++y) {
        // In a bottom-up image of 4 rows, result row 0 is stored row 3.
        const int stored = h.topDown ? y : rows - 1 - y;
        const std::uint8_t* src = d.data() + bitsAt + stored * stride;
        Pixel* dst = out.Row(y);
        for (int x = 0; x < h.width; ++x) {
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                const int bit = x * bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half.
                const unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // A palette may be shorter than the depth allows, so an index beyond it becomes
                // black.
                dst[x] = index < h.palette.size() ? h.palette[index] : black;
                break;
            }
            case 24:
                dst[x] = Rgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
                break;
            default: {
                const std::uint32_t v = U32(d, bitsAt + stored * stride + x * 4ull);
                dst[x] = Rgb(Channel(v, h.masks[0]), Channel(v, h.masks[1]), Channel(v, h.masks[2]));
                // Without an alpha mask the raw top byte is passed on, so a pixel 0x00112233
                // reports alpha 0, not 255.
                if (alpha) (*alpha)[static_cast<std::size_t>(y) * h.width + x] =
                    h.masks[3] ? static_cast<std::uint8_t>(Channel(v, h.masks[3])) : static_cast<std::uint8_t>(v >> 24);
                break;
            }
            }
        }
    }
    return true;
}

// Expects x and y inside the plane. For 32 by 32, y = 0 is the last stored row, 31 * 4 = 124 bytes
// in; x = 10 is then bit 5 of the next byte. A position past the end of the data reads as a clear
// bit.
bool MaskBit(Bytes d, std::size_t planeAt, int width, int rows, int x, int y) {
    const std::uint64_t at = planeAt + DibStride(width, 1) * (rows - 1 - y) + x / 8;
    if (at >= d.size()) return false;
    return (d[at] >> (7 - x % 8)) & 1;
}

}  // namespace gfx::detail
