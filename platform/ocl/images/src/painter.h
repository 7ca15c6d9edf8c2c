// A tiny anti-aliased painter for the program's pictures: shapes are given as inside tests in
// design units and filled with a colour function, sampled 4 x 4 times a pixel.
#pragma once

#include "ocl/rgbaimage.h"

#include <functional>

namespace programimages {

struct Color {
    double red, green, blue, alpha = 1.0;
};
Color mix(const Color& a, const Color& b, double t);

using Inside = std::function<bool(double x, double y)>;
using Paint = std::function<Color(double x, double y)>;

// Design unit (0, 0) lands on pixel (originX, originY); one unit is scale pixels.
class Painter {
public:
    Painter(RgbaImage& image, double originX, double originY, double scale)
        : image_(image), originX_(originX), originY_(originY), scale_(scale) {}
    // Fills the shape within the design box [left, right) x [top, bottom).
    void fill(double left, double top, double right, double bottom, const Inside& inside,
              const Paint& paint);
    void fill(double left, double top, double right, double bottom, const Inside& inside,
              const Color& color) {
        fill(left, top, right, bottom, inside, [color](double, double) { return color; });
    }

private:
    void blend(int x, int y, const Color& color, double coverage);
    RgbaImage& image_;
    double originX_, originY_, scale_;
};

Inside roundedRect(double left, double top, double right, double bottom, double radius);
// A line with round ends, halfWidth to each side.
Inside stroke(double ax, double ay, double bx, double by, double halfWidth);
Inside triangle(double ax, double ay, double bx, double by, double cx, double cy);
// The part of a ring between two angles in degrees, 0 pointing right, counted clockwise.
Inside arc(double cx, double cy, double innerRadius, double outerRadius, double fromDegrees,
           double toDegrees);

}  // namespace programimages
