// Builds small BMP, CUR and ICO files byte by byte, so tests need no binary fixtures.
#pragma once

#include "Gfx.h"

#include <cstdint>
#include <vector>

namespace gfxtest {

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& v, std::uint32_t x, int n) {
    for (int i = 0; i < n; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}

struct DibSpec {
    int width = 1, height = 1;  // height of the picture the rows give
    int bpp = 8;
    bool topDown = false;
    bool core = false;              // BITMAPCOREHEADER with 3-byte palette entries
    std::vector<gfx::Pixel> palette{};
    std::uint32_t colorsUsed = 0;
    int storedHeightFactor = 1;     // 2 for icons and cursors
};

// The rows, top row first: palette indices for 1, 4 and 8 bits, 0xAARRGGBB for 24 and 32.
inline Bytes Dib(const DibSpec& s, const std::vector<std::vector<std::uint32_t>>& rows) {
    Bytes v;
    const int storedHeight = s.height * s.storedHeightFactor;
    if (s.core) {
        Put(v, 12, 4);
        Put(v, s.width, 2);
        Put(v, storedHeight, 2);
        Put(v, 1, 2);
        Put(v, s.bpp, 2);
    } else {
        Put(v, 40, 4);
        Put(v, s.width, 4);
        Put(v, static_cast<std::uint32_t>(s.topDown ? -storedHeight : storedHeight), 4);
        Put(v, 1, 2);
        Put(v, s.bpp, 2);
        Put(v, 0, 4);  // uncompressed
        Put(v, 0, 4);
        Put(v, 0, 4);
        Put(v, 0, 4);
        Put(v, s.colorsUsed, 4);
        Put(v, 0, 4);
    }
    for (gfx::Pixel p : s.palette) {
        v.push_back(static_cast<std::uint8_t>(gfx::BlueOf(p)));
        v.push_back(static_cast<std::uint8_t>(gfx::GreenOf(p)));
        v.push_back(static_cast<std::uint8_t>(gfx::RedOf(p)));
        if (!s.core) v.push_back(0);
    }
    const std::size_t stride = (static_cast<std::size_t>(s.width) * s.bpp + 31) / 32 * 4;
    for (int i = 0; i < s.height; ++i) {
        const auto& row = rows[s.topDown ? i : s.height - 1 - i];
        Bytes r(stride, 0);
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t p = row[x];
            if (s.bpp <= 8) {
                const int bit = x * s.bpp;
                r[bit / 8] |= static_cast<std::uint8_t>(p << (8 - s.bpp - bit % 8));
            } else {
                const int n = s.bpp / 8;
                for (int k = 0; k < n; ++k) r[x * n + k] = static_cast<std::uint8_t>(p >> (8 * k));
            }
        }
        v.insert(v.end(), r.begin(), r.end());
    }
    return v;
}

// A 1-bit mask plane (rows top-down in, stored bottom-up), as icons and cursors end with.
inline Bytes MaskPlane(const std::vector<std::vector<std::uint32_t>>& rows, int width) {
    DibSpec s;
    s.width = width;
    s.height = static_cast<int>(rows.size());
    s.bpp = 1;
    Bytes dib = Dib(s, rows);
    return Bytes(dib.begin() + 40, dib.end());
}

inline Bytes BmpFile(const DibSpec& s, const std::vector<std::vector<std::uint32_t>>& rows) {
    const Bytes dib = Dib(s, rows);
    const std::size_t header = s.core ? 12 : 40;
    const std::size_t entry = s.core ? 3 : 4;
    Bytes v{'B', 'M'};
    Put(v, static_cast<std::uint32_t>(14 + dib.size()), 4);
    Put(v, 0, 4);
    Put(v, static_cast<std::uint32_t>(14 + header + entry * s.palette.size()), 4);
    v.insert(v.end(), dib.begin(), dib.end());
    return v;
}

// A one-image .CUR (type 2) or .ICO (type 1) file around an image.
inline Bytes IconFile(unsigned type, const Bytes& image, int width, int height, gfx::Point hotSpot = {}) {
    Bytes v;
    Put(v, 0, 2);
    Put(v, type, 2);
    Put(v, 1, 2);
    v.push_back(static_cast<std::uint8_t>(width));
    v.push_back(static_cast<std::uint8_t>(height));
    v.push_back(0);
    v.push_back(0);
    Put(v, static_cast<std::uint32_t>(hotSpot.x), 2);
    Put(v, static_cast<std::uint32_t>(hotSpot.y), 2);
    Put(v, static_cast<std::uint32_t>(image.size()), 4);
    Put(v, 6 + 16, 4);
    v.insert(v.end(), image.begin(), image.end());
    return v;
}

}  // namespace gfxtest
