// The pictures behind icon and bitmap handles: the program's own resources and icons loaded
// at run time. Handles of other resource libraries have none here.
#pragma once

#include "ocl/resources.h"
#include "ocl/rgbaimage.h"

#include <memory>

class Fl_RGB_Image;

const RgbaImage* iconImage(IPointerHandle icon);
const RgbaImage* bitmapImage(IBitmapHandle bitmap);
// An FLTK image over the picture's pixels (which must outlive it); null for no picture.
std::unique_ptr<Fl_RGB_Image> flImage(const RgbaImage* picture);
