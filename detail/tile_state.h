// The program-wide state of the picture tiles and the program icon cache, in one place so that a
// test can look at it and start afresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "win16/types.h"

namespace orvantex {

inline constexpr int kIconSlotCount = 48;
inline constexpr int kIconHashSize = 4096;
// The no-icon table: one text of up to 12 characters and its zero per hash value.
inline constexpr int kNoIconTextSize = 13;
inline constexpr DWORD kNoIconTableBytes = kIconHashSize * kNoIconTextSize; // 53,248

struct IconSlot {
    // The file-name part of the program's path; empty while the slot is empty.
    std::string name;
    // 0 for an empty slot; grows by one for every hit and by five when the slot is reused.
    INT16 useCount = 0;
    // Top left corner of the slot's tile in the tile bitmap.
    POINT tile{};
};

struct TileState {
    HBITMAP tileBitmap = 0;

    std::array<IconSlot, kIconSlotCount> slots{};
    // -1: nothing known; 0: the no-icon table's text at this index has no icon; n > 0: slot n - 1
    // was filled for a text of this hash.
    std::array<INT16, kIconHashSize> hashEntries{};
    // The no-icon table, a zero-filled global block made by the first InitIconCache and kept for
    // the run; 0 when it could not be allocated (no program icons are shown then).
    HGLOBAL noIconTable = 0;
    // Texts of more than 12 characters (full program paths) do not fit their 13-byte entry; the
    // entry then holds a mark and the whole text waits here under the same index.
    std::unordered_map<int, std::string> longNoIconTexts;
    // The settings' "Display Mini Program Icons" flag as the main window keeps it; while no flag
    // is known the cache works as with mini icons on, the settings' default.
    const INT16* miniIconsFlag = nullptr;
};

TileState& tileState();

// Whether a kept handle still names the tile bitmap (64 x 256) or the no-icon table (its exact
// size): a reset of the layer's drawing or memory module hands the same numbers out again.
bool IsTileBitmap(HBITMAP bitmap);
bool IsNoIconTable(HGLOBAL block);

// Deletes the tile bitmap, frees the no-icon table and forgets everything, as at program start.
// Call it before the layer's own resets, which invalidate every handle.
void ResetTileState();

} // namespace orvantex
