// DOS attributes of host files.
//
// Read-only comes from the host's owner write bit. Hidden, system and archive are kept in the
// extended attribute "user.dos.attrib" (text such as "0x22") where the file system has extended
// attributes; once written it is authoritative. Without it, a name that begins with a dot is
// hidden, a file has the archive bit and nothing is a system file. Directories come from the
// host.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "dos/drives.h"
#include "win16/types.h"

namespace orv::dos {

inline constexpr const char* kAttribXattr = "user.dos.attrib";

// Whether the folder's file system keeps user extended attributes (a read of a missing one
// gives "no data").
bool probe_xattr(const std::string& host_dir);
// Whether attributes of the drive go to extended attributes (not when disabled for tests).
bool xattrs_usable(const Drive& drive);

// The read-only bit alone: it comes from the host's owner write bit, so it needs no attribute read.
inline bool host_read_only(const struct stat& st) {
    return !(st.st_mode & S_IWUSR);
}

struct AttributeMemo;

BYTE read_attributes(const Drive& drive, const std::string& host_path, const struct stat& st,
                     std::string_view host_name);
// The same, reading the extended attribute only when `memo` cannot vouch for it (another inode, a
// newer change time, or a change too close to the last read to tell apart), and updating it.
BYTE read_attributes(const Drive& drive, const std::string& host_path, const struct stat& st,
                     std::string_view host_name, AttributeMemo& memo);
// Replaces read-only, hidden, system and archive. 5 when bits other than those are given, or
// when hidden, system and archive cannot be kept (no extended attributes) and differ from what
// the host shows by itself.
WORD write_attributes(const Drive& drive, const std::string& host_path, const struct stat& st,
                      std::string_view host_name, BYTE attrib);
// Sets the archive bit after a write (where it is kept).
void mark_archive(const Drive& drive, const std::string& host_path);
// Stores hidden, system and archive of a file just created (where they can be kept).
void store_new_file_attributes(const Drive& drive, const std::string& host_path, BYTE attrib);

} // namespace orv::dos
