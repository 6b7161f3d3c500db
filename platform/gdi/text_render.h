// Putting laid-out text into a DC: glyph masks, the font's underline and strike-out, and the
// underline of "&"-marked characters.
#pragma once

#include "gdi/dc.h"
#include "gdi/text_layout.h"

namespace orv::gdi {

// Draws a placed line whose cell has its top-left corner at device point (x, top), in `colour`,
// clipped to the DC and, when given, to the device rectangle `clip`. No background is drawn.
void draw_placed_text(DC& dc, RealizedFont& font, const PlacedText& placed, int x, int top, COLORREF colour,
                      const RECT* clip);

// The DC and realised font a text call works with; false for a bad DC or a font that cannot be
// realised.
struct TextContext {
    DC* dc = nullptr;
    RealizedFont* font = nullptr;
};
bool text_context(HDC handle, TextContext& out);

// The DC's extra space between characters (SetTextCharacterExtra), in device pixels.
int device_char_extra(const DC& dc);
// Tab stops given in logical units, as device positions.
TabStops device_tab_stops(const DC& dc, int count, const int* stops, int logical_origin, int average_width);

} // namespace orv::gdi
