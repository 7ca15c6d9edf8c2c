// The program's own pictures: the frame's emblem (icon 255), the program icon (icon 256) and
// the banner (bitmap 257), drawn in code.
#pragma once

#include "ocl/rgbaimage.h"

namespace programimages {

// Null for an id the program has no picture for.
const RgbaImage* icon(unsigned long id);
const RgbaImage* bitmap(unsigned long id);

}  // namespace programimages
