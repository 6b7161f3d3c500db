// The layout of a compiled resource blob, shared by the resource compiler (which writes it) and
// the runtime readers (which never trust it). docs/resources.md describes every byte.
//
// All numbers are little-endian and nothing in the blob is assumed to be aligned: readers go
// through ByteReader, which checks every access against the end of the data it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orv::core::resfmt {

inline constexpr char kMagic[4] = {'O', 'R', 'V', 'R'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 20; // magic, version, reserved, count, pool offset, pool size
inline constexpr std::size_t kEntrySize = 16;  // type key, name key, data offset, data size

// A type or name key: bit 31 clear means an ordinal in the low 16 bits, bit 31 set means the
// offset of an upper-case, zero-terminated name in the name pool.
inline constexpr std::uint32_t kNameKeyFlag = 0x80000000u;

// Resource type ordinals, as the target numbers them.
inline constexpr std::uint16_t kTypeCursor = 1;
inline constexpr std::uint16_t kTypeBitmap = 2;
inline constexpr std::uint16_t kTypeIcon = 3;
inline constexpr std::uint16_t kTypeMenu = 4;
inline constexpr std::uint16_t kTypeDialog = 5;
inline constexpr std::uint16_t kTypeString = 6;
inline constexpr std::uint16_t kTypeAccelerator = 9;
inline constexpr std::uint16_t kTypeRcData = 10;

// A string table block holds the 16 strings whose ids share id / 16; its resource ordinal is
// id / 16 + 1, as on the target.
inline constexpr int kStringsPerBlock = 16;

// Menu item flags as stored in a menu resource (the MF_ values of the target).
inline constexpr std::uint16_t kMenuGrayed = 0x0001;
inline constexpr std::uint16_t kMenuInactive = 0x0002; // disabled but not drawn grey
inline constexpr std::uint16_t kMenuChecked = 0x0008;
inline constexpr std::uint16_t kMenuPopup = 0x0010;
inline constexpr std::uint16_t kMenuBarBreak = 0x0020;
inline constexpr std::uint16_t kMenuBreak = 0x0040;
inline constexpr std::uint16_t kMenuEnd = 0x0080; // last item of its level
inline constexpr std::uint16_t kMenuSeparator = 0x0800;
inline constexpr std::uint16_t kMenuHelp = 0x4000; // this popup and those after it go to the right

// Accelerator flags as stored (the target's one-byte flags).
inline constexpr std::uint8_t kAccelVirtKey = 0x01;
inline constexpr std::uint8_t kAccelNoInvert = 0x02;
inline constexpr std::uint8_t kAccelShift = 0x04;
inline constexpr std::uint8_t kAccelControl = 0x08;
inline constexpr std::uint8_t kAccelAlt = 0x10;
inline constexpr std::uint8_t kAccelEnd = 0x80; // last entry of the table
inline constexpr std::size_t kAccelEntrySize = 5;

// Predefined control classes in a dialog item: one byte instead of a class name.
inline constexpr std::uint8_t kClassButton = 0x80;
inline constexpr std::uint8_t kClassEdit = 0x81;
inline constexpr std::uint8_t kClassStatic = 0x82;
inline constexpr std::uint8_t kClassListBox = 0x83;
inline constexpr std::uint8_t kClassScrollBar = 0x84;
inline constexpr std::uint8_t kClassComboBox = 0x85;

// In a dialog template, a name field that starts with this byte is followed by a 16-bit ordinal
// instead of a zero-terminated string.
inline constexpr std::uint8_t kOrdinalMarker = 0xFF;

// Pictures are device-independent bitmaps: a 40-byte info header, the colour table, the rows
// bottom-up with each row padded to four bytes. Icons and cursors double the header's height
// and follow the colour rows with the 1-bit AND mask; a cursor starts with its hot spot.
inline constexpr std::size_t kBitmapInfoSize = 40;

// A bounds-checked little-endian cursor over untrusted bytes. Every read either succeeds in full
// or marks the reader failed and returns zero/empty; callers check ok() once at the end.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> data, std::size_t pos = 0) : data_(data), pos_(pos) {
        if (pos_ > data_.size()) fail();
    }

    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return ok_ ? data_.size() - pos_ : 0; }
    void fail() {
        ok_ = false;
        pos_ = data_.size();
    }

    // The next byte without consuming it; fails the reader at the end of the data.
    std::uint8_t peek_u8() {
        if (!need(1)) return 0;
        return data_[pos_];
    }
    std::uint8_t u8() {
        if (!need(1)) return 0;
        return data_[pos_++];
    }
    std::uint16_t u16() {
        if (!need(2)) return 0;
        std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t v = static_cast<std::uint32_t>(data_[pos_]) |
                          (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
                          (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) |
                          (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // A run of n bytes; empty (and failed) when fewer remain.
    std::span<const std::uint8_t> bytes(std::size_t n) {
        if (!need(n)) return {};
        auto out = data_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    // A zero-terminated string; fails when the terminator is missing.
    std::string cstring() {
        if (!ok_) return {};
        for (std::size_t i = pos_; i < data_.size(); ++i) {
            if (data_[i] == 0) {
                std::string s(reinterpret_cast<const char*>(data_.data() + pos_), i - pos_);
                pos_ = i + 1;
                return s;
            }
        }
        fail();
        return {};
    }
    void skip(std::size_t n) { (void)bytes(n); }

  private:
    bool need(std::size_t n) {
        if (!ok_ || n > data_.size() - pos_) {
            fail();
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace orv::core::resfmt
