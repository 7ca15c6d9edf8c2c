// Icon files built byte by byte, for the icon decoder's tests and the fuzzer's seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ocl/rgbaimage.h"

namespace iconfiles {

// Rows from the top: a palette index each, or 0xAARRGGBB at 24 and 32 bits.
using Pixels = std::vector<std::vector<std::uint32_t>>;
using Colours = std::vector<std::uint32_t>;  // 0xRRGGBB

// Bitmap rows as files hold them: bottom row first, each padded to 4 bytes.
std::string rows(const Pixels& pixels, int bitCount);

// Windows: a bitmap image (header, palette, colour rows, then the AND mask's rows) or a PNG.
std::string dibImage(const Pixels& pixels, int bitCount, const Colours& palette, const Pixels& andMask);
std::string pngImage(const RgbaImage& image);
struct IcoEntry {
    int side;
    int bits;
    std::string image;
};
std::string icoFile(const std::vector<IcoEntry>& entries);

// OS/2: a bitmap of an icon (type "IC" or "CI") with its rows.
struct Os2Bitmap {
    std::string type;
    int width, height, bitCount;
    Colours palette;
    std::string bits;
};
// Each icon is its bitmaps (the mask, then for "CI" the colour bitmap). With asArray the icons
// are chained in a bitmap array; newHeaders picks the 2.x header form over the 1.x one.
std::string os2IconFile(const std::vector<std::vector<Os2Bitmap>>& icons, bool asArray, bool newHeaders);

}  // namespace iconfiles
