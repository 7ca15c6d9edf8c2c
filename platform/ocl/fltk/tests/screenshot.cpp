#include "screenshot.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <memory>

RgbaImage captureWindow(Fl_Window& window) {
    Fl::flush();
    window.make_current();
    const std::unique_ptr<uchar[]> rgb(fl_read_image(nullptr, 0, 0, window.w(), window.h()));
    RgbaImage image(window.w(), window.h());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uchar* from = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            std::uint8_t* to = image.at(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    return image;
}
