// Pixel geometry with the origin at the upper-left corner and y growing downwards.
#pragma once

struct IPoint {
    long x = 0;
    long y = 0;
    // The defaulted comparison compares x and then y.
    friend bool operator==(const IPoint&, const IPoint&) = default;
};

struct ISize {
    long width = 0;
    long height = 0;
    friend bool operator==(const ISize&, const ISize&) = default;
};

// Stores the top-left corner and a size, not two corners. Nothing checks that the width or height
// is non-negative.
class IRectangle {
public:
    // All zeros: at the origin with no area.
    IRectangle() = default;
    IRectangle(IPoint topLeft, ISize size) : topLeft_(topLeft), size_(size) {}
    IRectangle(long x, long y, long width, long height) : topLeft_{x, y}, size_{width, height} {}

    IPoint topLeft() const { return topLeft_; }
    ISize size() const { return size_; }
    long width() const { return size_.width; }
    long height() const { return size_.height; }
    friend bool operator==(const IRectangle&, const IRectangle&) = default;

private:
    IPoint topLeft_;
    ISize size_;
};

// Three 8-bit channels from 0 to 255 and no alpha.
struct IColor {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    friend bool operator==(const IColor&, const IColor&) = default;
};
