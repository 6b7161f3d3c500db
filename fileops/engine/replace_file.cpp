/*
 * Finds a free temporary name beside a destination and writes a finished temporary into that
 * destination in place, renaming the temporary to the destination's name when that write fails.
 */
#include "fileops/engine/replace_file.h"

#include <cstdio>

#include "fileops/engine/dos_handles.h"
#include "fileops/engine/item_path.h"

namespace orvantex {

std::string FreeTemporaryPath(const std::string& oem_directory) {
    for (int n = 0; n < 10000; ++n) {
        char name[16];
        // Names run from ~ORV0000.TMP to ~ORV9999.TMP; for example, n = 42 gives ~ORV0042.TMP.
        std::snprintf(name, sizeof name, "~ORV%04d.TMP", n);
        std::string path = JoinPath(oem_directory, name);
        WORD attrib = 0;
        WORD error = DosGetFileAttr(path.c_str(), &attrib);
        // Only "not found" marks a name as free; any other error ends the search with an empty
        // result.
        if (error == ERROR_FILE_NOT_FOUND) return path;
        if (error != 0) return {}; // the directory itself is unusable
    }
    return {};
}

namespace {

bool CopyWhole(DosFile& from, DosFile& to, std::byte* buffer, std::size_t buffer_size) {
    const UINT block = static_cast<UINT>(buffer_size);
    for (;;) {
        const UINT got = _lread(from.handle(), buffer, block);
        // _lread reports an error as 0xFFFF and the end of the file as 0; a short write, as on a
        // full disk, fails the copy.
        if (got == 0xFFFF) return false;
        if (got == 0) return true;
        if (_lwrite(to.handle(), buffer, got) != got) return false;
    }
}

} // namespace

PlaceOutcome PlaceOver(const std::string& temporary, const std::string& destination, std::byte* buffer,
                       std::size_t buffer_size, const std::optional<DosStamp>& stamp) {
    DosFile from;
    if (from.Open(temporary.c_str(), OF_READ | OF_SHARE_DENY_WRITE) != 0) return PlaceOutcome::Refused;
    DosFile to;
    // Creating over the existing file truncates it in place; a refusal leaves it untouched.
    if (to.Create(destination.c_str()) != 0) return PlaceOutcome::Refused;
    const bool copied = CopyWhole(from, to, buffer, buffer_size);
    // The date is set after the last write and before the close, and only when the copy is
    // complete.
    if (copied && stamp) DosSetFileTime(to.handle(), stamp->date, stamp->time);
    const bool closed = to.Close() == 0;
    from.Close();
    // After a failed pass the half-written destination is deleted and the temporary renamed in its
    // place; Stranded means that this rename failed as well.
    if (!copied || !closed) {
        DosDelete(destination.c_str());
        return DosRename(temporary.c_str(), destination.c_str()) == 0 ? PlaceOutcome::Placed
                                                                      : PlaceOutcome::Stranded;
    }
    return DosDelete(temporary.c_str()) == 0 ? PlaceOutcome::Placed : PlaceOutcome::TempLeft;
}

} // namespace orvantex
