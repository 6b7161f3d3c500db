/*
 * Runs the meter's window procedure, one body for both programs' classes, chosen by a style
 * argument. Range and position live in window words 0 and 2. The set messages store a value and
 * repaint synchronously, and the get messages read it back. Painting reads the values through the
 * get messages and hands a reading to the flat or colour painter. WM_CREATE sets range 100 and
 * position 50, so a fresh meter shows 50 %, and registration picks the procedure by style and
 * makes the installer's class global.
 */
#include <algorithm>

#include "meter/meter.h"
#include "meter/meter_paint.h"

namespace meter {

namespace {

constexpr int kRangeWord = 0;
constexpr int kPositionWord = 2;

// A colour count of two or less is a monochrome display. True-colour displays answer -1 (more
// colours than a palette counts), which is a colour display.
bool DisplayHasColours(HDC dc) {
    int colours = GetDeviceCaps(dc, NUMCOLORS);
    return colours < 0 || colours > 2;
}

LRESULT StoreAndRepaint(HWND hwnd, int index, WPARAM value) {
    // Only the low 16 bits are kept: 70000 is stored as 4464.
    SetWindowWord(hwnd, index, static_cast<WORD>(value));
    InvalidateRect(hwnd, nullptr, FALSE);
    // UpdateWindow sends WM_PAINT right away instead of waiting for the message loop.
    UpdateWindow(hwnd);
    return 0;
}

void Paint(HWND hwnd, MeterStyle style) {
    // Read through the messages, as a subclass that answers them would expect.
    const MeterReading reading = ReadingFor(static_cast<WORD>(SendMessage(hwnd, MeterGetRange, 0, 0)),
                                            static_cast<WORD>(SendMessage(hwnd, MeterGetPos, 0, 0)));
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // The colour look is chosen on each paint, from the device context of that paint.
    if (style == MeterStyle::ColourWhenAble && DisplayHasColours(dc))
        PaintColour(dc, client, reading);
    else
        PaintFlat(hwnd, dc, client, reading);
    EndPaint(hwnd, &ps);
}

LRESULT MeterProc(MeterStyle style, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            SendMessage(hwnd, MeterSetRange, 100, 0);
            SendMessage(hwnd, MeterSetPos, 50, 0);
            return 0;
        case MeterSetRange: return StoreAndRepaint(hwnd, kRangeWord, wParam);
        case MeterGetRange: return GetWindowWord(hwnd, kRangeWord);
        case MeterSetPos: return StoreAndRepaint(hwnd, kPositionWord, wParam);
        case MeterGetPos: return GetWindowWord(hwnd, kPositionWord);
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_PAINT: Paint(hwnd, style); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LRESULT MeterControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return MeterProc(MeterStyle::Flat, hwnd, msg, wParam, lParam);
}

LRESULT InstallerMeterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return MeterProc(MeterStyle::ColourWhenAble, hwnd, msg, wParam, lParam);
}

ATOM RegisterMeterClass(HINSTANCE instance, MeterStyle style) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    if (style == MeterStyle::ColourWhenAble) wc.style |= CS_GLOBALCLASS;
    wc.lpfnWndProc = style == MeterStyle::Flat ? MeterControlProc : InstallerMeterProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = kMeterWindowBytes;
    wc.hInstance = instance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    // There is no class brush: the painters fill the client area themselves, and invalidation
    // never asks for an erase.
    wc.hbrBackground = 0;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = "Meter";
    return RegisterClass(&wc);
}

} // namespace meter
