// Comparing names as the platform does: letter case ignored (ASCII letters).
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace os2 {

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace os2
