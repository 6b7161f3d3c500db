// Owners for what the engines hold while they work: an open DOS file and a locked memory block.
// Both give back what they hold on every way out of a function.
#pragma once

#include <cstddef>
#include <utility>

#include "win16/windows.h"

namespace orvantex {

class DosFile {
  public:
    DosFile() = default;
    explicit DosFile(HFILE handle) : handle_(handle) {}
    ~DosFile() { Close(); }
    DosFile(DosFile&& other) noexcept : handle_(std::exchange(other.handle_, HFILE_ERROR)) {}
    DosFile& operator=(DosFile&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, HFILE_ERROR);
        }
        return *this;
    }
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Opens by OEM path; the DOS error, 0 on success.
    WORD Open(const char* oem_path, UINT mode);
    WORD Create(const char* oem_path);
    // Closes now; the DOS error of the close (0 also when nothing was open).
    WORD Close();

    bool is_open() const { return handle_ != HFILE_ERROR; }
    HFILE handle() const { return handle_; }

  private:
    HFILE handle_ = HFILE_ERROR;
};

// A moveable global block, locked for as long as it is held.
class LockedBlock {
  public:
    LockedBlock() = default;
    ~LockedBlock() { Release(); }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    // False when the block cannot be had (no memory).
    bool Allocate(DWORD bytes);
    // Grows to `bytes`, keeping the content; false (block unchanged) when it cannot.
    bool Grow(DWORD bytes);
    void Release();

    std::byte* data() const { return data_; }
    DWORD size() const { return size_; }

  private:
    HGLOBAL block_ = 0;
    std::byte* data_ = nullptr;
    DWORD size_ = 0;
};

} // namespace orvantex
