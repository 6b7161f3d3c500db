// The main window's three live figures under "Resources:": free space of the current drive (457),
// free global memory (458) and free system resources in percent (459); and what the window does
// when WIN.INI changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/types.h"

namespace orvantex {

// Room for "%s KB" of any 64-bit byte count with separators of WIN.INI's maximum length.
inline constexpr std::size_t kKilobytesTextSize = 48;

// Free and total bytes of the current drive, from the DOS free-space service (bytes per sector
// x sectors per cluster x clusters). The products are 64-bit, so drives beyond 4 GiB show their
// real figures. Returns 0 and leaves both untouched when the drive cannot be read; else 1.
// Also used by the detail window.
int GetDiskSpace(std::uint64_t* freeBytes, std::uint64_t* totalBytes);

// The smaller of the free percentages of the GDI and USER heaps, from KERNEL's heap report
// ("GETHEAPSPACES", looked up by name on every call).
UINT FreeResourcePercent();

// "%s KB": the whole kilobytes of `bytes` grouped by FormatThousands (WIN.INI's separator, the
// first group padded to three places). Beyond 4,294,967,295 KB the last three digits are set
// behind the grouped rest, so the figure never wraps. `text` holds kKilobytesTextSize bytes.
LPSTR FormatKilobytes(std::uint64_t bytes, LPSTR text);

// The disk figure: "%s KB" while the kilobytes fit the figure's box (below 10,000,000 KB), whole
// megabytes as "%s MB" beyond, so that a large drive keeps its unit in sight instead of wrapping it
// off the box. `text` holds kKilobytesTextSize bytes.
inline constexpr std::uint64_t kLargestKilobyteFigure = 10'000'000;
LPSTR FormatDiskFigure(std::uint64_t bytes, LPSTR text);

// Refreshes 459 and 458, and 457 too when `diskFlag` is non-zero. A drive that cannot be read
// leaves 457 as it was.
void UpdateResourceDisplay(HWND mainWindow, int diskFlag);

// WM_WININICHANGE of the main window: the figures with the disk, the extension list read again
// (the associations may have changed), and the whole window repainted.
void HandleWinIniChange(HWND mainWindow);

} // namespace orvantex
