// The device-independent bitmap inside BMP, ICO and CUR files: header, palette and rows.
// Internal to gfx; every read is checked against the buffer's end.
#pragma once

#include "Gfx.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Not part of the window system's exports.
namespace gfx {
namespace [[gnu::visibility("hidden")]] detail {

using Bytes = std::span<const std::uint8_t>;

std::uint16_t U16(Bytes d, std::size_t at);  // little-endian; the caller has checked the range
std::uint32_t U32(Bytes d, std::size_t at);
bool Fail(std::string* error, const char* text);  // stores text, returns false
std::nullopt_t Rejected(std::string* error, const char* text);  // stores text, returns nullopt

struct DibHeader {
    int width = 0, height = 0;  // height as stored, without sign
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};  // red, green, blue, alpha
    std::vector<Pixel> palette;
    std::size_t paletteEnd = 0;  // where the pixel rows start when nothing else says so
};

// Reads the header at `at`. bitsOffset, when known, bounds the palette (some writers store
// fewer entries than the bit depth allows without saying so in the header).
std::optional<DibHeader> ReadDibHeader(Bytes data, std::size_t at, std::optional<std::size_t> bitsOffset,
                                       std::string* error);

// Bytes of one stored row: rows are padded to 32 bits.
std::uint64_t DibStride(int width, int bitsPerPixel);

// Decodes `rows` rows (top row first in the result) of the header's size and depth from bitsAt.
// alpha, when given, receives one alpha byte per pixel for 32-bit images (255 otherwise).
bool DecodeDibRows(Bytes data, std::size_t bitsAt, const DibHeader& h, int rows, Surface& out,
                   std::vector<std::uint8_t>* alpha, std::string* error);

// One bit of a 1-bit row-padded plane stored bottom-up (as icon masks are), by top-down row.
bool MaskBit(Bytes data, std::size_t planeAt, int width, int rows, int x, int y);

}  // namespace detail
}  // namespace gfx
