// The detail window (class Detail): a second, larger view of a directory with the main window's
// disk figures. So far a minimal window that registers its role and says it is not built.
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT DetailWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
