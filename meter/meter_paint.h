// Painting of the meter in its two looks; shared by both class procedures.
#pragma once

#include "meter/meter.h"

namespace meter {

// What one paint shows: the values as read, with a range of 0 turned into range 1, position 0.
struct MeterReading {
    DWORD range = 1;
    DWORD position = 0;
};

// The reading for the values in the window words.
MeterReading ReadingFor(WORD range, WORD position);
// The truncated percentage, formed without overflow.
DWORD PercentOf(const MeterReading& reading);
// `extent` × position / range, truncated, formed without overflow.
int ScaledExtent(int extent, const MeterReading& reading);

void PaintFlat(HWND hwnd, HDC dc, const RECT& client, const MeterReading& reading);
void PaintColour(HDC dc, const RECT& client, const MeterReading& reading);

} // namespace meter
