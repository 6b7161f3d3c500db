// The DOS names of the entries of host directories.
//
// A host name that is a valid 8.3 name in code page 437 shows as itself in upper case; the others
// get NAME~N.EXT aliases. Names are handed out in this order, so that the same directory content
// gives the same names, and names stay with their files for the whole session:
//   1. a host name written exactly as its upper-case DOS name owns that name;
//   2. a host name keeps the DOS name it had before in this session, while that name is free;
//   3. the other valid 8.3 names take their upper-case form, in byte order of the host names
//      (so of two case twins the first in byte order wins);
//   4. the rest get aliases, in byte order of the host names, each with the lowest free number.
//
// The index of a directory is cached and checked against the directory's change time. File times
// move in coarse steps, so an index read within 50 ms of the directory's last change is not
// trusted and is read again on the next use. The layer's own changes (create, delete, make and
// remove directory, rename) update a cached index in place instead, so that filling or emptying
// a large directory through the layer stays linear.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orv::dos {

// The hidden, system and archive bits last read from an entry's extended attribute, with the
// inode and change time they were read at. Writing an extended attribute moves the change time, so
// while it stands still a listing need not read the attribute again.
struct AttributeMemo {
    bool valid = false;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec ctime{};
    timespec read_at{};
    std::optional<unsigned char> stored; // nullopt: the entry has no attribute of its own
};

// What the last directory search saw of an entry (the stat it took, links followed), so that a
// delete soon after the listing need not look at the file again. The layer's own changes of the
// entry's mode or inode forget it (NameCache::forget_listing, and a name replaced by `added`).
struct ListingMemo {
    bool valid = false;
    mode_t mode = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    std::chrono::steady_clock::time_point seen;
};

// How long a listing vouches for an entry's kind, write bit and inode: as long as a remembered
// folder is trusted (path.h), so a change by another program shows within the same time.
inline constexpr auto kListingLifetime = std::chrono::seconds(1);

// What directory searches learnt of an entry.
struct EntryMemos {
    AttributeMemo attributes;
    ListingMemo listed;
};

struct IndexEntry {
    std::string host;       // the host name (UTF-8)
    std::string dos;        // the DOS name (OEM, upper case)
    unsigned char type = 0; // DT_REG, DT_DIR, DT_LNK, ... from the directory
    // Made by the first search that looks at the entry; a search by name alone never does, so
    // a large index costs no more memory than its names. Copies of the entry share it.
    mutable std::shared_ptr<EntryMemos> memos;
    EntryMemos& memo() const;
};

struct DirIndex {
    DirIndex() = default;
    DirIndex(DirIndex&&) = default;
    DirIndex& operator=(DirIndex&&) = default;
    DirIndex(const DirIndex&) = delete; // by_host points into by_dos
    DirIndex& operator=(const DirIndex&) = delete;

    std::map<std::string, IndexEntry, std::less<>> by_dos; // ascending byte order of DOS names
    // Host name -> its entry; the key views the entry's own host name (map nodes do not move).
    std::unordered_map<std::string_view, IndexEntry*> by_host;
    const IndexEntry* find(std::string_view dos_upper) const;
    // Adds or removes an entry in both maps.
    void insert(IndexEntry entry);
    void erase_host(std::string_view host_name);
};

class NameCache {
  public:
    // The index of a host directory; nullptr when it cannot be read. `dir_st`, when given, is a
    // stat of host_dir the caller has just taken (in the same call), and spares another.
    const DirIndex* index(const std::string& host_dir, const struct stat* dir_st = nullptr);
    // The entry whose DOS name is dos_upper (an upper-case OEM name). When the lookup found the
    // entry by an lstat of its host name, that lstat goes to `leaf_lstat`, so that the caller need
    // not take it again.
    std::optional<IndexEntry> lookup(const std::string& host_dir, std::string_view dos_upper,
                                     const struct stat* dir_st = nullptr,
                                     std::optional<struct stat>* leaf_lstat = nullptr);
    // The cached index when it is fresh by `dir_st` (a stat of host_dir the caller has just
    // taken); nullptr otherwise. Never reads the directory.
    const DirIndex* fresh_index(const std::string& host_dir, const struct stat& dir_st) const;
    // The layer has changed the entry's mode or replaced its file: its listing no longer holds.
    void forget_listing(const std::string& host_dir, const std::string& host_name);
    // The layer has just made or removed an entry of the directory.
    void added(const std::string& host_dir, const std::string& host_name, unsigned char type);
    void removed(const std::string& host_dir, const std::string& host_name);
    void invalidate(const std::string& host_dir);
    void clear();

  private:
    struct Cached {
        DirIndex index;
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{};
        timespec built{};
        bool own_change = false; // mtime is the result of the layer's own change
    };
    bool fresh(const Cached& c, const struct stat& st) const;
    DirIndex build(const std::string& host_dir);
    void after_own_change(const std::string& host_dir, Cached& c);

    std::unordered_map<std::string, Cached> cache_;
    // Per host directory: host name -> the DOS name it was given.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> given_;
};

} // namespace orv::dos
