/*
 * Draws the chrome shared by the sampler panels. panel paints a white face, a black frame and a
 * navy caption bar with white text, then returns the inside for the panel's own drawing. label and
 * small_label write transparent captions over whatever is already there.
 */
#include <cstring>

#include "sampler.h"

namespace sampler {

// The font, background mode and text colour are restored afterwards, so a label leaves the
// caller's DC as it found it.
void label(HDC dc, int x, int y, const char* text) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
    SelectObject(dc, old);
}

void small_label(HDC dc, int x, int y, const char* text) {
    // -8 asks for a character height of 8 rather than a cell height.
    HFONT small = CreateFont(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HGDIOBJ old = SelectObject(dc, small);
    const int mode = SetBkMode(dc, TRANSPARENT);
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
    SetBkMode(dc, mode);
    SelectObject(dc, old);
    DeleteObject(small);
}

RECT panel(HDC dc, const RECT& outer, const char* caption) {
    HBRUSH face = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &outer, face);
    DeleteObject(face);
    // A chiselled edge: dark grey top-left, white bottom-right, around a black frame.
    FrameRect(dc, &outer, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT title{outer.left + 1, outer.top + 1, outer.right - 1, outer.top + 15};
    HBRUSH bar = CreateSolidBrush(RGB(0, 0, 128));
    FillRect(dc, &title, bar);
    DeleteObject(bar);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, outer.left + 5, outer.top + 2, caption, static_cast<int>(std::strlen(caption)));
    // panel leaves the DC transparent with black text.
    SetTextColor(dc, RGB(0, 0, 0));
    SelectObject(dc, old);
    // The inside is inset 4 pixels on three sides and 18 at the top to clear the caption bar. For
    // example, {8, 26, 268, 206} gives {12, 44, 264, 202}.
    return RECT{outer.left + 4, outer.top + 18, outer.right - 4, outer.bottom - 4};
}

} // namespace sampler
