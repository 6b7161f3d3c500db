// The calls on file handles: read, write, seek, close, the file's date and time, and the
// DOS-level open and create by OEM name.
#include <sys/stat.h>

#include <climits>

#include "dos/ops.h"
#include "dos/state.h"
#include "win16/dos.h"

using namespace orv::dos;

namespace {

// HFILE_ERROR as a UINT, so _lread and _lwrite can return it in their unsigned count.
constexpr UINT kUintError = static_cast<UINT>(HFILE_ERROR);

} // namespace

WORD DosOpen(LPCSTR path, UINT mode, HFILE* handle) {
    if (!path || !handle) return record_error(ERROR_INVALID_FUNCTION);
    *handle = HFILE_ERROR;
    // The handle was set to HFILE_ERROR first, so every failure below leaves the caller holding
    // the error value, not an old handle.
    auto parsed = parse_dos_path(path);
    if (!parsed) return record_error(parsed.error());
    auto h = open_file(*parsed, mode);
    if (!h) return record_error(h.error());
    *handle = *h;
    return 0;
}

WORD DosCreate(LPCSTR path, UINT attrib, HFILE* handle) {
    if (!path || !handle) return record_error(ERROR_INVALID_FUNCTION);
    *handle = HFILE_ERROR;
    auto parsed = parse_dos_path(path);
    if (!parsed) return record_error(parsed.error());
    // Only the read-only, hidden, system and archive bits of attrib are passed on; the new file is
    // always opened for reading and writing.
    auto h = create_file(*parsed, attrib & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH), OF_READWRITE);
    if (!h) return record_error(h.error());
    *handle = *h;
    return 0;
}

WORD DosClose(HFILE handle) {
    // close_file yields a DOS error code, 0 on success, which goes through record_error and is
    // returned.
    return record_error(close_file(handle));
}

WORD DosSeek64(HFILE handle, std::int64_t offset, int origin, std::int64_t* new_position) {
    auto pos = seek_file(handle, offset, origin);
    if (!pos) return record_error(pos.error());
    // new_position may be null when the caller wants only the move.
    if (new_position) *new_position = *pos;
    return 0;
}

WORD DosFileSize64(HFILE handle, std::uint64_t* size) {
    OpenFileState* f = dos_state().files.get(handle);
    if (!f) return record_error(ERROR_INVALID_HANDLE);
    struct stat st {};
    // A failing fstat on a known handle is reported as an invalid handle as well.
    if (fstat(f->fd.get(), &st) != 0) return record_error(ERROR_INVALID_HANDLE);
    if (size) *size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

WORD DosGetFileSizeTime64(HFILE handle, std::uint64_t* size, WORD* date, WORD* time) {
    OpenFileState* f = dos_state().files.get(handle);
    if (!f) return record_error(ERROR_INVALID_HANDLE);
    struct stat st {};
    if (fstat(f->fd.get(), &st) != 0) return record_error(ERROR_INVALID_HANDLE);
    if (size) *size = static_cast<std::uint64_t>(st.st_size);
    // A stamp pinned by DosSetFileTime wins over the host's modification time, so the caller reads
    // back exactly the DOS date and time it set.
    const DosStamp stamp = f->pinned_stamp ? *f->pinned_stamp : stamp_from_host(st.st_mtim);
    if (date) *date = stamp.date;
    if (time) *time = stamp.time;
    return 0;
}

WORD DosGetFileTime(HFILE handle, WORD* date, WORD* time) {
    OpenFileState* f = dos_state().files.get(handle);
    if (!f) return record_error(ERROR_INVALID_HANDLE);
    DosStamp stamp;
    // With a pinned stamp no fstat is made, so this path cannot fail once the handle is known.
    if (f->pinned_stamp) {
        stamp = *f->pinned_stamp;
    } else {
        struct stat st {};
        if (fstat(f->fd.get(), &st) != 0) return record_error(ERROR_INVALID_HANDLE);
        stamp = stamp_from_host(st.st_mtim);
    }
    if (date) *date = stamp.date;
    if (time) *time = stamp.time;
    return 0;
}

WORD DosSetFileTime(HFILE handle, WORD date, WORD time) {
    OpenFileState* f = dos_state().files.get(handle);
    if (!f) return record_error(ERROR_INVALID_HANDLE);
    Drive* drive = find_drive(f->drive);
    // A handle whose drive is not found is not refused here; futimens then decides.
    if (drive && !drive->writable()) return record_error(ERROR_ACCESS_DENIED);
    DosStamp stamp{date, time};
    // UTIME_OMIT leaves the access time as it is; only the modification time is set.
    timespec times[2] = {{0, UTIME_OMIT}, host_from_stamp(stamp)};
    if (futimens(f->fd.get(), times) != 0) return record_error(ERROR_ACCESS_DENIED);
    // The stamp is pinned only after the host accepted it, and written_since_pin starts again at
    // false.
    f->pinned_stamp = stamp;
    f->written_since_pin = false;
    return 0;
}

WORD DosGetExtendedError() {
    return dos_state().last_error;
}

UINT _lread(HFILE hFile, void* lpBuffer, UINT uBytes) {
    auto n = read_file(hFile, lpBuffer, uBytes);
    // The comma expression records the error and then returns kUintError.
    if (!n) return record_error(n.error()), kUintError;
    return static_cast<UINT>(*n);
}

UINT _lwrite(HFILE hFile, const void* lpBuffer, UINT uBytes) {
    auto n = write_file(hFile, lpBuffer, uBytes);
    if (!n) return record_error(n.error()), kUintError;
    return static_cast<UINT>(*n);
}

long _hread(HFILE hFile, void* lpBuffer, long lBytes) {
    // A negative count is refused before it is widened to the unsigned 64-bit count read_file
    // takes.
    if (lBytes < 0) return record_error(ERROR_INVALID_FUNCTION), HFILE_ERROR;
    auto n = read_file(hFile, lpBuffer, static_cast<std::uint64_t>(lBytes));
    if (!n) return record_error(n.error()), HFILE_ERROR;
    return static_cast<long>(*n);
}

long _hwrite(HFILE hFile, const void* lpBuffer, long lBytes) {
    if (lBytes < 0) return record_error(ERROR_INVALID_FUNCTION), HFILE_ERROR;
    auto n = write_file(hFile, lpBuffer, static_cast<std::uint64_t>(lBytes));
    if (!n) return record_error(n.error()), HFILE_ERROR;
    return static_cast<long>(*n);
}

LONG _llseek(HFILE hFile, LONG lOffset, int iOrigin) {
    // From the start DOS took the offset as an unsigned 32-bit value; from the current position
    // or the end as a signed one.
    std::int64_t offset = iOrigin == 0 ? static_cast<std::int64_t>(static_cast<DWORD>(lOffset)) : lOffset;
    // The target is computed without moving, so a refusal below leaves the position unchanged;
    // origin 0 with lOffset -1 becomes 4294967295 and is refused.
    auto target = seek_target(hFile, offset, iOrigin);
    if (!target) return record_error(target.error()), HFILE_ERROR;
    // Beyond what a 32-bit caller can see (0xFFFFFFFF would read as HFILE_ERROR): refuse, and
    // the file stays where it was.
    if (*target >= static_cast<std::int64_t>(UINT32_MAX)) return record_error(ERROR_SEEK), HFILE_ERROR;
    auto pos = seek_file(hFile, *target, 0);
    if (!pos) return record_error(pos.error()), HFILE_ERROR;
    // Positions from 2^31 up come back through DWORD as negative LONG values with the same 32
    // bits.
    return static_cast<LONG>(static_cast<DWORD>(*pos));
}

HFILE _lclose(HFILE hFile) {
    WORD e = close_file(hFile);
    // Success returns 0; failure records the code and returns HFILE_ERROR.
    return e ? (record_error(e), HFILE_ERROR) : 0;
}
