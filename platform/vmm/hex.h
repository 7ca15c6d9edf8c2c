#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace vmm {

// "0x1F": how the simulation writes numbers in its log and its errors.
inline std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace vmm
