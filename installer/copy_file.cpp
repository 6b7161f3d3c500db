#include "installer/copy_file.h"

#include "win16/windows.h"

namespace install {

CopyResult CopyOneFile(const char* source, const char* destination) {
    const HFILE in = _lopen(source, OF_READ);
    if (in == HFILE_ERROR) return CopyResult::NoSource;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kCopyBlockBytes);
    if (!block) {
        _lclose(in);
        return CopyResult::NoMemory;
    }
    const HFILE out = _lcreat(destination, 0);
    if (out == HFILE_ERROR) {
        _lclose(in);
        GlobalFree(block);
        return CopyResult::NoDestination;
    }
    char* buffer = static_cast<char*>(GlobalLock(block));
    CopyResult result = CopyResult::Copied;
    // _hread and _hwrite, not _lread and _lwrite: a full block of 65,535 bytes must not read as
    // the 16-bit error value.
    for (;;) {
        const long got = _hread(in, buffer, kCopyBlockBytes);
        if (got < 0) {
            result = CopyResult::NoSource;
            break;
        }
        if (got > 0 && _hwrite(out, buffer, got) != got) {
            result = CopyResult::ShortWrite;
            break;
        }
        if (got < static_cast<long>(kCopyBlockBytes)) break;
    }
    if (result == CopyResult::Copied) {
        WORD date = 0, time = 0;
        if (DosGetFileTime(in, &date, &time) == 0) DosSetFileTime(out, date, time);
    }
    _lclose(out);
    GlobalUnlock(block);
    GlobalFree(block);
    _lclose(in);
    if (result != CopyResult::Copied) {
        // No partial file stays behind to pass for an installed one.
        OFSTRUCT of;
        OpenFile(destination, &of, OF_DELETE);
    }
    return result;
}

} // namespace install
