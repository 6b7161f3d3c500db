// The picture window of the clipboard history (class drawbit), which shows a saved bitmap or
// metafile entry.
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT ClipboardPictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
