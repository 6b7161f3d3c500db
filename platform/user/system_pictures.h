// The system's own pictures: the standard icons (IDI_*, one shared handle each) and the standard
// bitmaps (OBM_*, a new bitmap per call that the caller deletes). 0 for an unknown id.
#pragma once

#include "win16/types.h"

namespace orv::user {

HICON system_icon(WORD id);
HBITMAP system_bitmap(WORD id);

} // namespace orv::user
