/*
 * Checks that the three program pictures exist at their sizes and look drawn: more than 20
 * distinct RGBA values, a clear corner and an opaque centre. Each one is then written as a PNG
 * into the test output directory. Other tests check that unknown ids give null and that the icon
 * store hands out distinct nonzero handles that find the images given to it.
 */
#include "ocl/iconstore.h"
#include "ocl/programimages.h"
#include "pngfile.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Collects each distinct RGBA value, reading the pixel's four bytes with index 3 as alpha. The
// set's size shows whether gradients and edge blending produced many shades.
std::set<std::tuple<int, int, int, int>> colorsOf(const RgbaImage& image) {
    std::set<std::tuple<int, int, int, int>> colors;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto* p = image.at(x, y);
            colors.emplace(p[0], p[1], p[2], p[3]);
        }
    return colors;
}

struct Picture {
    const char* name;
    const RgbaImage* image;
    int width, height;
};

}  // namespace

TEST(ProgramImages, EachPictureHasItsSizeAndIsDrawn) {
    const Picture pictures[] = {
        {"icon255", programimages::icon(255), 32, 32},
        {"icon256", programimages::icon(256), 32, 32},
        {"bitmap257", programimages::bitmap(257), 272, 58},
    };
    for (const Picture& picture : pictures) {
        // Labels any failure in this turn with the picture's name.
        SCOPED_TRACE(picture.name);
        // ASSERT ends the test on null before the pointer is dereferenced below.
        ASSERT_NE(picture.image, nullptr);
        EXPECT_EQ(picture.image->width, picture.width);
        EXPECT_EQ(picture.image->height, picture.height);
        EXPECT_GT(colorsOf(*picture.image).size(), 20u);
        // Rounded corners: the very corner is clear, the middle solid.
        EXPECT_EQ(picture.image->at(0, 0)[3], 0);
        // The centre pixel, for example (136, 29) in the banner, must be fully opaque.
        EXPECT_EQ(picture.image->at(picture.width / 2, picture.height / 2)[3], 255);
        // The directory comes from the KV_TEST_OUTPUT_DIR macro; writePng throws when the file
        // cannot be written.
        writePng(std::string(KV_TEST_OUTPUT_DIR "/") + picture.name + ".png", *picture.image);
    }
}

TEST(ProgramImages, UnknownIdsHaveNoPicture) {
    EXPECT_EQ(programimages::icon(257), nullptr);
    EXPECT_EQ(programimages::icon(0), nullptr);
    EXPECT_EQ(programimages::bitmap(255), nullptr);
}

TEST(IconStore, HandsOutHandlesForLoadedIcons) {
    const unsigned long first = iconstore::add(RgbaImage(16, 16));
    const unsigned long second = iconstore::add(RgbaImage(48, 48));
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    ASSERT_NE(iconstore::find(first), nullptr);
    EXPECT_EQ(iconstore::find(first)->width, 16);
    EXPECT_EQ(iconstore::find(second)->width, 48);
    EXPECT_EQ(iconstore::find(0), nullptr);
    EXPECT_EQ(iconstore::find(second + 1), nullptr);
}
