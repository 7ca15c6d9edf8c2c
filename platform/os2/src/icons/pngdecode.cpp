/*
 * Decodes an in-memory PNG through libpng's simplified interface: the header is read first, so an
 * empty image or one over 256 pixels a side is refused before any picture is allocated.
 */
#include <png.h>

#include "icondecode.h"

namespace os2::icons {

std::optional<RgbaImage> decodePng(Bytes data) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return std::nullopt;
    if (png.width == 0 || png.height == 0 || png.width > kMaxIconSide || png.height > kMaxIconSide) {
        png_image_free(&png);
        return std::nullopt;
    }
    // RGBA output gives four bytes a pixel, and a stride of 0 packs the rows edge to edge.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    // On failure the reader frees itself.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return std::nullopt;
    return image;
}

}  // namespace os2::icons
