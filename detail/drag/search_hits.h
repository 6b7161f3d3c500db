// The search result list as a drag reads it: each row's text, and the full path of its hit, which
// the search dialog keeps as the row's item data (the address of a zero-terminated path).
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

namespace orvantex {

// The full paths of the selected rows, in row order; rows whose text begins with "[" (the
// directory rows of a group) are skipped.
std::vector<std::string> SelectedHitPaths(HWND list);

} // namespace orvantex
