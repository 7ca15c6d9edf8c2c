/*
 * Finds the RGBA picture behind an icon or bitmap handle and wraps it for FLTK. Handles from the
 * program's own resources go to programimages, and other resource libraries give null. Icons that
 * belong to no resource are looked up in iconstore by their handle's value.
 */
#include "imagesource.h"

#include "ocl/iconstore.h"
#include "ocl/programimages.h"

#include <FL/Fl_RGB_Image.H>

namespace {
bool isProgramResource(const std::optional<IResourceId>& resource) {
    // An empty library name marks the program's own resources.
    return resource && resource->libraryName.isEmpty();
}
}  // namespace

const RgbaImage* iconImage(IPointerHandle icon) {
    if (!icon.isValid()) return nullptr;
    if (const auto resource = IResourceLibrary::resourceOf(icon))
        return isProgramResource(resource) ? programimages::icon(resource->id) : nullptr;
    return iconstore::find(icon.asUnsigned());
}

const RgbaImage* bitmapImage(IBitmapHandle bitmap) {
    const auto resource = IResourceLibrary::resourceOf(bitmap);
    return isProgramResource(resource) ? programimages::bitmap(resource->id) : nullptr;
}

std::unique_ptr<Fl_RGB_Image> flImage(const RgbaImage* picture) {
    if (!picture) return nullptr;
    // The depth 4 means four bytes, RGBA, per pixel.
    return std::make_unique<Fl_RGB_Image>(picture->pixels.data(), picture->width, picture->height, 4);
}
