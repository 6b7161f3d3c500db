// Labels with an "&" prefix, as the controls draw them: "&Open" shows "Open" with the O
// underlined, "&&" shows one "&".
#pragma once

#include <string_view>

#include "win16/types.h"

namespace orv::gdi {

// Width and height (logical units) of the label as it is shown, without the "&" marks.
SIZE prefixed_text_extent(HDC dc, std::string_view label);
// Draws the label with its top-left corner at logical (x, y) with the DC's colours and background
// mode, underlining the marked character. Returns the width drawn; 0 for a bad DC.
int draw_prefixed_text(HDC dc, int x, int y, std::string_view label);

} // namespace orv::gdi
