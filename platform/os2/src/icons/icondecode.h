// Decoding icon files held in memory into pictures. Every decoder bounds-checks what it reads and
// gives nothing for anything it cannot read whole.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bytereader.h"
#include "ocl/rgbaimage.h"

namespace os2::icons {

// Icon images have at most 256 pixels a side in both formats; larger ones are refused.
inline constexpr int kMaxIconSide = 256;

// Any supported icon file; nothing for other files.
std::optional<RgbaImage> decodeIconFile(Bytes file);

// Windows .ico ("\0\0\1\0") and OS/2 icon files ("BA", "IC", "CI"); nothing for other files.
std::optional<RgbaImage> decodeWindowsIcon(Bytes file);
std::optional<RgbaImage> decodeOs2Icon(Bytes file);
std::optional<RgbaImage> decodePng(Bytes image);

// One image of a file, before it is decoded.
struct Candidate {
    std::size_t offset = 0;  // where its header starts in the file
    std::size_t size = 0;    // its bytes from there (Windows)
    int side = 0;            // its larger side in pixels
    int bits = 0;            // bits a pixel
};
// Best first: the side nearest 32 pixels (the larger of two as near), then the most bits.
void rankCandidates(std::vector<Candidate>& candidates);
// Files name at most this many images: one per size and depth, a few dozen at most.
inline constexpr std::size_t kMaxCandidates = 64;

using Rgba = std::array<std::uint8_t, 4>;
inline constexpr std::uint8_t kOpaque = 255;
using Palette = std::vector<Rgba>;

// A palette of colours stored blue, green, red, each entrySize bytes apart (3 or 4).
Palette readPalette(ByteReader& reader, std::size_t at, std::size_t colours, std::size_t entrySize);

// Rows of a device-independent bitmap, bottom row first, each padded to 4 bytes: 1, 4 or 8 bits
// through the palette (an index past its end is black), 24 bits blue-green-red, 32 bits
// blue-green-red-alpha (alpha kept); other depths and short data give nothing.
std::optional<RgbaImage> decodeBitmapRows(Bytes bits, int width, int height, int bitCount, const Palette& palette);
// The bytes of such rows.
std::size_t bitmapRowsSize(int width, int height, int bitCount);
// A one-bit mask of such rows, true where the bit is set.
std::optional<std::vector<bool>> decodeMaskRows(Bytes bits, int width, int height);

}  // namespace os2::icons
