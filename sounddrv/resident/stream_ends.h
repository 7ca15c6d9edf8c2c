#pragma once
// The ends of the stream voice's two halves in the card's DRAM, as address-register pairs.
#include <cstdint>

namespace sndvirtd {

struct Address_Pair {
    uint16_t high;
    uint16_t low;
    bool operator==(const Address_Pair&) const = default;
};

// The card's address-register form of a DRAM address below 64 KB.
constexpr Address_Pair address_pair(uint16_t address)
{
    return {static_cast<uint16_t>((address >> 7) & 0x1FF), static_cast<uint16_t>((address & 0x7F) << 9)};
}

struct Stream_Ends {
    Address_Pair first_half_8;
    Address_Pair second_half_8;
    Address_Pair first_half_16;
    Address_Pair second_half_16;
    bool operator==(const Stream_Ends&) const = default;
};

// All arithmetic on the half length is 16-bit and wraps.
constexpr Stream_Ends stream_ends_for(uint16_t half_length)
{
    return {address_pair(static_cast<uint16_t>(half_length + 10)),
            address_pair(static_cast<uint16_t>(2 * half_length - 10)),
            address_pair(static_cast<uint16_t>(half_length / 2 + 15)),
            address_pair(static_cast<uint16_t>(half_length - 15))};
}

inline constexpr uint16_t Default_Stream_Half_Length = 8192;

}  // namespace sndvirtd
