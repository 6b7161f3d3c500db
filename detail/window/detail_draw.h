// The drawing of one detail list entry.
#pragma once

#include "win16/controls.h"
#include "win16/types.h"

namespace orvantex {

// Draws the list item of `item` (draw-entire and select actions): the picture, the name in its
// attribute colour (reversed when selected), the attribute letters, the date in its age colour
// and the size in its size colour, on `brush`. Reads the system date on every call.
void DrawDetailEntry(const DRAWITEMSTRUCT& item, HBRUSH brush);

} // namespace orvantex
