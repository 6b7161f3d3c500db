// Rename, delete and the attributes of files and directories.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "dos/attributes.h"
#include "dos/faults.h"
#include "dos/names.h"
#include "dos/ops.h"
#include "dos/path.h"
#include "dos/state.h"
#include "win16/dos.h"

using namespace orv::dos;

namespace {

// Checks run in this order: both paths parse, same drive, neither is a root, source exists and is
// not refused, destination is absent, drive is writable. Only then is the host entry examined.
WORD rename_entry(LPCSTR from, LPCSTR to) {
    if (!from || !to) return ERROR_FILE_NOT_FOUND;
    auto src = parse_dos_path(from);
    if (!src) return src.error();
    auto dst = parse_dos_path(to);
    if (!dst) return dst.error();
    if (src->drive != dst->drive) return ERROR_NOT_SAME_DEVICE;
    if (src->is_root() || dst->is_root()) return ERROR_ACCESS_DENIED;
    auto old_loc = locate(*src);
    if (!old_loc) return old_loc.error();
    if (!old_loc->entry) return ERROR_FILE_NOT_FOUND;
    if (old_loc->refused) return ERROR_ACCESS_DENIED;
    auto new_loc = locate(*dst);
    if (!new_loc) return new_loc.error();
    // An existing destination is refused. RENAME_NOREPLACE below also refuses to overwrite one
    // that appears after this check.
    if (new_loc->entry) return ERROR_ACCESS_DENIED;
    if (!old_loc->drive->writable()) return ERROR_ACCESS_DENIED;

    std::string old_host = old_loc->host_path();
    std::string new_host = new_loc->host_path();
    struct stat st {};
    // lstat examines the link itself, so a symbolic link to a directory is moved as a file and is
    // cached as DT_LNK.
    if (lstat(old_host.c_str(), &st) != 0) return ERROR_FILE_NOT_FOUND;
    bool is_dir = S_ISDIR(st.st_mode);
    // Directories are renamed in place; only files move between directories.
    if (is_dir && old_loc->host_dir != new_loc->host_dir) return ERROR_ACCESS_DENIED;
    // The directory-length limit is checked on the new path only for directories.
    if (is_dir && dst->chars_after_drive() > kMaxDirChars) return ERROR_PATH_NOT_FOUND;
    // A file open through any handle, matched by device and inode, cannot be renamed.
    if (!is_dir && dos_state().files.is_open(st.st_dev, st.st_ino)) return ERROR_SHARING_VIOLATION;
    if (WORD e = take_refusal(FaultKind::RenameRefused, src->text())) return e;
    if (renameat2(AT_FDCWD, old_host.c_str(), AT_FDCWD, new_host.c_str(), RENAME_NOREPLACE) != 0)
        return errno_to_dos(errno, ERROR_ACCESS_DENIED);
    // The cache drops the old name and adds the new one. For a directory, data cached under the
    // old host path is invalidated, since its contents now live under the new path.
    auto& names = dos_state().names;
    names.removed(old_loc->host_dir, old_loc->host_name);
    names.added(new_loc->host_dir, new_loc->host_name,
                is_dir                ? DT_DIR
                : S_ISLNK(st.st_mode) ? DT_LNK
                                      : DT_REG);
    if (is_dir) names.invalidate(old_host);
    return 0;
}

WORD get_attributes(LPCSTR path, WORD* attrib) {
    if (!path || !attrib) return ERROR_INVALID_FUNCTION;
    auto parsed = parse_dos_path(path);
    if (!parsed) return parsed.error();
    // A root reports only the directory attribute, once its host directory resolves.
    if (parsed->is_root()) {
        auto host = resolve_dir(*parsed, 0);
        if (!host) return host.error();
        *attrib = _A_SUBDIR;
        return 0;
    }
    auto loc = locate(*parsed);
    if (!loc) return loc.error();
    // A refused entry reads as not found here, while set_attributes reports it as access denied.
    if (!loc->entry || loc->refused) return ERROR_FILE_NOT_FOUND;
    struct stat st {};
    if (!loc->target_stat(st)) return ERROR_FILE_NOT_FOUND;
    *attrib = read_attributes(*loc->drive, loc->host_path(), st, loc->host_name);
    return 0;
}

WORD set_attributes(LPCSTR path, WORD attrib) {
    if (!path) return ERROR_FILE_NOT_FOUND;
    auto parsed = parse_dos_path(path);
    if (!parsed) return parsed.error();
    if (parsed->is_root()) return ERROR_ACCESS_DENIED;
    auto loc = locate(*parsed);
    if (!loc) return loc.error();
    if (!loc->entry) return ERROR_FILE_NOT_FOUND;
    if (loc->refused) return ERROR_ACCESS_DENIED;
    struct stat st {};
    if (!loc->target_stat(st)) return ERROR_FILE_NOT_FOUND;
    // Values above a byte are refused only after the entry is found, so a missing file still gives
    // file not found.
    if (attrib > 0xFF) return ERROR_ACCESS_DENIED;
    WORD e = write_attributes(*loc->drive, loc->host_path(), st, loc->host_name, static_cast<BYTE>(attrib));
    // Open handles of the file set the archive bit again on their next write; the read-only bit
    // may have moved, so what a listing saw of the mode no longer holds.
    if (e == 0) dos_state().files.attributes_replaced(st.st_dev, st.st_ino);
    // The cached listing entry is forgotten even when the write failed.
    dos_state().names.forget_listing(loc->host_dir, loc->host_name);
    return e;
}

} // namespace

WORD DosRename(LPCSTR from, LPCSTR to) {
    return record_error(rename_entry(from, to));
}

// A null path gives file not found. Otherwise the parsed path goes to delete_file, and its result
// is recorded.
WORD DosDelete(LPCSTR path) {
    if (!path) return record_error(ERROR_FILE_NOT_FOUND);
    auto parsed = parse_dos_path(path);
    if (!parsed) return record_error(parsed.error());
    return record_error(delete_file(*parsed));
}

WORD DosGetFileAttr(LPCSTR path, WORD* attrib) {
    return record_error(get_attributes(path, attrib));
}

WORD DosSetFileAttr(LPCSTR path, WORD attrib) {
    return record_error(set_attributes(path, attrib));
}
