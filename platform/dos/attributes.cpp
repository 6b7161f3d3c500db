/*
 * Maps DOS attributes onto host files. Read-only follows the owner write bit. Hidden, system and
 * archive are kept as hex text in an extended attribute where the drive's file system supports
 * one; otherwise they come from the name and the kind of entry. read_attributes joins a stat with
 * the stored bits, and can go through an AttributeMemo that skips the attribute read while the
 * inode and change time stand still. write_attributes stores the kept bits before it changes the
 * mode, and support is probed once per drive and cached on it.
 */
#include "dos/attributes.h"

#include <sys/xattr.h>

#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dos/dir_index.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace orv::dos {

namespace {

// Only these bits are stored; read-only and subdirectory come from the host.
constexpr BYTE kKeptBits = _A_HIDDEN | _A_SYSTEM | _A_ARCH;

// Reads at most 15 bytes and terminates them. strtol with base 0 takes hex such as "0x22" as well
// as decimal. Unparsable text or a value outside a byte counts as no attribute, so the defaults
// apply. Other bits are masked off, e.g. 0x23 reads as 0x22.
std::optional<BYTE> stored_bits(const std::string& host_path) {
    char buf[16] = {};
    ssize_t n = getxattr(host_path.c_str(), kAttribXattr, buf, sizeof buf - 1);
    if (n <= 0) return std::nullopt;
    buf[n] = 0;
    char* end = nullptr;
    long v = std::strtol(buf, &end, 0);
    if (end == buf || v < 0 || v > 0xFF) return std::nullopt;
    return static_cast<BYTE>(v & kKeptBits);
}

// Writes e.g. archive alone as "0x20", four bytes with no terminating null; flag 0 either creates
// the attribute or replaces it.
bool store_bits(const std::string& host_path, BYTE bits) {
    char text[8];
    int n = std::snprintf(text, sizeof text, "0x%02X", bits & kKeptBits);
    return setxattr(host_path.c_str(), kAttribXattr, text, static_cast<std::size_t>(n), 0) == 0;
}

// The bits an entry shows without a stored attribute: a dot name is hidden, and only files, not
// directories, carry archive.
BYTE default_bits(std::string_view host_name, bool is_dir) {
    BYTE bits = 0;
    if (!host_name.empty() && host_name[0] == '.') bits |= _A_HIDDEN;
    if (!is_dir) bits |= _A_ARCH;
    return bits;
}

std::int64_t to_ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// File times come from a coarse kernel clock: a change within this margin before a read might be
// followed by another with the same change time, so such a read vouches for nothing.
constexpr std::int64_t kTimeMarginNs = 50'000'000;

// The memo holds only for the same inode and an unchanged change time, read more than 50 ms after
// that change; a read taken within the margin is taken again on the next call.
bool memo_holds(const AttributeMemo& m, const struct stat& st) {
    return m.valid && m.dev == st.st_dev && m.ino == st.st_ino && to_ns(m.ctime) == to_ns(st.st_ctim) &&
           to_ns(m.read_at) - to_ns(m.ctime) > kTimeMarginNs;
}

BYTE combine(const struct stat& st, std::optional<BYTE> stored, std::string_view host_name) {
    bool is_dir = S_ISDIR(st.st_mode);
    BYTE a = is_dir ? _A_SUBDIR : 0;
    if (host_read_only(st)) a |= _A_RDONLY;
    a |= stored ? *stored : default_bits(host_name, is_dir);
    return a;
}

} // namespace

// A zero-size read asks only for the length. ENODATA means the attribute is missing but the file
// system supports them; ERANGE also counts as support. Any other error means no support.
bool probe_xattr(const std::string& host_dir) {
    char c;
    if (getxattr(host_dir.c_str(), kAttribXattr, &c, 0) >= 0) return true;
    return errno == ENODATA || errno == ERANGE;
}

// The probe result is cached in the drive. A drive that is not ready is not probed, so it is
// probed again on a later call.
bool xattrs_usable(const Drive& drive) {
    if (dos_state().faults.xattr_disabled) return false;
    if (!drive.xattr_supported) {
        if (!drive_ready(drive)) return false;
        drive.xattr_supported = probe_xattr(drive.root.string());
    }
    return *drive.xattr_supported;
}

BYTE read_attributes(const Drive& drive, const std::string& host_path, const struct stat& st,
                     std::string_view host_name) {
    std::optional<BYTE> stored;
    if (xattrs_usable(drive)) stored = stored_bits(host_path);
    return combine(st, stored, host_name);
}

// When extended attributes are unusable, the memo is neither read nor updated. read_at is taken
// just before the attribute read, and memo_holds compares it with the stat's change time.
BYTE read_attributes(const Drive& drive, const std::string& host_path, const struct stat& st,
                     std::string_view host_name, AttributeMemo& memo) {
    if (!xattrs_usable(drive)) return combine(st, std::nullopt, host_name);
    if (!memo_holds(memo, st)) {
        clock_gettime(CLOCK_REALTIME, &memo.read_at);
        memo.stored = stored_bits(host_path);
        memo.dev = st.st_dev;
        memo.ino = st.st_ino;
        memo.ctime = st.st_ctim;
        memo.valid = true;
    }
    return combine(st, memo.stored, host_name);
}

// Any bit beyond read-only, hidden, system and archive, e.g. the subdirectory bit, is refused.
// Without extended attributes, a request passes only if its kept bits equal what default_bits
// shows. Setting read-only clears all three write bits (0644 becomes 0444); clearing it adds only
// the owner write bit (0444 becomes 0644). chmod runs only when the mode changes.
WORD write_attributes(const Drive& drive, const std::string& host_path, const struct stat& st,
                      std::string_view host_name, BYTE attrib) {
    if (attrib & ~(kKeptBits | _A_RDONLY)) return ERROR_ACCESS_DENIED;
    if (!drive.writable()) return ERROR_ACCESS_DENIED;
    bool usable = xattrs_usable(drive);
    BYTE kept = attrib & kKeptBits;
    if (!usable && kept != default_bits(host_name, S_ISDIR(st.st_mode))) return ERROR_ACCESS_DENIED;
    if (usable && !store_bits(host_path, kept)) return ERROR_ACCESS_DENIED;
    mode_t mode = st.st_mode & 07777;
    mode_t wanted = (attrib & _A_RDONLY) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
    if (wanted != mode && chmod(host_path.c_str(), wanted) != 0) return ERROR_ACCESS_DENIED;
    return 0;
}

// Only a stored attribute that lacks archive is rewritten; a file with no attribute already shows
// archive by default.
void mark_archive(const Drive& drive, const std::string& host_path) {
    if (!xattrs_usable(drive)) return;
    auto stored = stored_bits(host_path);
    if (stored && !(*stored & _A_ARCH)) store_bits(host_path, *stored | _A_ARCH);
}

// A new file gets archive on top of the hidden and system bits asked for.
void store_new_file_attributes(const Drive& drive, const std::string& host_path, BYTE attrib) {
    if (!xattrs_usable(drive)) return;
    store_bits(host_path, static_cast<BYTE>((attrib & kKeptBits) | _A_ARCH));
}

} // namespace orv::dos
