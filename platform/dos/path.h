// DOS paths: parsing against the current drive and directories, and finding the host folder and
// entry a path names.
//
// A path never leaves its drive: ".." stops at the root (going above it fails, as DOS failed),
// and a symbolic link that leads outside the drive's folder is refused unless the drive allows
// it. Directories may be at most 64 characters long after the drive letter and colon
// ("\DIR\SUB" counts its backslashes), as in DOS.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dir_index.h"
#include "dos/drives.h"
#include "dos/result.h"

namespace orv::dos {

inline constexpr std::size_t kMaxDirChars = 64;

struct DosPath {
    int drive = 0; // 0 = A:
    // Components from the root: valid 8.3 names with the caller's letter case, cut as DOS cut
    // them; the last one may be a pattern when the parse allowed it.
    std::vector<std::string> parts;

    bool is_root() const { return parts.empty(); }
    const std::string& leaf() const { return parts.back(); }
    // "C:\DIR\NAME.TXT" in upper case, of the first n components (all by default).
    std::string text(std::size_t n = std::string::npos) const;
    // The characters after "C:" of the first n components ("\" for the root).
    std::size_t chars_after_drive(std::size_t n = std::string::npos) const;
};

// Errors: 15 for a drive that is not mounted, 3 for a malformed path or ".." above the root.
Result<DosPath> parse_dos_path(std::string_view oem, bool allow_pattern = false);

// 21 when the drive is not ready.
WORD check_ready(const Drive& drive);

// The host folder of the first n components; 3 when one of them is missing, not a directory,
// or a link that leads outside the drive. Folders resolved before are kept and trusted after one
// stat of the folder itself (same device and inode), for at most a second. When that stat (or the
// one taken to remember a folder) was taken, it goes to `dir_stat`, for the caller's next look
// into the folder within the same call.
Result<std::string> resolve_dir(const DosPath& path, std::size_t n,
                                std::optional<struct stat>* dir_stat = nullptr);
// Drops the folders resolve_dir keeps.
void forget_resolved_dirs();

struct Located {
    Drive* drive = nullptr;
    std::string host_dir;            // the host folder holding the last component
    std::optional<IndexEntry> entry; // the last component, when it exists
    bool refused = false;            // it exists but is a link that leads outside the drive (or nowhere)
    std::string host_name; // the host name of the last component (new names: as the caller wrote it)
    // The lstat the lookup took of the last component, when it took one.
    std::optional<struct stat> leaf_lstat;
    // The answer came from the fresh index alone (Lookup::Indexed), no call about the name itself.
    bool from_index = false;
    std::string host_path() const { return host_dir + "/" + host_name; }
    // A stat of the last component with links followed: the lookup's own lstat when the entry is
    // no link, a new stat otherwise. False when the host reports an error.
    bool target_stat(struct stat& st) const;
};
// How locate finds the last component.
enum class Lookup {
    // An lstat of the name as written (which then serves the caller), else the directory's index.
    Exact,
    // The directory's cached index when it is fresh by the folder's stat that resolving took, with
    // no further call; else as Exact. For callers that check the file through their own call
    // anyway (an open for reading, a create that refuses an existing file, a delete after a
    // listing).
    Indexed,
};

// Resolves all components but the last and looks the last one up. The path must not be a root.
Result<Located> locate(const DosPath& path, Lookup how = Lookup::Exact);

// Whether a host path stays inside the drive's folder once its links are followed (false also
// for a link that leads nowhere).
bool inside_drive(const Drive& drive, const std::string& host_path);

} // namespace orv::dos
