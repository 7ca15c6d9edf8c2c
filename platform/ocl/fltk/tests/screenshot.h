// What a shown window has drawn, read back from the X server.
#pragma once

#include "ocl/rgbaimage.h"

class Fl_Window;

RgbaImage captureWindow(Fl_Window& window);
