/*
 * Draws a placed line in two passes. First it draws each glyph's mono mask against the baseline.
 * Then it fills the rules (prefix underlines, the font's underline and its strike-out) as
 * rectangles of the font's line thickness in the text colour. The helpers beside it turn a DC
 * handle into its DC and realised font, and convert the character extra and the tab stops from
 * logical to device units.
 */
#include "gdi/text_render.h"

#include <algorithm>

namespace orv::gdi {

void draw_placed_text(DC& dc, RealizedFont& font, const PlacedText& placed, int x, int top, COLORREF colour,
                      const RECT* clip) {
    // The glyph's top is measured upward from the baseline, and its left is measured from the pen
    // position of its cell.
    const int baseline = top + font.ascent();
    for (const PlacedChar& pc : placed.chars) {
        const Glyph& g = font.glyph(pc.c);
        // A glyph with no bits is skipped, while the characters after it keep their placed
        // positions.
        if (g.width > 0 && g.rows > 0)
            draw_mono_mask(dc, x + pc.x + g.left, baseline - g.top, g.bits.data(), g.width, g.rows, g.pitch,
                           colour, clip);
    }
    const int thickness = font.line_thickness();
    // Clips each rule to `clip` itself and returns early when nothing is left to fill.
    auto line = [&](int left, int right, int row) {
        if (right <= left) return;
        RECT r{left, top + row, right, top + row + thickness};
        if (clip) {
            r.left = std::max(r.left, clip->left);
            r.top = std::max(r.top, clip->top);
            r.right = std::min(r.right, clip->right);
            r.bottom = std::min(r.bottom, clip->bottom);
            if (r.left >= r.right || r.top >= r.bottom) return;
        }
        fill_device_rect(dc, r, colour);
    };
    // The prefix underline spans the character's own advance, without any extra spacing.
    for (const PlacedChar& pc : placed.chars)
        if (pc.underline) line(x + pc.x, x + pc.x + font.advance(pc.c), font.underline_row());
    if (font.underline()) line(x, x + placed.width, font.underline_row());
    if (font.strike_out()) line(x, x + placed.width, font.strike_out_row());
}

bool text_context(HDC handle, TextContext& out) {
    out.dc = dc_from_handle(handle);
    if (!out.dc) return false;
    out.font = realize_font(out.dc->font);
    // On failure out.dc may still be set; only the result tells whether the pair can be used.
    return out.font != nullptr;
}

int device_char_extra(const DC& dc) {
    const int extra = dc.text_char_extra;
    // A negative extra is converted by its magnitude and then negated, so -3 and 3 give device
    // values of the same size.
    return extra >= 0 ? lx_to_dx(dc, extra) : -lx_to_dx(dc, -extra);
}

TabStops device_tab_stops(const DC& dc, int count, const int* stops, int logical_origin, int average_width) {
    std::vector<int> device_stops;
    // A null stops pointer or a count of 0 or less gives no stops. Stops are distances, while the
    // origin below is converted as a point.
    for (int i = 0; stops && i < count; ++i)
        device_stops.push_back(lx_to_dx(dc, stops[i]));
    const int origin = lp_to_dp(dc, POINT{logical_origin, 0}).x;
    return TabStops::from(static_cast<int>(device_stops.size()), device_stops.data(), origin, average_width);
}

} // namespace orv::gdi
