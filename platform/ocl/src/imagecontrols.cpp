/*
 * Icon and bitmap controls each hold one handle; setting it stores the handle and reports an image
 * change, and each constructor announces the control once the base window exists.
 */
#include "ocl/imagecontrols.h"

IIconControl::IIconControl(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                           const Style& style)
    : IWindow(id, parent, owner, rect, style) {
    announceCreation();
}

IIconControl& IIconControl::setIcon(IPointerHandle icon) {
    icon_ = icon;
    changed(IWindowAspect::image);
    return *this;
}

IBitmapControl::IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner,
                               const IRectangle& rect, const Style& style)
    : IWindow(id, parent, owner, rect, style) {
    announceCreation();
}

IBitmapControl& IBitmapControl::setBitmap(IBitmapHandle bitmap) {
    bitmap_ = bitmap;
    changed(IWindowAspect::image);
    return *this;
}
