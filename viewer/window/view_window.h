// The view window (class View), which shows a file as text, in hexadecimal or as a ZIP listing.
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
