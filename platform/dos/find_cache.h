// The entries a directory search found, kept between find-first and find-next.
//
// Find-first always reads the directory afresh; find-next continues from the cached result of
// the same directory, pattern and mask, or reads it again when the cache has let it go (at most
// kCapacity searches are kept). The
// search record keeps the last name returned, so a search goes on correctly in either case and
// also when entries are deleted while it runs.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "dos/dos_time.h"
#include "win16/types.h"

namespace orv::dos {

struct FoundEntry {
    std::string name; // DOS name, OEM upper case
    BYTE attrib = 0;
    DosStamp stamp;
    std::uint64_t size = 0;
};

struct FindSnapshot {
    std::string key;
    std::vector<FoundEntry> entries; // ascending names; "." and ".." and the label are not here
};

class FindCache {
  public:
    static constexpr std::size_t kCapacity = 64;
    const FindSnapshot* get(const std::string& key);
    const FindSnapshot& put(FindSnapshot snapshot);
    void drop(const std::string& key);
    void clear() { snapshots_.clear(); }

  private:
    std::list<FindSnapshot> snapshots_; // most recently used first
};

} // namespace orv::dos
