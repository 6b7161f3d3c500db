/*
 * Implements DosFileSource, the file-backed ByteSource. The constructor opens the file through the
 * DOS layer and records either its 64-bit size or the open error. Every read checks that size,
 * seeks to the offset on the shared handle and then reads.
 */
#include "shell/byte_source.h"

#include <algorithm>

#include "win16/dos.h"

namespace orv::shell {

DosFileSource::DosFileSource(const std::string& ansi_path) {
    OFSTRUCT of;
    file_ = OpenFile(ansi_path.c_str(), &of, OF_READ | OF_SHARE_DENY_NONE);
    if (file_ == HFILE_ERROR) {
        error_ = of.nErrCode ? of.nErrCode : ERROR_FILE_NOT_FOUND;
        return;
    }
    std::uint64_t size = 0;
    // When the size cannot be read, the source counts as empty, so every read of one byte or more
    // fails.
    if (DosFileSize64(file_, &size) != 0) size = 0;
    size_ = size;
}

DosFileSource::~DosFileSource() {
    if (file_ != HFILE_ERROR) _lclose(file_);
}

bool DosFileSource::read(std::uint64_t offset, void* out, std::size_t n) const {
    if (file_ == HFILE_ERROR || offset > size_ || n > size_ - offset) return false;
    std::int64_t at = 0;
    if (DosSeek64(file_, static_cast<std::int64_t>(offset), 0, &at) != 0 ||
        at != static_cast<std::int64_t>(offset))
        return false;
    auto* dest = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < n) {
        // Reads in chunks of at most 1 MiB so each count fits a long. A short read loops for the
        // rest, and a read of zero or an error fails the whole call.
        long step = static_cast<long>(std::min<std::size_t>(n - done, 1u << 20));
        long got = _hread(file_, dest + done, step);
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace orv::shell
