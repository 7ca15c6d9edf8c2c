#include "settingscopy.h"

#include <cctype>
#include <string_view>

namespace kvldr {

namespace {

constexpr std::string_view kMarker = "KAVRUN_CONF";
constexpr std::size_t kCopyPart = 1 << 16;  // bytes of a line handled at once; any size gives the same copy

bool beginsWithMarker(const std::string& text) {
    if (text.size() < kMarker.size()) return false;
    for (std::size_t i = 0; i < kMarker.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != kMarker[i]) return false;
    return true;
}

void skipRestOfLine(os2::TextReader& in, os2::TextLine& part) {
    while (!part.ended && in.readPart(part, kCopyPart)) {
    }
}

}  // namespace

bool skipToMarker(os2::TextReader& in) {
    os2::TextLine part;
    while (in.readPart(part, kMarker.size())) {  // a line's first bytes decide
        const bool marker = beginsWithMarker(part.text);
        skipRestOfLine(in, part);
        if (marker) return !in.failed();
    }
    return false;
}

void copySettings(os2::TextReader& in, os2::TextFileWriter& out) {
    os2::TextLine part;
    while (in.readPart(part, kCopyPart)) out.writeLine(part);
}

}  // namespace kvldr
