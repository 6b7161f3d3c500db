// Text calls on a metafile DC: what they leave in the recording.
//
// TextOut and ExtTextOut are recorded as they are. TabbedTextOut and DrawText have no record of
// their own: each line becomes one ExtTextOut whose widths array carries the tab expansion, so a
// player of the standard format draws the same characters in the same places.
#pragma once

#include "gdi/dc.h"
#include "gdi/text_layout.h"

namespace orv::gdi {

// Records a laid-out line whose first cell starts at device x `left` (the pen position the line
// was laid out from) and whose cell top is device y `top`. `clip` (device, may be null) is
// recorded as an ETO_CLIPPED rectangle.
void record_placed_line(HDC dc, const DC& d, const PlacedText& placed, int left, int top, const RECT* clip);

} // namespace orv::gdi
