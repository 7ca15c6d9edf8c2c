/*
 * Draws the program's pictures on first request and hands them out by resource id. icon and bitmap
 * each build their images once into function-local statics, through makeIcon or makeBanner, which
 * set a Painter over a fresh RgbaImage and run the paint routines. Later calls return the same
 * pointers, and any other id gets null. Each paint routine lays shapes in order, and each fill
 * blends over what earlier fills left. The banner reuses the emblem routine through a second
 * Painter with its own origin and scale over the same image.
 */
#include "ocl/programimages.h"

#include "painter.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace programimages {

namespace {

constexpr unsigned long emblemIconId = 255;
constexpr unsigned long programIconId = 256;
constexpr unsigned long bannerBitmapId = 257;

const Color white{1.0, 1.0, 1.0};
const Color deepBlue{0.09, 0.20, 0.50};
const Color brightBlue{0.16, 0.42, 0.86};
const Color cyan{0.55, 0.90, 1.0};

// The emblem in a 32 x 32 design box: a blue tile with a play mark and two sound waves.
void paintEmblem(Painter& painter) {
    // Base tile with a vertical gradient: t = y / 32 runs from 0 at the top of the box to 1 at the
    // bottom, so y = 16 mixes the two blues halfway.
    painter.fill(0, 0, 32, 32, roundedRect(1, 1, 31, 31, 6),
                 [](double, double y) { return mix(brightBlue, deepBlue, y / 32.0); });
    // A white gloss at alpha 0.10 over the upper half lets the gradient show through.
    painter.fill(0, 0, 32, 32, roundedRect(2, 2, 30, 16, 5), Color{1.0, 1.0, 1.0, 0.10});
    // The fill box 6..18 x 8..24 just encloses the triangle's corners (x 7.5 to 18, y 9 to 23), so
    // no sampling is spent outside it.
    painter.fill(6, 8, 18, 24, triangle(7.5, 9, 7.5, 23, 18, 16), white);
    // Both waves share the centre (15, 16) and span 50 degrees to each side of rightward. The box
    // covers the outer ring, whose points reach x 27.5 and y from about 6.4 to 25.6.
    painter.fill(14, 4, 30, 28, arc(15, 16, 6, 8, -50, 50), cyan);
    // The outer wave uses the same cyan at alpha 0.75.
    painter.fill(14, 4, 30, 28, arc(15, 16, 10.5, 12.5, -50, 50), Color{0.55, 0.90, 1.0, 0.75});
}

// The program icon in a 32 x 32 design box: a small screen showing a prompt.
void paintProgramIcon(Painter& painter) {
    const Color bezelTop{0.62, 0.65, 0.70};
    const Color bezelBottom{0.36, 0.39, 0.44};
    const Color green{0.35, 0.95, 0.45};
    // The gradient divides by 25, the bezel's bottom edge, not by the box height 32, so t reaches
    // 1 at the bezel's lower edge.
    painter.fill(0, 0, 32, 32, roundedRect(2, 3, 30, 25, 4),
                 [&](double, double y) { return mix(bezelTop, bezelBottom, y / 25.0); });
    painter.fill(0, 0, 32, 32, roundedRect(5, 6, 27, 22, 2), Color{0.05, 0.07, 0.10});
    // This stroke and the next meet at (13, 14) to form the prompt's chevron, and their round ends
    // overlap at the join.
    painter.fill(0, 0, 32, 32, stroke(9, 10, 13, 14, 1.1), green);
    painter.fill(0, 0, 32, 32, stroke(13, 14, 9, 18, 1.1), green);
    painter.fill(0, 0, 32, 32, roundedRect(15, 17, 21, 19, 0.5), green);
    // The stand's neck and foot use bezelBottom, so they match the bezel's lower shade.
    painter.fill(0, 0, 32, 32, roundedRect(13, 25, 19, 28, 0), bezelBottom);
    painter.fill(0, 0, 32, 32, roundedRect(8, 28, 24, 30, 1), bezelBottom);
}

// Letters of the banner's word, 5 x 7 cells, one row a string.
struct Glyph {
    // A glyph is matched against the word's characters by this field.
    char letter;
    // Row 0 is the top; an 'X' fills a cell and any other character leaves it empty.
    std::array<std::string_view, 7> rows;
};
constexpr std::array<Glyph, 6> glyphs{{
    {'K', {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
    {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'V', {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
    {'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'N', {"X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"}},
}};

// Each letter is found by a linear scan of glyphs, and one square is filled per 'X' cell. Every
// letter advances 6 cells, 5 columns plus a gap, so with cell 4 from left 64 the n-th letter
// starts at 64 + 24n.
void paintWord(Painter& painter, std::string_view word, double left, double top, double cell,
               const Color& color) {
    double x = left;
    for (const char letter : word) {
        for (const Glyph& glyph : glyphs) {
            if (glyph.letter != letter) continue;
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph.rows[row][column] == 'X') {
                        const double cx = x + column * cell, cy = top + row * cell;
                        // A radius of 0 makes the shape a plain square, and the fill box is the
                        // square itself.
                        painter.fill(cx, cy, cx + cell, cy + cell,
                                     roundedRect(cx, cy, cx + cell, cy + cell, 0), color);
                    }
        }
        // The pen advances even when no glyph matched, so an unknown character leaves a blank.
        x += 6 * cell;
    }
}

// The banner, 272 x 58: the emblem, the program's name and a small level meter.
RgbaImage makeBanner() {
    RgbaImage image(272, 58);
    // Scale 1 with origin (0, 0) makes design units the banner's own pixels.
    Painter plain(image, 0, 0, 1);
    const Color navy{0.06, 0.11, 0.27};
    const Color teal{0.05, 0.45, 0.55};
    // A horizontal gradient with t = x / 272. The radius-7 corners leave the image's corners
    // outside the shape, which the test expects to stay clear.
    plain.fill(0, 0, 272, 58, roundedRect(0, 0, 272, 58, 7),
               [&](double x, double) { return mix(navy, teal, x / 272.0); });
    plain.fill(0, 0, 272, 58, roundedRect(1, 1, 271, 29, 6), Color{1.0, 1.0, 1.0, 0.07});
    // With origin (9, 9) and 40/32 pixels a unit, the 32-unit emblem spans pixels 9 to 49, leaving
    // a 9-pixel margin in the 58-pixel height.
    Painter emblem(image, 9, 9, 40.0 / 32.0);
    paintEmblem(emblem);
    // Six letters with cell 4 span x 64 to 204 (the last gap is not drawn) and y 15 to 43.
    paintWord(plain, "KAVRUN", 64, 15, 4, white);
    constexpr std::array<double, 5> levels{12, 22, 30, 18, 26};
    for (std::size_t bar = 0; bar < levels.size(); ++bar) {
        // Bar i sits at x 216 + 10i, 6 wide, so the last bar ends at 262, inside the 272-pixel
        // width.
        const double left = 216 + static_cast<double>(bar) * 10;
        // Each bar grows up from y 44 by its level; the tallest, 30, tops out at 14, inside the
        // fill box 10..48. t = (44 - y) / 30 is 0 at the base and 1 at 30 units up, so taller bars
        // reach closer to white.
        plain.fill(left, 10, left + 6, 48, roundedRect(left, 44 - levels[bar], left + 6, 44, 1.5),
                   [](double, double y) { return mix(cyan, white, (44 - y) / 30.0); });
    }
    // A 2-pixel rule under the word, spanning x 64 to 204 like the letters.
    plain.fill(64, 48, 204, 51, roundedRect(64, 48, 204, 50, 1), Color{0.55, 0.90, 1.0, 0.8});
    return image;
}

RgbaImage makeIcon(void (*paint)(Painter&)) {
    // With scale 1 and origin (0, 0), design units are the icon's pixels.
    RgbaImage image(32, 32);
    Painter painter(image, 0, 0, 1);
    paint(painter);
    return image;
}

}  // namespace

const RgbaImage* icon(unsigned long id) {
    // Both icons are painted on the first call whichever id asked, once only, and C++ makes this
    // static initialisation thread-safe.
    static const RgbaImage emblem = makeIcon(paintEmblem);
    static const RgbaImage program = makeIcon(paintProgramIcon);
    if (id == emblemIconId) return &emblem;
    if (id == programIconId) return &program;
    return nullptr;
}

const RgbaImage* bitmap(unsigned long id) {
    // Painted once on the first call; later calls return the same address.
    static const RgbaImage banner = makeBanner();
    return id == bannerBitmapId ? &banner : nullptr;
}

}  // namespace programimages
