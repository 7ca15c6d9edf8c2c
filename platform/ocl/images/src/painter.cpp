/*
 * Rasterises shapes into an RgbaImage with anti-aliasing by supersampling. A shape is an Inside
 * predicate over drawing units; fill maps the shape's bounding box through the painter's origin
 * and scale to a pixel range, counts how many of a grid of sample points in each pixel fall
 * inside, and blends the paint's color, sampled at the pixel center, with that fraction as
 * coverage. The shape builders return lambdas that capture their parameters by value.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace programimages {

namespace {
// Four by four gives 16 samples, so coverage goes in steps of 1/16.
constexpr int samplesPerSide = 4;

std::uint8_t toByte(double value) {
    // Clamped to 0..1 first; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}
}  // namespace

Color mix(const Color& a, const Color& b, double t) {
    // t outside 0..1 is clamped; t 0.25 moves a quarter of the way from a to b in each channel,
    // alpha included.
    t = std::clamp(t, 0.0, 1.0);
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t};
}

void Painter::fill(double left, double top, double right, double bottom, const Inside& inside,
                   const Paint& paint) {
    // floor and ceil take in pixels only partly covered; for origin 0 and scale 2, left 1.3 and
    // right 3.2 give columns 2 to 6, clamped to the image.
    const int x0 = std::max(0, static_cast<int>(std::floor(originX_ + left * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(originY_ + top * scale_)));
    const int x1 = std::min(image_.width, static_cast<int>(std::ceil(originX_ + right * scale_)));
    const int y1 = std::min(image_.height, static_cast<int>(std::ceil(originY_ + bottom * scale_)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    // Sample points sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, mapped back
                    // to drawing units for the predicate.
                    const double dx = (x + (sx + 0.5) / samplesPerSide - originX_) / scale_;
                    const double dy = (y + (sy + 0.5) / samplesPerSide - originY_) / scale_;
                    if (inside(dx, dy)) ++hits;
                }
            if (hits == 0) continue;
            const double cx = (x + 0.5 - originX_) / scale_;
            const double cy = (y + 0.5 - originY_) / scale_;
            // For example, 12 hits out of 16 blend at coverage 0.75.
            blend(x, y, paint(cx, cy), static_cast<double>(hits) / (samplesPerSide * samplesPerSide));
        }
    }
}

// Porter-Duff "over" with straight (not premultiplied) alpha.
void Painter::blend(int x, int y, const Color& color, double coverage) {
    std::uint8_t* pixel = image_.at(x, y);
    // Opaque paint at coverage 0.5 over a transparent pixel gives output alpha 0.5 and keeps the
    // paint's color.
    const double srcAlpha = color.alpha * coverage;
    const double dstAlpha = pixel[3] / 255.0;
    const double outAlpha = srcAlpha + dstAlpha * (1.0 - srcAlpha);
    // Both sides transparent: nothing to write, and the division below would be by zero.
    if (outAlpha <= 0.0) return;
    const double src[3] = {color.red, color.green, color.blue};
    for (int c = 0; c < 3; ++c) {
        const double dst = pixel[c] / 255.0;
        pixel[c] = toByte((src[c] * srcAlpha + dst * dstAlpha * (1.0 - srcAlpha)) / outAlpha);
    }
    pixel[3] = toByte(outAlpha);
}

Inside roundedRect(double left, double top, double right, double bottom, double radius) {
    return [=](double x, double y) {
        // qx and qy measure how far the point lies past the corner circles' centers; they are
        // nonzero only in the corner squares, so the sides stay straight and the corners round.
        const double qx = std::max({left + radius - x, x - (right - radius), 0.0});
        const double qy = std::max({top + radius - y, y - (bottom - radius), 0.0});
        return x >= left && x <= right && y >= top && y <= bottom && qx * qx + qy * qy <= radius * radius;
    };
}

Inside stroke(double ax, double ay, double bx, double by, double halfWidth) {
    return [=](double x, double y) {
        const double vx = bx - ax, vy = by - ay;
        // Projects the point onto the segment and clamps to the ends, so the stroke has round caps
        // of radius halfWidth.
        const double t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= halfWidth * halfWidth;
    };
}

Inside triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        auto side = [&](double px, double py, double qx, double qy) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
        // The signs agree on all three edges for points inside, whichever way round the corners
        // are given; points on an edge count.
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
}

Inside arc(double cx, double cy, double innerRadius, double outerRadius, double fromDegrees,
           double toDegrees) {
    return [=](double x, double y) {
        const double r = std::hypot(x - cx, y - cy);
        if (r < innerRadius || r > outerRadius) return false;
        // atan2 gives −180 to 180 degrees from the x axis; a point counts only when its angle lies
        // between the two bounds inclusive, with no wraparound.
        const double degrees = std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi;
        return degrees >= fromDegrees && degrees <= toDegrees;
    };
}

}  // namespace programimages
