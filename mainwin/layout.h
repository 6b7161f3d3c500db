// The window's two sizes: compact while browsing (only what lies above and left of the corner
// marker 377), full in a copy, move or compare mode.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

void SetCompactLayout(HWND dialog, bool compact);

} // namespace mw

} // namespace orvantex
