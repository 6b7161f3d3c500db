// Random access to the bytes of a file or of memory, for the parsers of outside files. Every read
// is checked against the size; a read that does not fit fails and reads nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "win16/types.h"

namespace orv::shell {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // False (and nothing read) unless all n bytes at offset lie inside the source.
    virtual bool read(std::uint64_t offset, void* out, std::size_t n) const = 0;

    bool u8(std::uint64_t offset, std::uint8_t* v) const { return read(offset, v, 1); }
    bool u16(std::uint64_t offset, std::uint16_t* v) const {
        std::uint8_t b[2];
        if (!read(offset, b, 2)) return false;
        *v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool u32(std::uint64_t offset, std::uint32_t* v) const {
        std::uint8_t b[4];
        if (!read(offset, b, 4)) return false;
        *v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
             (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
};

class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, void* out, std::size_t n) const override {
        if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
        if (n) std::memcpy(out, bytes_.data() + offset, n);
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

// A file opened through the DOS layer (ANSI name), read-only and shared for reading; closed with
// the object.
class DosFileSource : public ByteSource {
  public:
    explicit DosFileSource(const std::string& ansi_path);
    ~DosFileSource() override;
    DosFileSource(const DosFileSource&) = delete;
    DosFileSource& operator=(const DosFileSource&) = delete;

    bool is_open() const { return file_ != HFILE_ERROR; }
    WORD open_error() const { return error_; }
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, void* out, std::size_t n) const override;

  private:
    HFILE file_ = HFILE_ERROR;
    WORD error_ = 0;
    std::uint64_t size_ = 0;
};

} // namespace orv::shell
