/*
 * Builds icon files byte by byte for tests: little-endian fields, bitmap rows, Windows .ico
 * directories holding DIB or PNG images, and OS/2 icon files with 1.x or 2.x bitmap headers,
 * optionally chained in a bitmap array. os2IconFile first adds up every header's size, because all
 * headers come before all bits and each header records where its own bits start. pngImage goes
 * through a temporary file written by writePng.
 */
#include "iconfiles.h"

#include <filesystem>

#include "pngfile.h"
#include "tempdir.h"

namespace iconfiles {

namespace {

// Low byte first: 0x1234 gives the bytes 0x34, 0x12.
std::string le16(std::uint32_t v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

std::string paletteBytes(const Colours& palette, bool fourBytes) {
    std::string bytes;
    for (std::uint32_t c : palette) {
        // A colour given as 0xRRGGBB is stored blue, green, red; the four-byte form adds a zero
        // byte.
        bytes += {char(c & 0xFF), char(c >> 8 & 0xFF), char(c >> 16 & 0xFF)};
        if (fourBytes) bytes += '\0';
    }
    return bytes;
}

std::size_t infoSize(bool newHeaders) { return newHeaders ? 40 : 12; }

// OS/2 palettes hold every colour of the depth.
Colours fullPalette(const Os2Bitmap& bitmap) {
    Colours palette = bitmap.palette;
    // An index bitmap gets 2^bitCount entries, padded with black: 4 bits give 16 entries. Deeper
    // bitmaps keep the palette as given, normally empty.
    if (bitmap.bitCount <= 8) palette.resize(std::size_t{1} << bitmap.bitCount, 0);
    return palette;
}

std::size_t headerSize(const Os2Bitmap& bitmap, bool newHeaders) {
    // A 14-byte file header, the info header and the palette: a 1-bit bitmap with 1.x headers
    // takes 14 + 12 + 2 × 3 = 32 bytes.
    return 14 + infoSize(newHeaders) + fullPalette(bitmap).size() * (newHeaders ? 4 : 3);
}

std::string os2Header(const Os2Bitmap& bitmap, std::size_t bitsAt, bool newHeaders) {
    // The field after the type holds this header's own size; it is followed by two zero words and
    // the offset of the bits in the file.
    std::string header = bitmap.type + le32(static_cast<std::uint32_t>(headerSize(bitmap, newHeaders))) +
                         le16(0) + le16(0) + le32(static_cast<std::uint32_t>(bitsAt));
    if (newHeaders)
        header += le32(40) + le32(bitmap.width) + le32(bitmap.height) + le16(1) + le16(bitmap.bitCount) +
                  std::string(24, '\0');
    else
        header += le32(12) + le16(bitmap.width) + le16(bitmap.height) + le16(1) + le16(bitmap.bitCount);
    return header + paletteBytes(fullPalette(bitmap), newHeaders);
}

}  // namespace

std::string rows(const Pixels& pixels, int bitCount) {
    std::string bytes;
    for (auto row = pixels.rbegin(); row != pixels.rend(); ++row) {
        // Each row is rounded up to a multiple of 4 bytes: 3 pixels at 1 bit take (3 + 31) / 32 ×
        // 4 = 4 bytes, and at 24 bits (72 + 31) / 32 × 4 = 12.
        std::string line((row->size() * bitCount + 31) / 32 * 4, '\0');
        for (std::size_t x = 0; x < row->size(); ++x) {
            const std::uint32_t v = (*row)[x];
            if (bitCount >= 24) {
                for (int k = 0; k < bitCount / 8; ++k) line[x * (bitCount / 8) + k] = char(v >> (8 * k) & 0xFF);
            } else {
                const std::size_t bit = x * bitCount;
                // Narrow pixels fill each byte from its top bit: at 4 bits, x = 1 is bit 4,
                // shifted by 8 − 4 − 4 = 0 into the low half of byte 0.
                line[bit / 8] = char(line[bit / 8] | v << (8 - bitCount - bit % 8));
            }
        }
        bytes += line;
    }
    return bytes;
}

std::string dibImage(const Pixels& pixels, int bitCount, const Colours& palette, const Pixels& andMask) {
    const auto height = static_cast<std::uint32_t>(pixels.size()), width = static_cast<std::uint32_t>(pixels[0].size());
    // The height is doubled because the image holds the colour rows and then the AND mask's rows.
    std::string header = le32(40) + le32(width) + le32(2 * height) + le16(1) + le16(bitCount) + le32(0) + le32(0) +
                         le32(0) + le32(0) + le32(static_cast<std::uint32_t>(palette.size())) + le32(0);
    return header + paletteBytes(palette, true) + rows(pixels, bitCount) + rows(andMask, 1);
}

std::string pngImage(const RgbaImage& image) {
    testsupport::TempDir dir;
    writePng(dir / "image.png", image);
    return testsupport::readFile(dir / "image.png");
}

std::string icoFile(const std::vector<IcoEntry>& entries) {
    std::string directory = le16(0) + le16(1) + le16(static_cast<std::uint32_t>(entries.size()));
    std::string images;
    // Images follow the 6-byte header and a 16-byte entry for each image: with 3 entries the first
    // image starts at 54.
    std::size_t offset = 6 + 16 * entries.size();
    for (const IcoEntry& e : entries) {
        // A side of 256 does not fit in a byte and is written as 0.
        const char side = char(e.side == 256 ? 0 : e.side);
        directory += std::string{side, side, 0, 0} + le16(1) + le16(e.bits) +
                     le32(static_cast<std::uint32_t>(e.image.size())) + le32(static_cast<std::uint32_t>(offset));
        offset += e.image.size();
        images += e.image;
    }
    return directory + images;
}

std::string os2IconFile(const std::vector<std::vector<Os2Bitmap>>& icons, bool asArray, bool newHeaders) {
    std::size_t headers = 0;
    for (const auto& icon : icons) {
        headers += asArray ? 14 : 0;
        for (const Os2Bitmap& bitmap : icon) headers += headerSize(bitmap, newHeaders);
    }
    std::string file, bits;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (asArray) {
            // An array header's next field points just past this icon's array header and its one
            // or two bitmap headers; the last icon gets 0.
            const std::size_t next = i + 1 < icons.size() ? file.size() + 14 + headerSize(icons[i][0], newHeaders) +
                                                                 (icons[i].size() > 1 ? headerSize(icons[i][1], newHeaders) : 0)
                                                          : 0;
            file += "BA" + le32(40) + le32(static_cast<std::uint32_t>(next)) + le16(0) + le16(0);
        }
        for (const Os2Bitmap& bitmap : icons[i]) {
            // The bits follow all the headers, so each offset is the total header size plus the
            // bits written so far.
            file += os2Header(bitmap, headers + bits.size(), newHeaders);
            bits += bitmap.bits;
        }
    }
    return file + bits;
}

}  // namespace iconfiles
