// Screenshots as files: BMP through gfx, PNG with stored (uncompressed) deflate blocks, which
// every viewer reads and which needs no compression library.
#include <array>
#include <cstdio>
#include <memory>

#include "TestKit.h"

namespace testkit {

namespace {

// Builds a PNG image in memory from a surface and writes it to a path. EncodePng turns the pixels
// into scanlines, wraps them in a zlib stream and hands header, data and end marker in that order
// to Chunk, which adds the length and checksum. Put32 writes 32-bit numbers high byte first; the
// stored block lengths inside the stream run low byte first instead.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Bits leave at the low end: for i = 128 seven plain shifts reach 1, and the eighth
            // step yields 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The inversion here undoes the one on return, so an earlier result passed as crc continues
    // that checksum.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum also covers the four type letters; start
// marks where they begin.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

bool WriteFile(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const gfx::Surface& s) {
    // Raw scanlines: filter byte 0, then RGB.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(s.Height()) * (1 + 3 * s.Width()));
    for (int y = 0; y < s.Height(); ++y) {
        raw.push_back(0);
        const gfx::Pixel* row = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            raw.push_back(static_cast<std::uint8_t>(gfx::RedOf(row[x])));
            raw.push_back(static_cast<std::uint8_t>(gfx::GreenOf(row[x])));
            raw.push_back(static_cast<std::uint8_t>(gfx::BlueOf(row[x])));
        }
    }
    // zlib stream of stored blocks, at most 65535 bytes each, and the Adler-32 of the data.
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t pos = 0;
    // A do loop, so that even empty data yields one final block. An 800 by 600 surface gives
    // 1,440,600 bytes: 21 full blocks and a last one of 64,365.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and then its complement, low byte first: 64,365 is 0xFB6D and goes out as 6D
        // FB 92 04.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        // Taking the remainder at each byte keeps both sums below 65521, so each fits its half of
        // the 32-bit result.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(s.Width()));
    Put32(ihdr, static_cast<std::uint32_t>(s.Height()));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool SavePng(const gfx::Surface& s, const std::string& path) { return WriteFile(EncodePng(s), path); }

bool SaveBmp(const gfx::Surface& s, const std::string& path) { return gfx::SaveBmp(s, path); }

}  // namespace testkit
