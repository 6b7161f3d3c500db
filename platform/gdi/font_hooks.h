// The seam between the drawing engine and the font code.
//
// Font objects, their realisation through FreeType and all text drawing belong to the font code
// (font*.cpp, text*.cpp). The object calls of the engine (SelectObject, DeleteObject, GetObject,
// GetStockObject) hand font handles over through these functions.
#pragma once

#include "win16/types.h"

namespace orv::gdi {

// True for a live font handle, stock fonts included.
bool is_font(HGDIOBJ object);
// The font of a stock-object index (SYSTEM_FONT, SYSTEM_FIXED_FONT, ANSI_VAR_FONT, ...), or 0 when
// the index names no font.
HFONT stock_font(int index);
// The font selected into a new DC: the system font.
HFONT default_font();
// Deletes a font made by CreateFont/CreateFontIndirect; stock fonts are never deleted (TRUE all the
// same, as the target answered). FALSE for a handle that is no font.
BOOL delete_font(HFONT font);
// GetObject for a font: copies at most `size` bytes of its LOGFONT into `out` (all of it when `out`
// is null it returns the size needed). 0 for a handle that is no font.
int get_font_object(HFONT font, int size, void* out);
// Forgets every font but the stock ones (tests, session end).
void reset_fonts();

} // namespace orv::gdi
