// Controls that show an icon or a bitmap.
#pragma once

#include "ocl/resources.h"
#include "ocl/window.h"

class IIconControl : public IWindow {
public:
    // Icon and bitmap controls both default to visible only.
    static Style defaultStyle() { return visible; }
    IIconControl(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle(),
                 const Style& style = defaultStyle());
    // A null handle shows nothing.
    IPointerHandle icon() const { return icon_; }
    IIconControl& setIcon(IPointerHandle icon);

private:
    // Default-constructed until setIcon gives the control a handle.
    IPointerHandle icon_;
};

class IBitmapControl : public IWindow {
public:
    static Style defaultStyle() { return visible; }
    // The rectangle defaults to all zeros.
    IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner,
                   const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    IBitmapHandle bitmap() const { return bitmap_; }
    IBitmapControl& setBitmap(IBitmapHandle bitmap);

private:
    // Default-constructed until setBitmap gives the control a handle.
    IBitmapHandle bitmap_;
};
