// Appends little-endian numbers and zero-terminated strings to a byte vector.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orv::rc {

// Every multi-byte value goes out low byte first. u16(0x1234) appends 0x34 then 0x12, and u32
// writes its low half before its high half.
class ByteWriter {
  public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // Signed values are written as their two's-complement bit patterns, so i16(-1) appends FF FF.
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void cstring(std::string_view s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    void raw(const void* data, std::size_t n) {
        auto p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
    }
    // Appends zeros until the size is a multiple of alignment. For example, size 13 padded to 4
    // gains three zeros.
    void pad_to(std::size_t alignment) {
        while (bytes_.size() % alignment)
            bytes_.push_back(0);
    }
    // Overwrites a 32-bit value written earlier.
    void patch_u32(std::size_t at, std::uint32_t v) {
        // Bytes at to at + 3 must already have been written; nothing is appended.
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

    // ORs bits into a byte already written, leaving its other bits as they are.
    void set_bits_u8(std::size_t at, std::uint8_t bits) { bytes_[at] |= bits; }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Moves the bytes out. Afterwards the writer should not be relied on to hold them.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace orv::rc
