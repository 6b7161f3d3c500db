// Opening, creating, reading, writing, seeking, closing and deleting files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "core/codepage.h"
#include "dos/attributes.h"
#include "dos/faults.h"
#include "dos/names.h"
#include "dos/ops.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace orv::dos {

WORD errno_to_dos(int err, WORD fallback) {
    switch (err) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
        case ELOOP: return ERROR_ACCESS_DENIED;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case ENOSPC: return ERROR_HANDLE_DISK_FULL;
        case EXDEV: return ERROR_NOT_SAME_DEVICE;
        case EBUSY: return ERROR_SHARING_VIOLATION;
        default: return fallback;
    }
}

std::string ansi_to_oem_path(const char* ansi) {
    std::string out;
    if (!ansi) return out;
    for (const char* p = ansi; *p; ++p)
        out += static_cast<char>(core::ansi_char_to_oem(static_cast<std::uint8_t>(*p)));
    return out;
}

namespace {

bool valid_mode(UINT mode) {
    UINT access = mode & 0x0F;
    UINT share = mode & 0xF0;
    return access <= OF_READWRITE && share <= OF_SHARE_DENY_NONE;
}

int host_flags(int access) {
    switch (access) {
        case OF_WRITE: return O_WRONLY;
        case OF_READWRITE: return O_RDWR;
        default: return O_RDONLY;
    }
}

// `st` is the fstat of the open descriptor.
Result<HFILE> register_file(UniqueFd fd, const struct stat& st, const DosPath& path, const Located& loc,
                            const ShareUse& use, bool archive_marked) {
    auto file = std::make_unique<OpenFileState>();
    file->fd = std::move(fd);
    file->dev = st.st_dev;
    file->ino = st.st_ino;
    file->use = use;
    file->drive = path.drive;
    file->dos_path = path.text();
    file->host_path = loc.host_path();
    file->archive_marked = archive_marked;
    HFILE h = dos_state().files.add(std::move(file));
    if (h == HFILE_ERROR) return DosError{ERROR_TOO_MANY_OPEN_FILES};
    return h;
}

// The refusals that tests inject, in the order a real open meets them.
WORD injected_open_failure(const std::string& dos_path) {
    if (WORD e = take_refusal(FaultKind::OpenRefused, dos_path)) return e;
    return take_refusal(FaultKind::SharingViolation, dos_path);
}

} // namespace

Result<HFILE> open_file(const DosPath& path, UINT mode) {
    if (!valid_mode(mode)) return DosError{ERROR_INVALID_ACCESS};
    if (path.is_root()) return DosError{ERROR_ACCESS_DENIED};
    if (has_wildcards(path.leaf())) return DosError{ERROR_FILE_NOT_FOUND};
    // An open for reading checks the file through its own descriptor below, so the name needs no
    // call of its own when the directory's index is fresh; a write open looks first (see below).
    auto loc = locate(path, (mode & 0x0F) == OF_READ ? Lookup::Indexed : Lookup::Exact);
    if (!loc) return DosError{loc.error()};
    if (!loc->entry) return DosError{ERROR_FILE_NOT_FOUND};
    if (loc->refused) return DosError{ERROR_ACCESS_DENIED};
    if (WORD e = injected_open_failure(path.text())) return DosError{e};

    ShareUse use{static_cast<int>(mode & 0x0F), static_cast<int>(mode & 0xF0), false};
    auto refusal = [&](const struct stat& st) -> WORD {
        if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
        use.read_only_file = host_read_only(st);
        if (use.access != OF_READ && (use.read_only_file || !loc->drive->writable()))
            return ERROR_ACCESS_DENIED;
        if (!dos_state().files.may_share(st.st_dev, st.st_ino, use)) return ERROR_SHARING_VIOLATION;
        return 0;
    };
    // When the lookup's lstat shows the file itself, a refusal needs no open: nobody sees a write
    // open of a file that is not to be written.
    if (loc->leaf_lstat && !S_ISLNK(loc->leaf_lstat->st_mode)) {
        if (WORD e = refusal(*loc->leaf_lstat)) return DosError{e};
    }
    // Then the file is checked again through its own descriptor, one fstat of the very file that
    // is open, instead of a stat before opening and an fstat after.
    UniqueFd fd(::open(loc->host_path().c_str(), host_flags(use.access) | O_CLOEXEC));
    if (!fd) return DosError{errno_to_dos(errno, ERROR_ACCESS_DENIED)};
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) return DosError{ERROR_ACCESS_DENIED};
    if (WORD e = refusal(st)) return DosError{e};
    return register_file(std::move(fd), st, path, *loc, use, false);
}

Result<HFILE> create_file(const DosPath& path, UINT attrib, UINT mode) {
    if (!valid_mode(mode)) return DosError{ERROR_INVALID_ACCESS};
    if (path.is_root() || has_wildcards(path.leaf())) return DosError{ERROR_PATH_NOT_FOUND};
    auto loc = locate(path, Lookup::Indexed);
    if (!loc) return DosError{loc.error()};
    if (loc->refused || !loc->drive->writable()) return DosError{ERROR_ACCESS_DENIED};
    if (WORD e = injected_open_failure(path.text())) return DosError{e};

    UniqueFd fd;
    // A name the fresh index does not know is made with O_EXCL, with no look at it first: should
    // a file of that name have come meanwhile, the create learns it and takes the careful way.
    if (!loc->entry && loc->from_index) {
        fd = UniqueFd(::open(loc->host_path().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd && errno != EEXIST) return DosError{errno_to_dos(errno, ERROR_ACCESS_DENIED)};
        if (!fd) {
            loc = locate(path);
            if (!loc) return DosError{loc.error()};
            if (loc->refused) return DosError{ERROR_ACCESS_DENIED};
        }
    }

    std::string host = loc->host_path();
    // Creating an existing file truncates it: it must be writable and not in use against that.
    ShareUse use{static_cast<int>(mode & 0x0F), static_cast<int>(mode & 0xF0), false};
    ShareUse truncate_use{OF_READWRITE, use.share, false};
    struct stat st {};
    if (!fd) {
        if (loc->entry && loc->target_stat(st)) {
            if (S_ISDIR(st.st_mode)) return DosError{ERROR_ACCESS_DENIED};
            if (host_read_only(st)) return DosError{ERROR_ACCESS_DENIED};
            if (!dos_state().files.may_share(st.st_dev, st.st_ino, truncate_use))
                return DosError{ERROR_SHARING_VIOLATION};
        }
        fd = UniqueFd(::open(host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (!fd) return DosError{errno_to_dos(errno, ERROR_ACCESS_DENIED)};
    }
    if (!loc->entry)
        dos_state().names.added(loc->host_dir, loc->host_name, DT_REG);
    else
        dos_state().names.forget_listing(loc->host_dir, loc->host_name);
    // A new plain file shows the archive bit without a stored attribute; anything else is stored
    // (also to replace what a truncated file had).
    if (loc->entry || (attrib & (_A_HIDDEN | _A_SYSTEM)))
        store_new_file_attributes(*loc->drive, host, static_cast<BYTE>(attrib));
    if (fstat(fd.get(), &st) != 0) return DosError{ERROR_ACCESS_DENIED};
    if (attrib & _A_RDONLY) fchmod(fd.get(), st.st_mode & 07555);
    // A created file shows the archive bit (stored above, or by default), so its first write
    // need not read the attribute to set it.
    return register_file(std::move(fd), st, path, *loc, use, true);
}

WORD close_file(HFILE h) {
    auto file = dos_state().files.take(h);
    if (!file) return ERROR_INVALID_HANDLE;
    // A time set by handle is applied again only when a write has moved it since.
    if (file->pinned_stamp && file->written_since_pin) {
        timespec times[2] = {{0, UTIME_OMIT}, host_from_stamp(*file->pinned_stamp)};
        futimens(file->fd.get(), times);
    }
    return file->fd.close() ? 0 : ERROR_WRITE_FAULT;
}

Result<std::uint64_t> read_file(HFILE h, void* buffer, std::uint64_t count) {
    OpenFileState* f = dos_state().files.get(h);
    if (!f) return DosError{ERROR_INVALID_HANDLE};
    if (f->use.access == OF_WRITE) return DosError{ERROR_ACCESS_DENIED};
    if (count > 0 && !buffer) return DosError{ERROR_INVALID_FUNCTION};
    std::uint64_t allowed = allowed_read(f->dos_path, f->bytes_read, count);
    auto* out = static_cast<char*>(buffer);
    std::uint64_t done = 0;
    while (done < allowed) {
        ssize_t n = ::read(f->fd.get(), out + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return DosError{ERROR_READ_FAULT};
        if (n == 0) break;
        done += static_cast<std::uint64_t>(n);
    }
    f->bytes_read += done;
    return done;
}

Result<std::uint64_t> write_file(HFILE h, const void* buffer, std::uint64_t count) {
    OpenFileState* f = dos_state().files.get(h);
    if (!f) return DosError{ERROR_INVALID_HANDLE};
    if (f->use.access == OF_READ) return DosError{ERROR_ACCESS_DENIED};
    if (count > 0 && !buffer) return DosError{ERROR_INVALID_FUNCTION};
    Drive* drive = find_drive(f->drive);
    auto mark_written = [&] {
        if (!f->archive_marked && drive) mark_archive(*drive, f->host_path);
        f->archive_marked = true;
        dos_state().files.time_moved(f->dev, f->ino);
    };
    if (count == 0) {
        off_t pos = lseek(f->fd.get(), 0, SEEK_CUR);
        if (pos < 0 || ftruncate(f->fd.get(), pos) != 0)
            return DosError{errno_to_dos(errno, ERROR_WRITE_FAULT)};
        mark_written();
        return std::uint64_t{0};
    }
    std::uint64_t allowed = (drive && drive->options.full) ? 0 : allowed_write(f->dos_path, count);
    const auto* in = static_cast<const char*>(buffer);
    std::uint64_t done = 0;
    while (done < allowed) {
        ssize_t n = ::write(f->fd.get(), in + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == ENOSPC) break; // a full disk: fewer bytes, as DOS reported it
        if (n < 0) return DosError{ERROR_WRITE_FAULT};
        done += static_cast<std::uint64_t>(n);
    }
    if (done > 0) mark_written();
    return done;
}

Result<std::int64_t> seek_target(HFILE h, std::int64_t offset, int origin) {
    OpenFileState* f = dos_state().files.get(h);
    if (!f) return DosError{ERROR_INVALID_HANDLE};
    std::int64_t base = 0; // from the start: no need to ask the host where the file stands
    if (origin == 1) {
        base = lseek(f->fd.get(), 0, SEEK_CUR);
    } else if (origin == 2) {
        struct stat st {};
        if (fstat(f->fd.get(), &st) != 0) return DosError{ERROR_INVALID_HANDLE};
        base = st.st_size;
    } else if (origin != 0) {
        return DosError{ERROR_INVALID_FUNCTION};
    }
    if (base < 0) return DosError{ERROR_INVALID_HANDLE};
    std::int64_t target = base + offset;
    if (target < 0) return DosError{ERROR_NEGATIVE_SEEK};
    return target;
}

Result<std::int64_t> seek_file(HFILE h, std::int64_t offset, int origin) {
    auto target = seek_target(h, offset, origin);
    if (!target) return target;
    OpenFileState* f = dos_state().files.get(h);
    if (lseek(f->fd.get(), static_cast<off_t>(*target), SEEK_SET) < 0)
        return DosError{errno_to_dos(errno, ERROR_INVALID_FUNCTION)};
    return target;
}

// What a directory search saw of the entry, when it saw it lately and the entry is no link.
std::optional<struct stat> recently_listed(const Located& loc) {
    if (!loc.from_index || !loc.entry || loc.entry->type == DT_LNK || !loc.entry->memos) return std::nullopt;
    const ListingMemo& m = loc.entry->memos->listed;
    if (!m.valid || std::chrono::steady_clock::now() - m.seen > kListingLifetime) return std::nullopt;
    struct stat st {};
    st.st_mode = m.mode;
    st.st_dev = m.dev;
    st.st_ino = m.ino;
    return st;
}

WORD delete_file(const DosPath& path) {
    if (path.is_root() || has_wildcards(path.leaf())) return ERROR_PATH_NOT_FOUND;
    auto loc = locate(path, Lookup::Indexed);
    if (!loc) return loc.error();
    if (!loc->entry) return ERROR_FILE_NOT_FOUND;
    if (loc->refused || !loc->drive->writable()) return ERROR_ACCESS_DENIED;
    std::string host = loc->host_path();
    // A file listed a moment ago (a tree delete lists each folder first) is judged by what the
    // listing saw: its kind, its write bit and its inode for the open-file check.
    std::optional<struct stat> seen = recently_listed(*loc);
    if (struct stat st{}; !seen && loc->target_stat(st)) seen = st;
    if (seen) {
        if (S_ISDIR(seen->st_mode)) return ERROR_ACCESS_DENIED;
        if (host_read_only(*seen)) return ERROR_ACCESS_DENIED;
        if (dos_state().files.is_open(seen->st_dev, seen->st_ino)) return ERROR_SHARING_VIOLATION;
    } else if (struct stat st{}; lstat(host.c_str(), &st) != 0) {
        // A link that leads nowhere (on a drive that allows outside links) can still be removed.
        return ERROR_FILE_NOT_FOUND;
    }
    if (WORD e = take_refusal(FaultKind::DeleteRefused, path.text())) return e;
    if (unlink(host.c_str()) != 0) return errno_to_dos(errno, ERROR_ACCESS_DENIED);
    dos_state().names.removed(loc->host_dir, loc->host_name);
    return 0;
}

} // namespace orv::dos
