// The list pictures: one 64 x 256 bitmap of 16 x 16 tiles (bitmap 20), named by the pixel
// position of a tile's top left corner. The fixed pictures fill the top four rows of tiles; the
// rows below hold the program icons that the icon cache draws there while the program runs.
#pragma once

#include "win16/types.h"

namespace orvantex {

inline constexpr int kTileSize = 16;

inline constexpr POINT kTilePage{0, 0};             // a document with an association
inline constexpr POINT kTileCdRom{16, 0};           // a CD-ROM drive
inline constexpr POINT kTileFloppy{32, 0};          // a removable drive
inline constexpr POINT kTileHardDisk{48, 0};        // a fixed drive, and any other kind
inline constexpr POINT kTileNoSign{0, 16};          // a file that is neither program nor document
inline constexpr POINT kTileNetwork{16, 16};        // a remote drive
inline constexpr POINT kTileMemoryChip{32, 16};     // a RAM disk
inline constexpr POINT kTileWhite{48, 16};          // the white ground of program icons
inline constexpr POINT kTileClosedFolder{0, 32};    // a directory
inline constexpr POINT kTileOpenGreyFolder{16, 32}; // "." and the current directory's level
inline constexpr POINT kTileOpenFolder{32, 32};     // "[..]" and the levels above
inline constexpr POINT kTileRunningFigure{0, 48};   // a program without an icon

// White is the transparent colour of every tile.
inline constexpr COLORREF kTileTransparent = RGB(255, 255, 255);

// Loads bitmap 20 from the program's instance (frameState().appInstance) and keeps it for the
// run; a second call keeps the bitmap already loaded. Returns the bitmap, or 0 when the
// resource is missing.
HBITMAP LoadTileBitmap();
// The loaded bitmap, or 0 before LoadTileBitmap.
HBITMAP TileBitmap();

// Draws the tile at (tileX, tileY) with its top left corner at (x, y) of `dc`. Pixels of the
// tile in the transparent colour leave the target as it was; all others replace it. The tile
// bitmap is never written, and the DC's text and background colours are kept. Does nothing
// before the bitmap is loaded.
void DrawTile(HDC dc, int tileX, int tileY, int x, int y, COLORREF transparent);

} // namespace orvantex
