/*
 * Measures and draws "&"-prefixed labels. Both strip the prefixes first, so the measured size and
 * the drawn width come from the same shown text. Drawing also hands the underline marks to the
 * layout.
 */
#include "gdi/text_prefix.h"

#include <algorithm>

#include "gdi/text_render.h"

namespace orv::gdi {

SIZE prefixed_text_extent(HDC dc, std::string_view label) {
    SIZE size;
    TextContext t;
    if (!text_context(dc, t)) return size;
    const PrefixedText shown = strip_prefixes(label);
    size.cx = dx_to_lx(*t.dc, text_width(*t.font, shown.text, device_char_extra(*t.dc)));
    size.cy = dy_to_ly(*t.dc, t.font->height());
    return size;
}

int draw_prefixed_text(HDC dc, int x, int y, std::string_view label) {
    TextContext t;
    if (!text_context(dc, t)) return 0;
    DC& d = *t.dc;
    const PrefixedText shown = strip_prefixes(label);
    const PlacedText placed =
        place_text(*t.font, shown.text, device_char_extra(d), nullptr, nullptr, 0, &shown.underline);
    // The layout was made from pen 0 with no tabs and is moved here to the device point. (x, y) is
    // always the cell's top-left, and the DC's text alignment does not apply.
    const POINT at = lp_to_dp(d, POINT{x, y});
    if (d.bk_mode == OPAQUE && placed.width > 0)
        fill_device_rect(d, RECT{at.x, at.y, at.x + placed.width, at.y + t.font->height()}, d.bk_colour);
    draw_placed_text(d, *t.font, placed, at.x, at.y, d.text_colour, nullptr);
    return dx_to_lx(d, placed.width);
}

} // namespace orv::gdi
