// Measuring text and reading a font's metrics through a DC.
#include <algorithm>

#include "gdi/text_render.h"
#include "win16/gdi_text.h"

using namespace orv::gdi;

namespace {

// Packs a device width and height into the DWORD that GetTextExtent and GetTabbedTextExtent
// return. Each is converted to logical units and cut to 16 bits, the width in the low word and the
// height in the high. With logical units equal to pixels, a width of 120 and a height of 16 give
// 0x00100078.
DWORD extent_in_logical_units(const DC& dc, int width, int height) {
    return MAKELONG(static_cast<WORD>(dx_to_lx(dc, width)), static_cast<WORD>(dy_to_ly(dc, height)));
}

} // namespace

DWORD GetTextExtent(HDC dc, LPCSTR text, int length) {
    TextContext t;
    // A null text is accepted only with length 0 and is then measured as an empty string, so the
    // font's height still comes back. A negative length or a bad DC gives 0.
    if (!text_context(dc, t) || length < 0 || (length > 0 && !text)) return 0;
    const int width =
        text_width(*t.font, std::string_view(text ? text : "", static_cast<std::size_t>(length)),
                   device_char_extra(*t.dc));
    return extent_in_logical_units(*t.dc, width, t.font->height());
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int length, SIZE* size) {
    TextContext t;
    // Returns the two values unpacked in SIZE, so they are not cut to 16 bits as in GetTextExtent.
    if (!size || !text_context(dc, t) || length < 0 || (length > 0 && !text)) return FALSE;
    const int width =
        text_width(*t.font, std::string_view(text ? text : "", static_cast<std::size_t>(length)),
                   device_char_extra(*t.dc));
    size->cx = dx_to_lx(*t.dc, width);
    size->cy = dy_to_ly(*t.dc, t.font->height());
    return TRUE;
}

DWORD GetTabbedTextExtent(HDC dc, LPCSTR text, int length, int tabCount, const int* tabStops) {
    TextContext t;
    if (!text_context(dc, t) || length < 0 || (length > 0 && !text)) return 0;
    // Measured from logical x 0, which is also the tab origin.
    const TabStops tabs = device_tab_stops(*t.dc, tabCount, tabStops, 0, t.font->average_width());
    // The device x of logical 0 is the same point device_tab_stops used for the origin. The layout
    // therefore starts exactly at the tab origin, as a TabbedTextOut at x 0 with origin 0 would.
    const int start = lp_to_dp(*t.dc, POINT{0, 0}).x;
    const PlacedText placed =
        place_text(*t.font, std::string_view(text ? text : "", static_cast<std::size_t>(length)),
                   device_char_extra(*t.dc), nullptr, &tabs, start);
    return extent_in_logical_units(*t.dc, placed.width, t.font->height());
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    TextContext t;
    if (!metrics || !text_context(dc, t)) return FALSE;
    // Works on a copy, so only the height and width fields listed below change to logical units.
    // The other fields are returned as the font holds them.
    TEXTMETRIC tm = t.font->metrics();
    const DC& d = *t.dc;
    tm.tmHeight = dy_to_ly(d, tm.tmHeight);
    tm.tmAscent = dy_to_ly(d, tm.tmAscent);
    tm.tmDescent = dy_to_ly(d, tm.tmDescent);
    tm.tmInternalLeading = dy_to_ly(d, tm.tmInternalLeading);
    tm.tmExternalLeading = dy_to_ly(d, tm.tmExternalLeading);
    tm.tmAveCharWidth = dx_to_lx(d, tm.tmAveCharWidth);
    tm.tmMaxCharWidth = dx_to_lx(d, tm.tmMaxCharWidth);
    *metrics = tm;
    return TRUE;
}

int GetTextFace(HDC dc, int size, LPSTR faceName) {
    const DC* d = dc_from_handle(dc);
    if (!d) return 0;
    const std::string name = font_face_name(d->font);
    // With no buffer, the answer is the size needed: the name's length plus its terminator.
    if (!faceName) return static_cast<int>(name.size()) + 1;
    if (size <= 0) return 0;
    // Copies at most size-1 bytes and always terminates. A 12-byte name with size 8 copies 7
    // bytes, writes the terminator at index 7 and returns 7.
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    name.copy(faceName, n);
    faceName[n] = '\0';
    return static_cast<int>(n);
}

BOOL GetCharWidth(HDC dc, UINT firstChar, UINT lastChar, int* widths) {
    TextContext t;
    // Only byte codes 0 to 0xFF can be asked for, and widths must hold lastChar-firstChar+1
    // entries.
    if (!widths || firstChar > lastChar || lastChar > 0xFF || !text_context(dc, t)) return FALSE;
    for (UINT c = firstChar; c <= lastChar; ++c)
        widths[c - firstChar] = dx_to_lx(*t.dc, t.font->advance(static_cast<unsigned char>(c)));
    return TRUE;
}
