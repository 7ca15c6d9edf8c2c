// What a shown window has drawn, read back from the X server.
#pragma once

#include "ocl/rgbaimage.h"

class Fl_Window;
typedef struct _XDisplay Display;

RgbaImage captureWindow(Fl_Window& window);
// Any window of any display, such as its root window (the whole screen); raises when it cannot be
// read.
RgbaImage captureXWindow(Display* display, unsigned long window);
