#include "detail/tile_state.h"

#include "win16/windows.h"

TileState& tileState() {
    static TileState state;
    return state;
}

void ResetTileState() {
    TileState& s = tileState();
    if (s.tileBitmap) DeleteObject(s.tileBitmap);
    if (s.noIconTable) GlobalFree(s.noIconTable);
    s = TileState{};
}
