#include "fileops/engine/directory_list.h"

#include <cstring>

#include "fileops/engine/item_path.h"

namespace orvantex {

namespace {

// Only the names and which of them are directories are used: files need not be looked at.
constexpr WORD kEveryEntry = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR | FIND_NAMES_ONLY;

} // namespace

bool DirectoryList::Read(const std::string& oem_directory) {
    count_ = 0;
    const std::string pattern = JoinPath(oem_directory, "*.*");
    DOSFINDDATA found;
    for (WORD e = DosFindFirst(pattern.c_str(), kEveryEntry, &found); e == 0; e = DosFindNext(&found)) {
        const std::size_t needed = (count_ + 1) * kRecordSize;
        if (needed > block_.size()) {
            // Doubling keeps a directory of many thousand entries from copying its list each time.
            const DWORD grown = static_cast<DWORD>(block_.size() ? block_.size() * 2 : 16 * kRecordSize);
            if (!block_.Grow(grown)) return false;
        }
        const std::string name = ListedItemName(found.name, found.attrib);
        char* record = reinterpret_cast<char*>(block_.data()) + count_ * kRecordSize;
        std::memset(record, 0, kRecordSize);
        std::memcpy(record, name.data(), std::min(name.size(), kRecordSize - 1));
        ++count_;
    }
    return true;
}

std::string DirectoryList::item(std::size_t index) const {
    if (index >= count_) return {};
    return reinterpret_cast<const char*>(block_.data()) + index * kRecordSize;
}

std::size_t CountEntries(const std::string& oem_directory) {
    const std::string pattern = JoinPath(oem_directory, "*.*");
    std::size_t count = 0;
    DOSFINDDATA found;
    for (WORD e = DosFindFirst(pattern.c_str(), kEveryEntry, &found); e == 0; e = DosFindNext(&found))
        ++count;
    return count;
}

} // namespace orvantex
