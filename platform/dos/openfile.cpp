// The Windows-level open calls: OpenFile with its open-file record, _lopen and _lcreat. They
// take ANSI names and convert them to OEM, as the platform did.
#include <sys/stat.h>

#include <cstring>

#include "core/debug.h"
#include "dos/ops.h"
#include "dos/state.h"
#include "win16/dos.h"

using namespace orv::dos;

namespace {

constexpr UINT kModeBits = 0x0073; // access and share bits

bool bare_name(std::string_view oem) {
    return oem.find_first_of("\\/:") == std::string_view::npos;
}

void fill_path(OFSTRUCT& of, const DosPath& path) {
    std::string text = path.text();
    std::size_t n = std::min<std::size_t>(text.size(), OFS_MAXPATHNAME - 1);
    std::memcpy(of.szPathName, text.data(), n);
    of.szPathName[n] = 0;
    Drive* d = find_drive(path.drive);
    of.fFixedDisk = d && !d->removable() ? 1 : 0;
}

void store_stamp(OFSTRUCT& of, HFILE h) {
    WORD date = 0, time = 0;
    if (DosGetFileTime(h, &date, &time) != 0) return;
    of.reserved[0] = LOBYTE(date);
    of.reserved[1] = HIBYTE(date);
    of.reserved[2] = LOBYTE(time);
    of.reserved[3] = HIBYTE(time);
}

bool stamp_matches(const OFSTRUCT& of, HFILE h) {
    WORD date = 0, time = 0;
    if (DosGetFileTime(h, &date, &time) != 0) return false;
    return date == MAKEWORD(of.reserved[0], of.reserved[1]) &&
           time == MAKEWORD(of.reserved[2], of.reserved[3]);
}

HFILE fail(OFSTRUCT& of, WORD code) {
    of.nErrCode = code;
    record_error(code);
    return HFILE_ERROR;
}

// A name without drive or directory that is not in the current directory is looked for in the
// Windows directory and then in the system directory, as the platform searched.
Result<HFILE> open_searching(const std::string& oem, UINT mode, DosPath& path) {
    auto h = open_file(path, mode);
    if (h || h.error() != ERROR_FILE_NOT_FOUND || !bare_name(oem)) return h;
    for (const char* dir : {"C:\\WINDOWS\\", "C:\\WINDOWS\\SYSTEM\\"}) {
        auto other = parse_dos_path(dir + oem);
        if (!other) continue;
        auto found = open_file(*other, mode);
        if (found || found.error() != ERROR_FILE_NOT_FOUND) {
            if (found) path = *other;
            return found;
        }
    }
    return h;
}

HFILE open_file_record(LPCSTR name, OFSTRUCT& of, UINT style) {
    std::string oem;
    if (style & OF_REOPEN) {
        oem.assign(of.szPathName, strnlen(of.szPathName, sizeof of.szPathName));
    } else {
        if (!name) return fail(of, ERROR_FILE_NOT_FOUND);
        oem = ansi_to_oem_path(name);
    }
    of.cBytes = sizeof(OFSTRUCT);
    of.nErrCode = 0;
    if (style & OF_PROMPT)
        orv::core::fixme("OpenFile: OF_PROMPT shows no dialog; the open fails as without it");

    auto parsed = parse_dos_path(oem, (style & OF_PARSE) != 0);
    if (!parsed) return fail(of, parsed.error());
    DosPath path = *parsed;
    if (style & OF_PARSE) {
        fill_path(of, path);
        return 0;
    }
    if (style & OF_DELETE) {
        fill_path(of, path);
        WORD e = delete_file(path);
        return e ? fail(of, e) : 1;
    }
    UINT mode = style & kModeBits;
    Result<HFILE> h = (style & OF_CREATE) ? create_file(path, 0, mode) : open_searching(oem, mode, path);
    fill_path(of, path);
    if (!h) return fail(of, h.error());
    if ((style & OF_VERIFY) && (style & OF_REOPEN) && !stamp_matches(of, *h)) {
        close_file(*h);
        return fail(of, ERROR_FILE_NOT_FOUND);
    }
    store_stamp(of, *h);
    if (style & OF_EXIST) {
        // The record is filled and the file closed again; the handle number is returned as the
        // platform returned it, but it no longer names an open file.
        close_file(*h);
    }
    return *h;
}

} // namespace

HFILE OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT wStyle) {
    if (!lpReOpenBuff) {
        record_error(ERROR_INVALID_FUNCTION);
        return HFILE_ERROR;
    }
    return open_file_record(lpFileName, *lpReOpenBuff, wStyle);
}

HFILE _lopen(LPCSTR lpPathName, int iReadWrite) {
    if (!lpPathName) return record_error(ERROR_FILE_NOT_FOUND), HFILE_ERROR;
    auto parsed = parse_dos_path(ansi_to_oem_path(lpPathName));
    if (!parsed) return record_error(parsed.error()), HFILE_ERROR;
    auto h = open_file(*parsed, static_cast<UINT>(iReadWrite) & kModeBits);
    if (!h) return record_error(h.error()), HFILE_ERROR;
    return *h;
}

HFILE _lcreat(LPCSTR lpPathName, int iAttribute) {
    if (!lpPathName) return record_error(ERROR_PATH_NOT_FOUND), HFILE_ERROR;
    auto parsed = parse_dos_path(ansi_to_oem_path(lpPathName));
    if (!parsed) return record_error(parsed.error()), HFILE_ERROR;
    auto h = create_file(*parsed, static_cast<UINT>(iAttribute) & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM),
                         OF_READWRITE);
    if (!h) return record_error(h.error()), HFILE_ERROR;
    return *h;
}
