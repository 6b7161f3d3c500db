#include "meter/meter_paint.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace meter {

namespace {

// "%d%%" of the percentage. A position far above the range gives a figure past 16 bits, so the
// number is formatted whole rather than through the 16-bit %d of wsprintf.
int FormatPercent(char (&text)[16], const MeterReading& reading) {
    return std::snprintf(text, sizeof text, "%lu%%", static_cast<unsigned long>(PercentOf(reading)));
}

void SwapColours(HDC dc) {
    COLORREF text = GetTextColor(dc);
    COLORREF back = GetBkColor(dc);
    SetTextColor(dc, back);
    SetBkColor(dc, text);
}

} // namespace

MeterReading ReadingFor(WORD range, WORD position) {
    if (range == 0) return MeterReading{1, 0};
    return MeterReading{range, position};
}

DWORD PercentOf(const MeterReading& reading) {
    return static_cast<DWORD>(std::uint64_t{reading.position} * 100 / reading.range);
}

int ScaledExtent(int extent, const MeterReading& reading) {
    if (extent <= 0) return 0;
    return static_cast<int>(static_cast<std::uint64_t>(extent) * reading.position / reading.range);
}

// The done part is filled in the swapped colours and the centred text drawn over it clipped to
// it; then the rest is filled in the normal colours with the same text clipped to the rest. One
// string drawn twice splits where the bar ends.
void PaintFlat(HWND hwnd, HDC dc, const RECT& client, const MeterReading& reading) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    auto brush = static_cast<HGDIOBJ>(SendMessage(GetParent(hwnd), WM_CTLCOLOR, static_cast<WPARAM>(dc),
                                                  MAKELPARAM(static_cast<WORD>(hwnd), CTLCOLOR_METER)));
    HGDIOBJ old_brush = brush ? SelectObject(dc, brush) : 0;
    SetTextAlign(dc, TA_CENTER | TA_TOP);

    char text[16];
    const int length = FormatPercent(text, reading);
    const int width = client.right;
    const int fill = ScaledExtent(width, reading);
    const int text_height = HIWORD(GetTextExtent(dc, "X", 1));
    const int x = width / 2;
    const int y = (client.bottom - text_height) / 2;

    SwapColours(dc);
    RECT done{0, 0, fill, client.bottom};
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &done, text, static_cast<UINT>(length), nullptr);
    SwapColours(dc);
    // Past 100 % the bar runs beyond the edge and the rest is empty.
    RECT rest{std::min(fill, width), 0, width, client.bottom};
    ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, static_cast<UINT>(length), nullptr);

    if (old_brush) SelectObject(dc, old_brush);
}

// A raised face (white top and left edge, shadowed bottom and right edge), a red bar inside a
// two-pixel margin and the percentage centred over face and bar alike.
void PaintColour(HDC dc, const RECT& client, const MeterReading& reading) {
    const int w = client.right;
    const int h = client.bottom;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));

    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old_brush = SelectObject(dc, face);
    Rectangle(dc, -1, -1, w + 1, h + 1); // the outline falls outside; only the face shows
    SelectObject(dc, old_brush);
    DeleteObject(face);

    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, w - 1, 0);
    LineTo(dc, 0, 0);
    LineTo(dc, 0, h - 1);
    SelectObject(dc, old_pen);

    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    old_pen = SelectObject(dc, shadow);
    MoveTo(dc, 0, h - 1);
    LineTo(dc, w - 1, h - 1);
    LineTo(dc, w - 1, 0);
    SelectObject(dc, old_pen);
    DeleteObject(shadow);

    const RECT bar{2, 2, ScaledExtent(w - 4, reading) + 2, h - 2};
    HPEN red_pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH red_brush = CreateSolidBrush(RGB(255, 0, 0));
    old_pen = SelectObject(dc, red_pen);
    old_brush = SelectObject(dc, red_brush);
    Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(red_pen);
    DeleteObject(red_brush);

    char text[16];
    const int length = FormatPercent(text, reading);
    SetBkMode(dc, TRANSPARENT);
    RECT all = client;
    DrawText(dc, text, length, &all, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

} // namespace meter
