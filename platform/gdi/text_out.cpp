// TextOut, ExtTextOut and TabbedTextOut: one line of text at a point, by the DC's alignment,
// colours and background mode.
#include <algorithm>

#include "gdi/metafile_recorder.h"
#include "gdi/text_record.h"
#include "gdi/text_render.h"
#include "win16/gdi_text.h"

namespace orv::gdi {

namespace {

struct LineRequest {
    int x = 0; // logical reference point (ignored with TA_UPDATECP)
    int y = 0;
    std::string_view text;
    UINT options = 0;
    const RECT* rect = nullptr; // logical, for ETO_OPAQUE / ETO_CLIPPED
    const int* dx = nullptr;
    bool tabbed = false;
    int tab_count = 0;
    const int* tab_stops = nullptr;
    int tab_origin = 0; // logical
};

struct LineResult {
    int width = 0; // device pixels
    int height = 0;
};

RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The one routine behind the three calls: lays the line out from the left, then moves it to the
// alignment's place, paints the background and the glyphs, and advances the current position.
LineResult output_line(DC& dc, RealizedFont* font, const LineRequest& req) {
    LineResult result;
    const UINT align = dc.text_align;
    const bool update_cp = (align & TA_UPDATECP) != 0;
    const POINT reference = lp_to_dp(dc, update_cp ? dc.current_position : POINT{req.x, req.y});

    RECT box{};
    const bool has_box = req.rect && (req.options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    if (has_box) box = lp_to_dp_rect(dc, *req.rect);
    if (has_box && (req.options & ETO_OPAQUE)) fill_device_rect(dc, box, dc.bk_colour);
    if (!font || req.text.empty()) return result;

    TabStops tabs;
    if (req.tabbed)
        tabs = device_tab_stops(dc, req.tab_count, req.tab_stops, req.tab_origin, font->average_width());
    // Laid out as if left-aligned at the reference point; tabs depend on where the line starts.
    const PlacedText placed =
        place_text(*font, req.text, device_char_extra(dc), req.dx, req.tabbed ? &tabs : nullptr, reference.x);
    result.width = placed.width;
    result.height = font->height();

    int left = reference.x;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= placed.width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        left -= placed.width;
    int top = reference.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= font->ascent();
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top -= font->height();

    const RECT* clip = has_box && (req.options & ETO_CLIPPED) ? &box : nullptr;
    if (dc.bk_mode == OPAQUE) {
        RECT cell{left, top, left + placed.width, top + font->height()};
        if (clip) cell = intersect(cell, *clip);
        if (cell.left < cell.right && cell.top < cell.bottom) fill_device_rect(dc, cell, dc.bk_colour);
    }
    draw_placed_text(dc, *font, placed, left, top, dc.text_colour, clip);

    if (update_cp) {
        int end = reference.x;
        if ((align & TA_CENTER) == TA_LEFT)
            end += placed.width;
        else if ((align & TA_CENTER) == TA_RIGHT)
            end -= placed.width;
        dc.current_position.x = dp_to_lp(dc, POINT{end, reference.y}).x;
    }
    return result;
}

} // namespace

} // namespace orv::gdi

using namespace orv::gdi;

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
    DC* d = dc_from_handle(dc);
    if (!d || length < 0 || (length > 0 && !text)) return FALSE;
    if (meta_record_text(dc, x, y, std::string_view(text ? text : "", static_cast<std::size_t>(length))))
        return TRUE;
    RealizedFont* font = realize_font(d->font);
    if (!font && length > 0) return FALSE;
    LineRequest req;
    req.x = x;
    req.y = y;
    req.text = std::string_view(text ? text : "", static_cast<std::size_t>(length));
    output_line(*d, font, req);
    return TRUE;
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                const int* dx) {
    DC* d = dc_from_handle(dc);
    if (!d || (length > 0 && !text)) return FALSE;
    if (meta_record_ext_text(dc, x, y, options, rect, std::string_view(text ? text : "", length), dx))
        return TRUE;
    // Filling a rectangle through ExtTextOut with no text is a common idiom; it needs no font.
    RealizedFont* font = realize_font(d->font);
    if (!font && length > 0) return FALSE;
    LineRequest req;
    req.x = x;
    req.y = y;
    req.text = std::string_view(text ? text : "", length);
    req.options = options;
    req.rect = rect;
    req.dx = dx;
    output_line(*d, font, req);
    return TRUE;
}

LONG TabbedTextOut(HDC dc, int x, int y, LPCSTR text, int length, int tabCount, const int* tabStops,
                   int tabOrigin) {
    DC* d = dc_from_handle(dc);
    if (!d || length < 0 || (length > 0 && !text)) return 0;
    RealizedFont* font = realize_font(d->font);
    if (!font) return 0;
    LineRequest req;
    req.x = x;
    req.y = y;
    req.text = std::string_view(text ? text : "", static_cast<std::size_t>(length));
    req.tabbed = true;
    req.tab_count = tabCount;
    req.tab_stops = tabStops;
    req.tab_origin = tabOrigin;
    if (recorder_of(*d)) {
        // Recorded left-aligned from the given point; the player applies its own alignment.
        const POINT at = lp_to_dp(*d, POINT{x, y});
        const TabStops tabs = device_tab_stops(*d, tabCount, tabStops, tabOrigin, font->average_width());
        const PlacedText placed = place_text(*font, req.text, device_char_extra(*d), nullptr, &tabs, at.x);
        record_placed_line(dc, *d, placed, at.x, at.y, nullptr);
        return static_cast<LONG>(MAKELONG(static_cast<WORD>(dx_to_lx(*d, placed.width)),
                                          static_cast<WORD>(dy_to_ly(*d, font->height()))));
    }
    const LineResult r = output_line(*d, font, req);
    // An empty text still reports the font's height, as the target did.
    return static_cast<LONG>(
        MAKELONG(static_cast<WORD>(dx_to_lx(*d, r.width)), static_cast<WORD>(dy_to_ly(*d, font->height()))));
}

UINT SetTextAlign(HDC dc, UINT align) {
    DC* d = dc_from_handle(dc);
    if (!d) return 0;
    meta_record(dc, meta::SetTextAlign, {static_cast<int>(align)});
    const UINT previous = d->text_align;
    d->text_align = align;
    return previous;
}

UINT GetTextAlign(HDC dc) {
    const DC* d = dc_from_handle(dc);
    return d ? d->text_align : 0;
}

int SetTextCharacterExtra(HDC dc, int extra) {
    DC* d = dc_from_handle(dc);
    if (!d) return 0x8000; // the target's "failed" answer
    meta_record(dc, meta::SetTextCharExtra, {extra});
    const int previous = d->text_char_extra;
    d->text_char_extra = extra;
    return previous;
}

int GetTextCharacterExtra(HDC dc) {
    const DC* d = dc_from_handle(dc);
    return d ? d->text_char_extra : 0x8000;
}
