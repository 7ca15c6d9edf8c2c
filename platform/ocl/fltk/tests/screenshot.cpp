/*
 * Reads back what a window shows into an RgbaImage whose alpha is always 255. captureWindow
 * flushes FLTK's pending drawing and reads the current FLTK window with fl_read_image.
 * captureXWindow reads any X window through XGetImage and splits each pixel into its channels with
 * the image's masks.
 */
#include "screenshot.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

RgbaImage captureWindow(Fl_Window& window) {
    // Pending redraws must reach the server first; otherwise the read would show what was drawn
    // before them.
    Fl::flush();
    window.make_current();
    // fl_read_image with a null buffer allocates w*h*3 bytes of RGB in rows. The
    // unique_ptr<uchar[]> releases them with delete[].
    const std::unique_ptr<uchar[]> rgb(fl_read_image(nullptr, 0, 0, window.w(), window.h()));
    RgbaImage image(window.w(), window.h());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Three bytes a pixel, row after row: for x = 2, y = 1 in a 570-wide window, the
            // offset is (570 + 2) * 3 = 1716.
            const uchar* from = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            std::uint8_t* to = image.at(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    return image;
}

RgbaImage captureXWindow(Display* display, unsigned long window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> shot(
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap), destroy);
    // XGetImage returns null when the window cannot be read; the unique_ptr then holds nothing to
    // destroy.
    if (!shot) throw std::runtime_error("the window cannot be read");
    RgbaImage image(attributes.width, attributes.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot.get(), x, y);
            std::uint8_t* to = image.at(x, y);
            // The shifts expect 8-bit channels with red at bit 16, green at bit 8 and blue at bit
            // 0. The masks take out each channel before it is shifted into a byte.
            to[0] = static_cast<std::uint8_t>((pixel & shot->red_mask) >> 16);
            to[1] = static_cast<std::uint8_t>((pixel & shot->green_mask) >> 8);
            to[2] = static_cast<std::uint8_t>(pixel & shot->blue_mask);
            to[3] = 255;
        }
    return image;
}
