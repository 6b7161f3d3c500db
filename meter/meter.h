// The meter control: a bar that fills from the left in proportion to a position within a range,
// with the percentage centred over it. Both programs build it in; the main program paints it
// flat, the installer raised and in colour on displays that have colours.
//
// The meter keeps range and position as two 16-bit words of its window (index 0 and 2) and is
// driven only by the four messages below. Setting a value repaints at once, so a caller that
// works in a long loop on the interface thread sees the bar move without returning to its loop.
#pragma once

#include "win16/windows.h"

namespace meter {

// wParam: the new range, lParam 0. Repaints at once; returns 0.
inline constexpr UINT MeterSetRange = 1024;
// Returns the range (high word 0).
inline constexpr UINT MeterGetRange = 1025;
// wParam: the new position, lParam 0. Repaints at once; returns 0.
inline constexpr UINT MeterSetPos = 1026;
// Returns the position (high word 0).
inline constexpr UINT MeterGetPos = 1027;

// The control type a meter names in the WM_CTLCOLOR it sends its parent before a flat paint
// (the high word of lParam); none of the standard CTLCOLOR_ types.
inline constexpr WORD CTLCOLOR_METER = 100;

inline constexpr int kMeterWindowBytes = 4;

// How a meter paints.
enum class MeterStyle {
    Flat,           // the main program's: always flat, in the window colours
    ColourWhenAble, // the installer's: raised with a red bar unless the display has two colours
};

// Class procedure of the main program's meter (flat style).
LRESULT MeterControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Class procedure of the installer's meter (colour style on colour displays).
LRESULT InstallerMeterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers class "Meter" for `instance` with the attributes of the program's style (the
// installer's class is global). Returns the class atom, 0 on failure.
ATOM RegisterMeterClass(HINSTANCE instance, MeterStyle style);

} // namespace meter
