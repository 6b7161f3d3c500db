// The three lines of totals below the detail list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "win16/types.h"

namespace orvantex {

// "Contains N Directories,", "N Files for Total of  X bytes." and "U bytes used out of  T bytes."
// The drive figures are 64-bit, so a drive over 4 GiB shows its real used and total bytes.
std::array<std::string, 3> TotalsLines(int directoryCount, int fileCount, std::uint64_t totalBytes,
                                       std::uint64_t driveFree, std::uint64_t driveTotal);

// WM_PAINT of the detail window: the totals on the background colour. When the current drive
// cannot be read the window closes and nothing is painted.
void PaintTotals(HWND window);

} // namespace orvantex
