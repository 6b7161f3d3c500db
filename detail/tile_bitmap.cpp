// Loading the tile bitmap and drawing one tile with a transparent colour.
#include "detail/gdi_scope.h"
#include "detail/tile_state.h"
#include "detail/tiles.h"
#include "frame/frame_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

using tiles_detail::MemoryDC;
using tiles_detail::OwnedBitmap;

HBITMAP LoadTileBitmap() {
    TileState& s = tileState();
    if (!IsTileBitmap(s.tileBitmap))
        s.tileBitmap = LoadBitmap(frameState().appInstance, MAKEINTRESOURCE(BMP_TILES));
    return s.tileBitmap;
}

HBITMAP TileBitmap() {
    return tileState().tileBitmap;
}

// The tile is first copied into a scratch bitmap in the target's own format, so that the mask
// compares true colours and the shared bitmap is only ever read. A monochrome mask marks the
// transparent pixels; the target keeps its pixels under the mask, the copy loses them, and the
// two are combined on the target.
void DrawTile(HDC dc, int tileX, int tileY, int x, int y, COLORREF transparent) {
    HBITMAP tiles = TileBitmap();
    if (!tiles || !dc) return;
    MemoryDC tileDC(dc, tiles);
    OwnedBitmap copyBitmap(CreateCompatibleBitmap(dc, kTileSize, kTileSize));
    MemoryDC copyDC(dc, copyBitmap.get());
    OwnedBitmap maskBitmap(CreateBitmap(kTileSize, kTileSize, 1, 1, nullptr));
    MemoryDC maskDC(dc, maskBitmap.get());
    if (!tileDC.ok() || !copyDC.ok() || !maskDC.ok()) return;

    BitBlt(copyDC.get(), 0, 0, kTileSize, kTileSize, tileDC.get(), tileX, tileY, SRCCOPY);

    // Colour to monochrome: 1 where the pixel has the source DC's background colour.
    SetBkColor(copyDC.get(), transparent);
    BitBlt(maskDC.get(), 0, 0, kTileSize, kTileSize, copyDC.get(), 0, 0, SRCCOPY);

    // Monochrome to colour: 1 bits take the destination's background colour, 0 bits its text
    // colour. Black for the mask's ones clears the copy's transparent pixels.
    SetBkColor(copyDC.get(), RGB(0, 0, 0));
    SetTextColor(copyDC.get(), RGB(255, 255, 255));
    BitBlt(copyDC.get(), 0, 0, kTileSize, kTileSize, maskDC.get(), 0, 0, SRCAND);

    COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    BitBlt(dc, x, y, kTileSize, kTileSize, maskDC.get(), 0, 0, SRCAND);
    BitBlt(dc, x, y, kTileSize, kTileSize, copyDC.get(), 0, 0, SRCPAINT);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
}

} // namespace orvantex
