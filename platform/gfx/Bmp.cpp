// BMP files: reading the uncompressed kinds, writing 24-bit ones.
#include "Dib.h"

#include <fstream>

namespace gfx {

using namespace detail;

std::optional<Bitmap> LoadBmp(std::span<const std::uint8_t> data, std::string* error) {
    // 26 bytes are the file header plus the smallest DIB header. The size is tested first, so the
    // signature bytes and the offset field below can be read.
    if (data.size() < 14 + 12 || data[0] != 'B' || data[1] != 'M') return Rejected(error, "not a BMP file");
    // The file itself says where its pixel rows start; they need not follow the headers directly.
    const std::size_t bitsAt = U32(data, 10);
    auto header = ReadDibHeader(data, 14, bitsAt, error);
    if (!header) return std::nullopt;
    Bitmap b;
    b.bitsPerPixel = header->bitsPerPixel;
    if (!DecodeDibRows(data, bitsAt, *header, header->height, b.pixels, nullptr, error)) return std::nullopt;
    return b;
}

namespace {
void Put16(std::vector<std::uint8_t>& v, std::size_t at, unsigned x) {
    v[at] = x & 0xFF;
    v[at + 1] = (x >> 8) & 0xFF;
}
// Writes the low byte first whatever the host's byte order, as BMP fields require.
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = (x >> (8 * i)) & 0xFF;
}
}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Surface& s) {
    // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and occupy 12.
    const std::size_t stride = DibStride(s.Width(), 24);
    const std::size_t bits = stride * s.Height();
    // The zero fill supplies the row padding and every header field not set below, including
    // compression 0 for uncompressed data.
    std::vector<std::uint8_t> v(14 + 40 + bits, 0);
    v[0] = 'B';
    v[1] = 'M';
    Put32(v, 2, static_cast<std::uint32_t>(v.size()));
    Put32(v, 10, 14 + 40);
    Put32(v, 14, 40);
    Put32(v, 18, static_cast<std::uint32_t>(s.Width()));
    Put32(v, 22, static_cast<std::uint32_t>(s.Height()));  // bottom-up, as every viewer expects
    Put16(v, 26, 1);
    Put16(v, 28, 24);
    Put32(v, 34, static_cast<std::uint32_t>(bits));
    Put32(v, 38, 3780);  // 96 dots per inch
    Put32(v, 42, 3780);
    for (int y = 0; y < s.Height(); ++y) {
        // Surface rows run from the top, file rows from the bottom: with a height of 2, row 0
        // lands one stride after byte 54.
        std::uint8_t* out = v.data() + 54 + stride * (s.Height() - 1 - y);
        const Pixel* row = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            out[x * 3] = static_cast<std::uint8_t>(BlueOf(row[x]));
            out[x * 3 + 1] = static_cast<std::uint8_t>(GreenOf(row[x]));
            out[x * 3 + 2] = static_cast<std::uint8_t>(RedOf(row[x]));
        }
    }
    return v;
}

bool SaveBmp(const Surface& s, const std::string& hostPath) {
    const auto bytes = EncodeBmp(s);
    std::ofstream f(hostPath, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the final test makes a failed flush of buffered bytes count as a failed save.
    f.close();
    return static_cast<bool>(f);
}

}  // namespace gfx
