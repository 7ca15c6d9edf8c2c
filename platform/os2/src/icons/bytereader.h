// Little-endian fields read at offsets of a byte block, bounds checked: a read past the end gives
// 0 and leaves the reader failed, so a decoder reads a whole header and checks once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace os2::icons {

using Bytes = std::span<const std::uint8_t>;

class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t u8(std::size_t offset) { return field(offset, 1); }
    std::uint32_t u16(std::size_t offset) { return field(offset, 2); }
    std::uint32_t u32(std::size_t offset) { return field(offset, 4); }
    std::int32_t s32(std::size_t offset) { return static_cast<std::int32_t>(field(offset, 4)); }
    // The bytes [offset, offset + count); empty and failed when they are not all there.
    Bytes slice(std::size_t offset, std::size_t count) {
        if (has(offset, count)) return bytes_.subspan(offset, count);
        ok_ = false;
        return {};
    }

private:
    std::uint32_t field(std::size_t offset, std::size_t width) {
        if (!has(offset, width)) {
            ok_ = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes_[offset + i];
        return value;
    }

    Bytes bytes_;
    bool ok_ = true;
};

}  // namespace os2::icons
