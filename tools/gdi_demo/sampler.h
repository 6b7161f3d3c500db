// The sampler's panels. Each draws into its own rectangle of the screen DC.
#pragma once

#include "win16/gdi.h"
#include "win16/gdi_text.h"

namespace sampler {

// A light frame with a caption in the dialog font; returns the inside of the panel.
RECT panel(HDC dc, const RECT& outer, const char* caption);
// A caption line in the dialog font, transparent, at (x, y).
void label(HDC dc, int x, int y, const char* text);
// The same in Helvetica 8, where room is short.
void small_label(HDC dc, int x, int y, const char* text);

void shapes_and_pens(HDC dc, const RECT& area);
void brushes(HDC dc, const RECT& area);
void binary_rops(HDC dc, const RECT& area);
void blits(HDC dc, const RECT& area);
void mono_colour_and_stretch(HDC dc, const RECT& area);
void mapping_modes(HDC dc, const RECT& area);
void icons(HDC dc, const RECT& area);
void fonts(HDC dc, const RECT& area);
void draw_text_layouts(HDC dc, const RECT& area);

} // namespace sampler
