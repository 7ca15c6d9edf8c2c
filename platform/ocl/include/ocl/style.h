// Creation styles: a set of flags, combined with |, & and ~.
#pragma once

class IStyle {
public:
    constexpr IStyle() = default;
    constexpr explicit IStyle(unsigned long bits) : bits_(bits) {}

    // True only when every bit of flags is set, so an empty set is contained in any style:
    // IStyle(5).contains(IStyle(4)) is true, contains(IStyle(6)) false.
    constexpr bool contains(IStyle flags) const { return (bits_ & flags.bits_) == flags.bits_; }
    constexpr unsigned long asUnsigned() const { return bits_; }

    friend constexpr IStyle operator|(IStyle a, IStyle b) { return IStyle(a.bits_ | b.bits_); }
    friend constexpr IStyle operator&(IStyle a, IStyle b) { return IStyle(a.bits_ & b.bits_); }
    // Flips every bit of the unsigned long; combine it with & to clear flags, as in style &
    // ~visible.
    constexpr IStyle operator~() const { return IStyle(~bits_); }
    friend constexpr bool operator==(IStyle, IStyle) = default;

private:
    unsigned long bits_ = 0;
};
