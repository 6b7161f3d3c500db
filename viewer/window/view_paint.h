// Painting the view: the rows inside the paint rectangle, as text lines or hexadecimal rows, and
// the notice over a file longer than the view holds.
#pragma once

#include "win16/types.h"

namespace orvantex {

void PaintView(HWND view);

// The line that text row `row` shows: the buffer's zero-ended lines are walked from its start,
// never past the loaded bytes. nullptr when the buffer holds fewer lines.
const char* TextRow(const char* buffer, WORD bytes, int row);

} // namespace orvantex
