// Text carried between controls and logic.
#pragma once

#include <compare>
#include <ostream>
#include <string>
#include <string_view>

class IString {
public:
    IString() = default;
    // A null pointer gives empty text, because constructing std::string from null is undefined.
    IString(const char* text) : text_(text ? text : "") {}
    IString(std::string text) : text_(std::move(text)) {}
    IString(std::string_view text) : text_(text) {}

    const std::string& str() const { return text_; }
    // The pointer is valid only until the text next changes or the string is destroyed.
    const char* c_str() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    bool isEmpty() const { return text_.empty(); }

    IString& operator+=(const IString& other) {
        text_ += other.text_;
        return *this;
    }
    // left is taken by value, so the result starts as a copy of left with right appended.
    friend IString operator+(IString left, const IString& right) { return left += right; }
    friend bool operator==(const IString&, const IString&) = default;
    // The defaulted ordering uses std::string's byte-by-byte comparison, so 'B' sorts before 'a'.
    friend std::strong_ordering operator<=>(const IString&, const IString&) = default;
    // GoogleTest prints a value through this.
    friend void PrintTo(const IString& text, std::ostream* out) { *out << '"' << text.text_ << '"'; }

private:
    std::string text_;
};
