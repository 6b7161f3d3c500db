// The ZIP listing reads an archive through one 2,048-byte block: forward reads that refill the
// block from the file, and seeks that reload it only when they leave it. The block has three
// spare bytes after it, where the backward search for the end record carries the start of the
// block it has just scanned, so that a signature across two blocks still matches.
#pragma once

#include <cstdint>

#include "win16/types.h"

namespace orvantex::zip {

inline constexpr std::uint32_t kBlockSize = 2048;
inline constexpr std::uint32_t kBlockCarry = 3;

class BlockReader {
  public:
    // `block` holds kBlockSize + kBlockCarry bytes and outlives the reader.
    BlockReader(HFILE file, std::uint8_t* block) : file_(file), block_(block) {}

    // Loads up to `count` bytes (at most kBlockSize) of the file at `offset` into the block and
    // makes it the current one, positioned at its start. Returns the bytes that arrived.
    std::uint32_t load(std::int64_t offset, std::uint32_t count);
    // Makes the block current at `offset` without reading (its bytes are kept as they are).
    void adopt(std::int64_t offset, std::uint32_t valid);
    // Positions the next read at `index` of the current block.
    void setNext(std::uint32_t index) { next_ = index; }

    // Copies up to `n` bytes at the reader's position into `destination`, refilling the block
    // with the next 2,048 bytes of the file when it runs out. Fewer than `n` at the file's end
    // or when a read fails.
    std::uint32_t read(void* destination, std::uint32_t n);
    // Positions the reader at file offset `offset`; the block is reloaded only when the offset
    // lies in another block. False for a negative offset or a block that cannot be read.
    bool seek(std::int64_t offset);
    // Moves the position `count` bytes on.
    bool skip(std::uint32_t count) { return seek(position() + count); }

    std::int64_t position() const { return blockOffset_ + next_; }
    std::int64_t blockOffset() const { return blockOffset_; }
    std::uint8_t* block() const { return block_; }

  private:
    HFILE file_;
    std::uint8_t* block_;
    std::int64_t blockOffset_ = 0;
    std::uint32_t valid_ = 0; // bytes of the block that came from the file
    std::uint32_t next_ = 0;  // index of the next byte to deliver
    bool loaded_ = false;
};

} // namespace orvantex::zip
