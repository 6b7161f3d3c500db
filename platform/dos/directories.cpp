// Make, remove and change directory; the current directory and the current drive.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/faults.h"
#include "dos/names.h"
#include "dos/ops.h"
#include "dos/path.h"
#include "dos/state.h"
#include "win16/dos.h"

using namespace orv::dos;

namespace {

std::vector<std::string> upper_parts(const DosPath& p) {
    std::vector<std::string> out;
    for (const auto& part : p.parts)
        out.push_back(oem_upper(part));
    return out;
}

// Checks run in order (null, parse, root, length over kMaxDirChars, location, existing entry,
// writable drive) and mkdir runs only after all pass. On success names.added puts the new
// directory into the name cache, so later lookups find it without a relisting.
WORD make_directory(LPCSTR path) {
    if (!path) return ERROR_PATH_NOT_FOUND;
    auto parsed = parse_dos_path(path);
    if (!parsed) return parsed.error();
    if (parsed->is_root()) return ERROR_ACCESS_DENIED;
    if (parsed->chars_after_drive() > kMaxDirChars) return ERROR_PATH_NOT_FOUND;
    auto loc = locate(*parsed);
    if (!loc) return loc.error();
    // An existing entry of any kind, file or directory, is refused with access denied.
    if (loc->entry) return ERROR_ACCESS_DENIED;
    if (!loc->drive->writable()) return ERROR_ACCESS_DENIED;
    if (::mkdir(loc->host_path().c_str(), 0777) != 0) return errno_to_dos(errno, ERROR_ACCESS_DENIED);
    dos_state().names.added(loc->host_dir, loc->host_name, DT_DIR);
    return 0;
}

// A refused entry reads as missing here. The path must stat as a directory: a file there, or a
// failed stat, also gives path not found.
WORD remove_directory(LPCSTR path) {
    if (!path) return ERROR_PATH_NOT_FOUND;
    auto parsed = parse_dos_path(path);
    if (!parsed) return parsed.error();
    if (parsed->is_root()) return ERROR_ACCESS_DENIED;
    auto loc = locate(*parsed);
    if (!loc) return loc.error();
    // A missing directory gives 3, as DOS gave it.
    if (!loc->entry || loc->refused) return ERROR_PATH_NOT_FOUND;
    struct stat st {};
    std::string host = loc->host_path();
    if (!loc->target_stat(st) || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
    // Removal is refused when the path's upper-cased components equal the stored cwd of the drive
    // with the parsed drive index.
    for (const auto& d : dos_state().drives) {
        if (d && d->index == parsed->drive && d->cwd == upper_parts(*parsed)) return ERROR_CURRENT_DIRECTORY;
    }
    if (!loc->drive->writable()) return ERROR_ACCESS_DENIED;
    // An injected DeleteRefused rule is consulted only after every other check has passed, so its
    // skip and times counts are spent only on calls that would otherwise reach rmdir.
    if (WORD e = take_refusal(FaultKind::DeleteRefused, parsed->text())) return e;
    if (::rmdir(host.c_str()) != 0) return errno_to_dos(errno, ERROR_ACCESS_DENIED);
    dos_state().names.removed(loc->host_dir, loc->host_name);
    // After the entry leaves its parent's listing, cached data under the removed directory's host
    // path is dropped too.
    dos_state().names.invalidate(host);
    return 0;
}

// resolve_dir over all components must succeed before cwd is replaced, so a failed change leaves
// the drive's current directory as it was. The current drive itself is never changed here.
WORD change_directory(LPCSTR path) {
    if (!path) return ERROR_PATH_NOT_FOUND;
    auto parsed = parse_dos_path(path);
    if (!parsed) return parsed.error();
    if (parsed->chars_after_drive() > kMaxDirChars) return ERROR_PATH_NOT_FOUND;
    auto host = resolve_dir(*parsed, parsed->parts.size());
    if (!host) return host.error();
    find_drive(parsed->drive)->cwd = upper_parts(*parsed);
    return 0;
}

} // namespace

WORD DosMkDir(LPCSTR path) {
    return record_error(make_directory(path));
}

WORD DosRmDir(LPCSTR path) {
    return record_error(remove_directory(path));
}

WORD DosChDir(LPCSTR path) {
    return record_error(change_directory(path));
}

// Drive 0 means the current drive and 1 means A:. Components are joined with backslashes, with no
// drive letter and no leading backslash. For example, cwd {"WINDOWS","SYSTEM"} gives
// "WINDOWS\SYSTEM", and the root gives an empty string.
WORD DosGetCurDir(int drive, LPSTR buffer64) {
    int index = drive == 0 ? dos_state().current_drive : drive - 1;
    Drive* d = find_drive(index);
    if (!d) return record_error(ERROR_INVALID_DRIVE);
    std::string text;
    for (const auto& part : d->cwd) {
        if (!text.empty()) text += '\\';
        text += part;
    }
    // The drive is checked before the buffer, so an unknown drive reports invalid drive even when
    // the buffer is null.
    if (!buffer64) return record_error(ERROR_INVALID_FUNCTION);
    // The text is cut to 63 characters so that it and its terminator fit the 64-byte buffer.
    std::size_t n = std::min<std::size_t>(text.size(), 63);
    std::memcpy(buffer64, text.data(), n);
    buffer64[n] = 0;
    return 0;
}

int DosGetDrive() {
    return dos_state().current_drive;
}

// The index here is 0-based (0 = A:), unlike DosGetCurDir. The count is set to 26 even when the
// drive is invalid.
WORD DosSetDrive(int drive, int* drive_count) {
    if (drive_count) *drive_count = 26;
    if (!find_drive(drive)) return record_error(ERROR_INVALID_DRIVE);
    dos_state().current_drive = drive;
    return 0;
}
