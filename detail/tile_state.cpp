#include "detail/tile_state.h"

#include "win16/windows.h"

namespace orvantex {

TileState& tileState() {
    static TileState state;
    return state;
}

bool IsTileBitmap(HBITMAP bitmap) {
    BITMAP info;
    return bitmap && GetObject(bitmap, sizeof info, &info) == static_cast<int>(sizeof info) &&
           info.bmWidth == 64 && info.bmHeight == 256;
}

bool IsNoIconTable(HGLOBAL block) {
    return block && GlobalSize(block) == kNoIconTableBytes;
}

void ResetTileState() {
    TileState& s = tileState();
    // Handles kept across a reset of the layer may name someone else's objects by now.
    if (IsTileBitmap(s.tileBitmap)) DeleteObject(s.tileBitmap);
    if (IsNoIconTable(s.noIconTable)) GlobalFree(s.noIconTable);
    s = TileState{};
}

} // namespace orvantex
