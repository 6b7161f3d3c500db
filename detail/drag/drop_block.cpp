/*
 * Builds the memory block that WM_DROPFILES carries. It allocates the eight-byte header plus one
 * closing zero and writes the header words low byte first. It then grows the block once per path,
 * writing each path over the previous closing zero. For one path "A.TXT" the block grows from 9
 * bytes to 15: the name sits at 8..12, with zeros at 13 and 14.
 */
#include "detail/drag/drop_block.h"

#include <algorithm>
#include <cstring>

#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr WORD kFirstPathOffset = 8;
constexpr UINT kDropFlags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT;

// Stores low byte first whatever the host's byte order: 0x1234 becomes the bytes 34 12.
void PutWord(BYTE* at, WORD value) {
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>(value >> 8);
}

// Clamps to the INT16 range and keeps the two's-complement bits: -5 gives 0xFFFB, and 40000 gives
// 0x7FFF.
WORD Coordinate(LONG value) {
    return static_cast<WORD>(static_cast<INT16>(std::clamp<LONG>(value, -32768, 32767)));
}

} // namespace

HGLOBAL MakeDropBlock(POINT clientPoint, bool outsideClient, const std::vector<std::string>& paths) {
    // The header and the zero that ends the list.
    DWORD size = kFirstPathOffset + 1;
    HGLOBAL block = GlobalAlloc(kDropFlags, size);
    if (!block) return 0;
    BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
    PutWord(bytes, kFirstPathOffset);
    PutWord(bytes + 2, Coordinate(clientPoint.x));
    PutWord(bytes + 4, Coordinate(clientPoint.y));
    PutWord(bytes + 6, outsideClient ? 1 : 0);
    GlobalUnlock(block);
    for (const std::string& path : paths) {
        const DWORD at = size - 1; // over the old closing zero
        const DWORD grown = size + static_cast<DWORD>(path.size()) + 1;
        HGLOBAL moved = GlobalReAlloc(block, grown, kDropFlags);
        if (!moved) {
            GlobalFree(block);
            return 0;
        }
        block = moved;
        bytes = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(bytes + at, path.data(), path.size());
        bytes[at + path.size()] = 0;
        bytes[grown - 1] = 0;
        GlobalUnlock(block);
        size = grown;
    }
    return block;
}

} // namespace orvantex
