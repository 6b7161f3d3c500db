#include "viewer/zip/zip_block_reader.h"

#include <algorithm>
#include <cstring>

#include "win16/dos.h"
#include "win16/windows.h"

namespace orvantex::zip {

std::uint32_t BlockReader::load(std::int64_t offset, std::uint32_t count) {
    count = std::min(count, kBlockSize);
    blockOffset_ = offset;
    next_ = 0;
    valid_ = 0;
    loaded_ = true;
    std::int64_t at = 0;
    if (offset < 0 || DosSeek64(file_, offset, 0, &at) != 0 || at != offset) return 0;
    const UINT got = _lread(file_, block_, count);
    // A failed read answers HFILE_ERROR as a UINT (0xFFFF), which must not pass for a count.
    if (got == static_cast<UINT>(HFILE_ERROR) || got > count) return 0;
    valid_ = got;
    return got;
}

void BlockReader::adopt(std::int64_t offset, std::uint32_t valid) {
    blockOffset_ = offset;
    valid_ = std::min(valid, kBlockSize);
    next_ = 0;
    loaded_ = true;
}

std::uint32_t BlockReader::read(void* destination, std::uint32_t n) {
    auto* out = static_cast<std::uint8_t*>(destination);
    std::uint32_t delivered = 0;
    while (delivered < n) {
        if (next_ >= valid_) {
            // A block that the file did not fill was its last one.
            if (valid_ < kBlockSize) break;
            if (load(blockOffset_ + kBlockSize, kBlockSize) == 0) break;
        }
        const std::uint32_t part = std::min(n - delivered, valid_ - next_);
        std::memcpy(out + delivered, block_ + next_, part);
        next_ += part;
        delivered += part;
    }
    return delivered;
}

bool BlockReader::seek(std::int64_t offset) {
    if (offset < 0) return false;
    const std::int64_t start = offset - offset % kBlockSize;
    if (!loaded_ || start != blockOffset_) {
        if (load(start, kBlockSize) == 0) return false;
    }
    // Within the current block only the position changes; past its end, reads deliver nothing.
    next_ = static_cast<std::uint32_t>(offset - start);
    return true;
}

} // namespace orvantex::zip
