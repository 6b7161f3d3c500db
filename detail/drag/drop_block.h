// The block handed with WM_DROPFILES to a window that files are dropped on, in the layout every
// program of the desktop reads with DragQueryFile and DragQueryPoint:
//
//   offset 0  WORD  8, the offset of the first path
//          2  INT16 x of the drop point, in the target's client coordinates
//          4  INT16 y
//          6  WORD  1 when the point lies outside the target's client area, else 0
//          8        the paths, each ended by a zero byte, and one more zero after the last
//
// The block is shareable, movable and zero-filled; after the post the target owns it and frees
// it with DragFinish.
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

namespace orvantex {

// Makes the block, growing it path by path. 0 when memory fails; nothing is left allocated then.
HGLOBAL MakeDropBlock(POINT clientPoint, bool outsideClient, const std::vector<std::string>& paths);

} // namespace orvantex
