/*
 * Tests os2::icons::decodeIconFile on .ico and OS/2 icon files built with iconfiles. It compares
 * the decoded RGBA bytes with pictures made by picture(). The cases cover each depth, masks and
 * alpha, the choice of image by size, both OS/2 header forms with and without bitmap arrays, and
 * damaged input that must decode to nothing. A last test checks that WinLoadFileIcon stores a
 * decoded icon in iconstore and gives 0 for anything else.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "icondecode.h"
#include "iconfiles.h"
#include "ocl/iconstore.h"
#include "os2/icons.h"
#include "tempdir.h"

using namespace iconfiles;
using os2::icons::decodeIconFile;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
const Colours kPalette = {K, R, G, B, W};
// These indices into kPalette show the colours of kColours.
const Pixels kIndices = {{1, 2, 3}, {4, 0, 1}};       // red green blue / white black red
const Pixels kColours = {{R, G, B}, {W, K, R}};
const Pixels kAndMask = {{0, 0, 0}, {0, 0, 1}};       // the last pixel shows the screen
const Pixels kXorMask = {{1, 0, 0}, {0, 1, 1}};

std::optional<RgbaImage> decode(const std::string& file) {
    return decodeIconFile({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
}

// 0xAARRGGBB rows from the top; where the mask is set, alpha is 0.
RgbaImage picture(const Pixels& argb, const Pixels& mask = {}) {
    RgbaImage image(static_cast<int>(argb[0].size()), static_cast<int>(argb.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t v = argb[y][x];
            const bool hidden = !mask.empty() && mask[y][x];
            const std::uint8_t rgba[] = {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v),
                                         std::uint8_t(hidden ? 0 : v >> 24)};
            std::copy(std::begin(rgba), std::end(rgba), image.at(x, y));
        }
    return image;
}

// Sets alpha to 0xFF, as a decoder without an alpha channel shows every pixel the mask leaves
// visible.
Pixels opaque(Pixels argb) {
    for (auto& row : argb)
        for (auto& v : row) v |= 0xFF000000;
    return argb;
}

void expectPicture(const std::optional<RgbaImage>& got, const RgbaImage& expected) {
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, expected.width);
    EXPECT_EQ(got->height, expected.height);
    EXPECT_EQ(got->pixels, expected.pixels);
}

std::string solidDib(int side, std::uint32_t colour) {
    return dibImage(Pixels(side, std::vector<std::uint32_t>(side, colour)), 24, {},
                    Pixels(side, std::vector<std::uint32_t>(side, 0)));
}

std::string solidPng(int side, std::uint32_t colour) {
    return pngImage(picture(opaque(Pixels(side, std::vector<std::uint32_t>(side, colour)))));
}

// An OS/2 icon bitmap is one 1-bit bitmap twice the icon's height: the AND mask's rows over the
// XOR mask's rows. rows() writes them bottom up, so the XOR rows come first in the bits.
std::vector<Os2Bitmap> os2Icon(const std::string& type, const Pixels& andMask, const Pixels& xorMask) {
    Pixels both = andMask;
    both.insert(both.end(), xorMask.begin(), xorMask.end());
    const int width = static_cast<int>(andMask[0].size()), height = static_cast<int>(both.size());
    return {{type, width, height, 1, {K, W}, rows(both, 1)}};
}

// Zero AND and XOR masks followed by a 24-bit colour bitmap, so every pixel shows colour.
std::vector<Os2Bitmap> solidOs2Icon(int side, std::uint32_t colour) {
    const Pixels zero(side, std::vector<std::uint32_t>(side, 0));
    auto icon = os2Icon("CI", zero, zero);
    icon.push_back({"CI", side, side, 24, {}, rows(Pixels(side, std::vector<std::uint32_t>(side, colour)), 24)});
    return icon;
}

}  // namespace

TEST(WindowsIcons, BitmapsOfEveryDepthKeepTheirColoursAndMask) {
    // When alpha is not all 0, the alpha is used and the mask is ignored: the last pixel stays
    // opaque though the mask is set, and 0x000000FF stays fully transparent.
    const Pixels withAlpha = {{0x80FF0000, 0xFF00FF00, 0x000000FF}, {0x01FFFFFF, 0xFF000000, 0xFFFF0000}};
    const struct { const char* name; int bits; Pixels pixels; Colours palette; RgbaImage expected; } cases[] = {
        {"1 bit", 1, {{1, 0, 1}, {0, 1, 0}}, {K, W}, picture(opaque({{W, K, W}, {K, W, K}}), kAndMask)},
        {"4 bits", 4, kIndices, kPalette, picture(opaque(kColours), kAndMask)},
        {"8 bits", 8, kIndices, kPalette, picture(opaque(kColours), kAndMask)},
        {"index past the palette is black", 8, {{1, 2, 3}, {4, 9, 1}}, kPalette, picture(opaque(kColours), kAndMask)},
        {"24 bits", 24, kColours, {}, picture(opaque(kColours), kAndMask)},
        {"32 bits with alpha, mask unused", 32, withAlpha, {}, picture(withAlpha)},
        {"32 bits, alpha all 0: the mask", 32, kColours, {}, picture(opaque(kColours), kAndMask)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every image is 3 pixels wide with the same AND mask; in the index-past-the-palette case,
        // 9 exceeds the five colours, so that pixel is expected black.
        expectPicture(decode(icoFile({{3, c.bits, dibImage(c.pixels, c.bits, c.palette, kAndMask)}})), c.expected);
    }
}

TEST(WindowsIcons, ChoosesTheImageNearestTheIconSize) {
    // Only the first 60 bytes of a 32-pixel image remain: its 40-byte header and a few bytes of
    // rows, too few for the image.
    const std::string cut = solidDib(32, R).substr(0, 60);
    const struct { const char* name; std::vector<IcoEntry> entries; int side; std::uint32_t colour; } cases[] = {
        {"32 among 16 and 48", {{16, 24, solidDib(16, R)}, {48, 24, solidDib(48, G)}, {32, 24, solidDib(32, B)}}, 32, B},
        {"the deeper of two", {{32, 8, solidDib(32, R)}, {32, 32, solidPng(32, G)}}, 32, G},
        {"the larger of two as near", {{30, 24, solidDib(30, R)}, {34, 24, solidDib(34, G)}}, 34, G},
        {"a damaged best gives way", {{32, 24, cut}, {16, 24, solidDib(16, G)}}, 16, G},
        {"256 written as 0", {{256, 32, solidPng(256, B)}}, 256, B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = decode(icoFile(c.entries));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->width, c.side);
        // Only the first pixel is compared, with the colour made fully opaque.
        EXPECT_EQ(picture({{c.colour | 0xFF000000}}).pixels, std::vector<std::uint8_t>(got->at(0, 0), got->at(0, 0) + 4));
    }
}

TEST(Os2Icons, MasksAndColourBitmapsInBothHeaderForms) {
    auto colour = [](int bits, const Pixels& pixels, const Colours& palette) {
        auto icon = os2Icon("CI", kAndMask, {{0, 0, 0}, {0, 0, 0}});
        icon.push_back({"CI", 3, 2, bits, palette, rows(pixels, bits)});
        return icon;
    };
    const RgbaImage mono = picture(opaque({{W, K, K}, {K, W, W}}), kAndMask);
    const RgbaImage coloured = picture(opaque(kColours), kAndMask);
    const struct { const char* name; std::vector<Os2Bitmap> icon; bool newHeaders; RgbaImage expected; } cases[] = {
        {"mono, 1.x", os2Icon("IC", kAndMask, kXorMask), false, mono},
        {"mono, 2.x", os2Icon("IC", kAndMask, kXorMask), true, mono},
        {"8 bits, 1.x", colour(8, kIndices, kPalette), false, coloured},
        {"4 bits, 2.x", colour(4, kIndices, kPalette), true, coloured},
        {"24 bits, 1.x", colour(24, kColours, {}), false, coloured},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectPicture(decode(os2IconFile({c.icon}, false, c.newHeaders)), c.expected);
        expectPicture(decode(os2IconFile({c.icon}, true, c.newHeaders)), c.expected);
    }
    // From sides 16, 32 and 40, the 32-pixel green icon is chosen, and byte 1 of a pixel is its
    // green.
    auto best = decode(os2IconFile({solidOs2Icon(16, R), solidOs2Icon(32, G), solidOs2Icon(40, B)}, true, false));
    ASSERT_TRUE(best);
    EXPECT_EQ(best->width, 32);
    EXPECT_EQ(best->at(5, 5)[1], 0xFF);
}

TEST(IconFiles, DamagedOrForeignFilesGiveNothing) {
    const std::string ico = icoFile({{3, 8, dibImage(kIndices, 8, kPalette, kAndMask)}});
    const std::string os2 = os2IconFile({solidOs2Icon(4, R), solidOs2Icon(8, G)}, true, true);
    // Overwrites the bytes at a given offset and keeps the file's length.
    auto patched = [](std::string file, std::size_t at, const std::string& bytes) { return file.replace(at, bytes.size(), bytes); };
    // The .ico image header starts at 22, after the 6-byte file header and one 16-byte entry. The
    // entry's offset field is at 18, and the header's width is at +4, height at +8, bit count at
    // +14, compression at +16 and colours used at +32 (0x03E8 is 1000). In the 2.x OS/2 file, the
    // second bitmap's width is at 62 + 14 + 4 = 80; in the 1.x file, the first bitmap's bits
    // offset is at 10.
    const struct { const char* name; std::string file; } cases[] = {
        {"empty", ""},
        {"text", "hello, world"},
        {"a PNG alone", solidPng(4, R)},
        {"no images", icoFile({})},
        {"image offset wraps", patched(ico, 18, "\xF0\xFF\xFF\xFF")},
        {"huge width", patched(ico, 22 + 4, std::string("\xFF\xFF\xFF\x7F", 4))},
        {"odd height", patched(ico, 22 + 8, "\x05")},
        {"16 bits", patched(ico, 22 + 14, "\x10")},
        {"compressed", patched(ico, 22 + 16, "\x01")},
        {"1000 colours", patched(ico, 22 + 32, std::string("\xE8\x03", 2))},
        {"colour bitmap of another size", patched(os2IconFile({solidOs2Icon(4, R)}, false, true), 80, "\x05")},
        {"bits beyond the end", patched(os2IconFile({solidOs2Icon(4, R)}, false, false), 10, "\xFF\xFF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decode(c.file));
    }
    // A cut file lacks bytes its headers name; an array that links back ends there.
    for (std::size_t size = 0; size < ico.size(); ++size) EXPECT_FALSE(decode(ico.substr(0, size)));
    // Here the results are not checked, only that decoding each cut runs to its end.
    for (std::size_t size = 0; size < os2.size(); ++size) decode(os2.substr(0, size));
    // Offset 6 is the first array header's next field; set to zero, it ends the array after the
    // first icon, which still decodes.
    EXPECT_TRUE(decode(patched(os2, 6, std::string(4, '\0'))));
    // The second array header starts at 14 + 62 + 54 = 130. Setting its next field to 0x82 = 130
    // links it back to itself, and decoding still ends with an icon.
    EXPECT_TRUE(decode(patched(os2, 130 + 6, "\x82")));
}

TEST(WinLoadFileIcon, StoresTheIconOrGivesANullHandle) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "game.ico", icoFile({{3, 24, dibImage(kColours, 24, {}, kAndMask)}}));
    testsupport::writeFile(dir / "text.ico", "not an icon");
    ASSERT_EQ(::mkfifo((dir / "fifo.ico").c_str(), 0600), 0);  // never waited on
    const HPOINTER icon = WinLoadFileIcon((dir / "game.ico").string(), false);
    ASSERT_NE(icon, 0u);
    ASSERT_NE(iconstore::find(icon), nullptr);
    EXPECT_EQ(iconstore::find(icon)->pixels, picture(opaque(kColours), kAndMask).pixels);
    // A text file, a missing file, a folder and a FIFO must each give the null handle.
    for (const fs::path& path : {dir / "text.ico", dir / "missing.ico", dir.path(), dir / "fifo.ico"}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(WinLoadFileIcon(path.string(), false), 0u);
    }
}
