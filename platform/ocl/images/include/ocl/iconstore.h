// Icons loaded at run time (from icon files) behind handles, so that an icon control can show
// them. Handles count up from 1 and stay below those of resource libraries.
#pragma once

#include "ocl/rgbaimage.h"

namespace iconstore {

unsigned long add(RgbaImage image);
// Null for a handle that was never given out.
const RgbaImage* find(unsigned long handle);

}  // namespace iconstore
