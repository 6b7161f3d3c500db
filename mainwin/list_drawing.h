// The owner drawing of the main window's lists and boxes, the File List Zoom list and the search
// dialog's lists: each item is drawn from its text with a small picture, an indentation for the
// directory tree and a colour by its DOS attributes.
#pragma once

#include "win16/controls.h"
#include "win16/types.h"

namespace orvantex {

namespace mw {

// Handles WM_MEASUREITEM and WM_DRAWITEM of those controls (lParam as the message has it);
// 1 when handled, 0 for other messages. The owner ignores the result for its own return value.
int HandleListOwnerDraw(HWND window, UINT msg, LPARAM lParam);
// Draws one item.
void DrawListItem(HWND window, const DRAWITEMSTRUCT& item);

} // namespace mw

} // namespace orvantex
