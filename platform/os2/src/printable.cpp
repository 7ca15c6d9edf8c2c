/*
 * Makes text showable by turning control bytes into escapes: CR and tab become \r and \t, and
 * other bytes below space, and DEL, become \xNN. A UTF-8 encoded C1 control becomes the escapes of
 * both its bytes. Every other byte is copied.
 */
#include "os2/printable.h"

namespace os2 {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned char kDelete = 0x7F;
// A C1 control in UTF-8: this lead byte, then one of 0x80-0x9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80, kC1Last = 0x9F;

bool isControl(unsigned char byte) { return byte < ' ' || byte == kDelete; }

// A 0xC2 at the very end has no second byte and is copied as it is.
bool isC1Control(std::string_view text, std::size_t at) {
    if (static_cast<unsigned char>(text[at]) != kC1Lead || at + 1 >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[at + 1]);
    return next >= kC1First && next <= kC1Last;
}

// "\xNN" with upper-case digits.
std::string hexEscape(unsigned char byte) {
    return {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
}

}  // namespace

std::string printable(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (isC1Control(text, i)) {
            // For example, U+0085 arrives as C2 85 and shows as \xC2\x85. Here i also steps past
            // the second byte.
            shown += hexEscape(byte) + hexEscape(static_cast<unsigned char>(text[++i]));
            continue;
        }
        switch (c) {
        case '\r': shown += "\\r"; break;
        case '\t': shown += "\\t"; break;
        default: shown += isControl(byte) ? hexEscape(byte) : std::string(1, c);
        }
    }
    return shown;
}

}  // namespace os2
