// Find first / find next.
#include <dirent.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "dos/attributes.h"
#include "dos/find_cache.h"
#include "dos/names.h"
#include "dos/path.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace orv::dos {

namespace {

constexpr BYTE kSpecialBits = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;

// Kept in the record's search_phase, so each call resumes where the last stopped: dot, dot-dot,
// label, then the sorted entries.
enum Phase : BYTE { kDot = 0, kDotDot = 1, kLabel = 2, kFirstEntry = 3, kEntries = 4 };

// An entry matches when each of its hidden, system and directory bits is in the mask.
bool mask_admits(BYTE mask, BYTE attrib) {
    // With mask 0 a hidden file or a directory is refused, while read-only and archive bits,
    // outside kSpecialBits, never refuse.
    return (attrib & kSpecialBits & ~mask) == 0;
}

// Directory, pattern, mask and flags identify a search; the pattern is appended at its full fixed
// size, and the '|' keeps it apart from the directory text.
std::string snapshot_key(const DOSFINDDATA& f) {
    std::string key(f.search_dir);
    key += '|';
    key.append(f.search_pattern, sizeof f.search_pattern);
    key += static_cast<char>(f.search_attrib);
    key += static_cast<char>(f.search_flags);
    return key;
}

Fcb record_pattern(const DOSFINDDATA& f) {
    Fcb p;
    std::copy(std::begin(f.search_pattern), std::end(f.search_pattern), p.begin());
    return p;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// A names-only search that admits every file whatever its attributes need not look at files.
bool files_by_name_alone(const DOSFINDDATA& f) {
    constexpr BYTE kHiddenSystem = _A_HIDDEN | _A_SYSTEM;
    // The names-only flag lives in the high byte of the attribute word that DosFindFirst stores in
    // search_flags, hence the shift; with hidden and system both in the mask, a plain file's
    // hidden and system bits cannot refuse it.
    return (f.search_flags & (FIND_NAMES_ONLY >> 8)) && (f.search_attrib & kHiddenSystem) == kHiddenSystem;
}

// Entries keep the index's by_dos order, which continue_entries searches as ascending names.
FindSnapshot build_snapshot(const Drive& drive, const std::string& host_dir, const DOSFINDDATA& f) {
    FindSnapshot snap;
    snap.key = snapshot_key(f);
    const DirIndex* idx = dos_state().names.index(host_dir);
    // A directory with no index gives an empty snapshot, so the search reports no more files.
    if (!idx) return snap;
    const bool names_only = files_by_name_alone(f);
    // Opened at the first entry that needs a stat; a names-only search of plain files never does.
    std::unique_ptr<DIR, DirCloser> dir;
    Fcb pattern = record_pattern(f);
    for (const auto& [dos, e] : idx->by_dos) {
        if (!fcb_match(pattern, to_fcb(e.dos))) continue;
        if (names_only && e.type == DT_REG) {
            snap.entries.push_back(FoundEntry{e.dos, 0, {}, 0});
            continue;
        }
        if (!dir) {
            dir.reset(opendir(host_dir.c_str()));
            if (!dir) return snap;
        }
        int dfd = dirfd(dir.get());
        std::string full = host_dir + "/" + e.host;
        // A link leading outside the drive is left out before any stat.
        if (e.type == DT_LNK && !inside_drive(drive, full)) continue;
        struct stat st {};
        // Flags 0 follow links, so a link shows its target's kind, size and time; an entry that
        // cannot be stat'ed, such as one deleted since indexing, is skipped.
        if (fstatat(dfd, e.host.c_str(), &st, 0) != 0) continue;
        EntryMemos& memo = e.memo();
        // delete_file's recently_listed trusts this memo for kListingLifetime; it is written
        // before the mask check, so entries this search hides are recorded too.
        memo.listed = ListingMemo{true, st.st_mode, st.st_dev, st.st_ino, std::chrono::steady_clock::now()};
        BYTE attrib = read_attributes(drive, full, st, e.host, memo.attributes);
        if (!mask_admits(f.search_attrib, attrib)) continue;
        FoundEntry found;
        found.name = e.dos;
        found.attrib = attrib;
        found.stamp = stamp_from_host(st.st_mtim);
        // Directories always report size 0.
        found.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
        snap.entries.push_back(std::move(found));
    }
    return snap;
}

// At most 12 characters are copied and a NUL always follows, so a longer name is cut instead of
// overrunning the 13-byte field.
void copy_name(char (&dest)[13], std::string_view name) {
    std::size_t n = std::min(name.size(), sizeof dest - 1);
    std::memcpy(dest, name.data(), n);
    dest[n] = 0;
}

void emit(DOSFINDDATA& f, std::string_view name, BYTE attrib, DosStamp stamp, std::uint64_t size) {
    copy_name(f.name, name);
    // search_last is the name continue_entries resumes after.
    copy_name(f.search_last, name);
    f.attrib = attrib;
    f.wr_date = stamp.date;
    f.wr_time = stamp.time;
    f.size64 = size;
    // size64 keeps the full size; the 32-bit field saturates, so a 5 GiB file shows 0xFFFFFFFF
    // there.
    f.size = size > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(size);
}

// A failed stat returns false, and next_entry then moves on to the next phase instead of showing
// the entry.
bool emit_directory_entry(DOSFINDDATA& f, std::string_view name, const std::string& host) {
    struct stat st {};
    if (stat(host.c_str(), &st) != 0) return false;
    emit(f, name, _A_SUBDIR, stamp_from_host(st.st_mtim), 0);
    return true;
}

// The volume label as find shows it: a dot after the eighth character.
std::string label_name(const std::string& label) {
    // Worked case: "ABCDEFGHIJK" shows as "ABCDEFGH.IJK"; a label of 8 characters or fewer is
    // unchanged.
    if (label.size() <= 8) return label;
    return label.substr(0, 8) + "." + label.substr(8);
}

// The label, blank-padded or cut to the FCB's size, is matched without the dot that label_name
// adds.
Fcb label_fcb(const std::string& label) {
    Fcb fcb;
    fcb.fill(' ');
    std::copy_n(label.begin(), std::min<std::size_t>(label.size(), fcb.size()), fcb.begin());
    return fcb;
}

// The entry after the last one returned.
WORD continue_entries(DOSFINDDATA& f, const FindSnapshot& snap) {
    std::string_view last(f.search_last);
    // upper_bound finds the first name strictly after the last one returned, so entries deleted
    // meanwhile or a rebuilt snapshot neither repeat nor stop the search; an empty last name
    // starts at the first entry.
    auto it = std::upper_bound(
        snap.entries.begin(), snap.entries.end(), last,
        [](std::string_view l, const FoundEntry& e) { return l < std::string_view(e.name); });
    if (it == snap.entries.end()) return ERROR_NO_MORE_FILES;
    emit(f, it->name, it->attrib, it->stamp, it->size);
    return 0;
}

// Each phase is advanced before it is tried, so a phase that yielded or had nothing to yield is
// not tried again on the next call.
WORD next_entry(DOSFINDDATA& f, const DosPath& dir, const std::string& host_dir) {
    Drive* drive = find_drive(dir.drive);
    BYTE mask = f.search_attrib;
    // A mask of exactly the volume bit asks only for the label; with other bits also set, the
    // label comes first and entries follow.
    bool label_only = mask == _A_VOLID;
    Fcb pattern = record_pattern(f);

    if (f.search_phase == kDot) {
        f.search_phase = kDotDot;
        if (!dir.is_root() && !label_only && (mask & _A_SUBDIR) && fcb_match(pattern, to_fcb(".")) &&
            emit_directory_entry(f, ".", host_dir))
            return 0;
    }
    if (f.search_phase == kDotDot) {
        f.search_phase = kLabel;
        if (!dir.is_root() && !label_only && (mask & _A_SUBDIR) && fcb_match(pattern, to_fcb("..")) &&
            emit_directory_entry(f, "..", host_dir + "/.."))
            return 0;
    }
    if (f.search_phase == kLabel) {
        f.search_phase = kFirstEntry;
        if (dir.is_root() && (mask & _A_VOLID) && !drive->label.empty() &&
            fcb_match(pattern, label_fcb(drive->label))) {
            struct stat st {};
            // A failed stat leaves st zeroed, and the label is still shown, with its time
            // converted from zero.
            stat(host_dir.c_str(), &st);
            emit(f, label_name(drive->label), _A_VOLID, stamp_from_host(st.st_mtim), 0);
            return 0;
        }
    }
    if (label_only) return ERROR_NO_MORE_FILES;
    if (f.search_phase == kFirstEntry) {
        f.search_phase = kEntries;
        // An empty last name makes continue_entries start at the first entry.
        f.search_last[0] = 0;
    }

    auto& cache = dos_state().finds;
    const FindSnapshot* snap = cache.get(snapshot_key(f));
    // A miss builds and stores a snapshot, which may evict the least recently used search.
    if (!snap) snap = &cache.put(build_snapshot(*drive, host_dir, f));
    return continue_entries(f, *snap);
}

// The directory of a search record, parsed and found again.
Result<std::pair<DosPath, std::string>> reopen_search(const DOSFINDDATA& f) {
    // A record never filled, or whose directory field holds no NUL within its size, ends the
    // search rather than being read past its end.
    if (f.search_dir[0] == 0 || std::memchr(f.search_dir, 0, sizeof f.search_dir) == nullptr)
        return DosError{ERROR_NO_MORE_FILES};
    auto dir = parse_dos_path(f.search_dir);
    if (!dir) return DosError{ERROR_NO_MORE_FILES};
    // The directory is resolved again on each such call, so one removed meanwhile ends the search.
    auto host = resolve_dir(*dir, dir->parts.size());
    if (!host) return DosError{ERROR_NO_MORE_FILES};
    return std::pair{std::move(*dir), std::move(*host)};
}

} // namespace

} // namespace orv::dos

using namespace orv::dos;

// Splits the path into directory and pattern leaf, fills the caller's record and returns its first
// match; every result passes through record_error.
WORD DosFindFirst(LPCSTR path, WORD attrib, DOSFINDDATA* find) {
    if (!path || !find) return record_error(ERROR_INVALID_FUNCTION);
    auto parsed = parse_dos_path(path, true);
    if (!parsed) return record_error(parsed.error());
    if (parsed->is_root()) return record_error(ERROR_PATH_NOT_FOUND);
    DosPath dir = *parsed;
    // Drops the pattern leaf, leaving the directory to search.
    dir.parts.pop_back();
    // The limit counts the directory part only, without its drive.
    if (dir.chars_after_drive() > kMaxDirChars) return record_error(ERROR_PATH_NOT_FOUND);
    auto host = resolve_dir(dir, dir.parts.size());
    if (!host) return record_error(host.error());

    *find = DOSFINDDATA{};
    std::string dir_text = dir.text();
    // The record was zeroed just above, so the copied directory text always ends in a NUL.
    std::memcpy(find->search_dir, dir_text.data(), std::min(dir_text.size(), sizeof find->search_dir - 1));
    Fcb pattern = to_fcb(parsed->leaf());
    std::copy(pattern.begin(), pattern.end(), find->search_pattern);
    find->search_attrib = static_cast<BYTE>(attrib);
    find->search_flags = static_cast<BYTE>(attrib >> 8);
    // A new search reads the directory afresh.
    dos_state().finds.drop(snapshot_key(*find));
    return record_error(next_entry(*find, dir, *host));
}

WORD DosFindNext(DOSFINDDATA* find) {
    if (!find) return record_error(ERROR_INVALID_FUNCTION);
    // Among the entries, a search whose result is still cached needs no walk to its directory.
    if (find->search_phase == kEntries && std::memchr(find->search_dir, 0, sizeof find->search_dir)) {
        if (const FindSnapshot* snap = dos_state().finds.get(snapshot_key(*find)))
            return record_error(continue_entries(*find, *snap));
    }
    auto search = reopen_search(*find);
    if (!search) return record_error(search.error());
    return record_error(next_entry(*find, search->first, search->second));
}
