// The entries of one directory, read before the copy engine works through them (a copy changes
// the directory it would otherwise still be searching when source and destination nest). Kept
// in one global block that grows as entries come, so that a shortage of memory shows as
// "Out of Memory" like every other block of the program.
#pragma once

#include <cstddef>
#include <string>

#include "fileops/engine/dos_handles.h"

namespace orvantex {

class DirectoryList {
  public:
    // Lists `oem_directory` with "*.*": hidden, system, read-only and directory entries, "." and
    // ".." included, in listing order. False when the block cannot grow (the list is then cut).
    bool Read(const std::string& oem_directory);

    std::size_t count() const { return count_; }
    // The entry's item name (OEM): "[NAME]" for a directory, "NAME.EXT" for a file.
    std::string item(std::size_t index) const;

  private:
    static constexpr std::size_t kRecordSize = 16; // "[" + 8.3 name + "]" + zero fits
    LockedBlock block_;
    std::size_t count_ = 0;
};

// The number of entries of the directory as DirectoryList would read it (missing: 0).
std::size_t CountEntries(const std::string& oem_directory);

} // namespace orvantex
