/*
 * Fuzzes the icon decoder: any image it returns must have sides from 1 to kMaxIconSide and exactly
 * four pixel bytes per pixel.
 */
#include <cstdlib>

#include "icondecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = os2::icons::decodeIconFile({data, size});
    if (!image) return 0;
    const bool sized = image->width > 0 && image->height > 0 && image->width <= os2::icons::kMaxIconSide &&
                       image->height <= os2::icons::kMaxIconSide;
    if (!sized || image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4) std::abort();
    return 0;
}
