// Views of icon and bitmap controls: the picture behind the control's handle, centred.
#include "imagesource.h"
#include "views.h"

#include "ocl/imagecontrols.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_RGB_Image.H>

#include <functional>

namespace {

class ImageView : public Fl_Box, public View {
public:
    using Source = std::function<const RgbaImage*()>;
    ImageView(IWindow& window, const IRectangle& place, Source source)
        : Fl_Box(FL_NO_BOX, place.topLeft().x, place.topLeft().y, place.width(), place.height(), nullptr),
          View(window), source_(std::move(source)) {
        align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    }
    Fl_Widget& widget() override { return *this; }
    void update(IWindowAspect aspect) override {
        if (aspect != IWindowAspect::image) return;
        picture_ = flImage(source_());
        image(picture_.get());
        redraw_label();  // without a box of its own, the window repaints the background first
    }

private:
    Source source_;
    std::unique_ptr<Fl_RGB_Image> picture_;
};

}  // namespace

std::unique_ptr<View> makeIconView(IIconControl& icon, const IRectangle& place) {
    return std::make_unique<ImageView>(icon, place, [&icon] { return iconImage(icon.icon()); });
}

std::unique_ptr<View> makeBitmapView(IBitmapControl& bitmap, const IRectangle& place) {
    return std::make_unique<ImageView>(bitmap, place, [&bitmap] { return bitmapImage(bitmap.bitmap()); });
}
