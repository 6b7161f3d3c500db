// The resource figures of the main window and its reaction to a changed WIN.INI.
#include "mainwin/resource_display.h"

#include "frame/formats.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

using HeapReport = DWORD (*)(HMODULE module);

// The free share of one module's heap, or -1 when the module has no measured heap.
int HeapPercent(HeapReport report, LPCSTR moduleName) {
    HMODULE module = GetModuleHandle(moduleName);
    if (!module) return -1;
    DWORD spaces = report(module);
    DWORD freeBytes = LOWORD(spaces);
    DWORD size = HIWORD(spaces);
    if (size == 0) return -1;
    return static_cast<int>(freeBytes * 100 / size);
}

} // namespace

int GetDiskSpace(std::uint64_t* freeBytes, std::uint64_t* totalBytes) {
    DOSDISKFREE disk;
    DosGetDiskFree(0, &disk);
    if (disk.sectors_per_cluster == 0xFFFF) return 0;
    const std::uint64_t cluster = std::uint64_t{disk.bytes_per_sector} * disk.sectors_per_cluster;
    if (freeBytes) *freeBytes = cluster * disk.avail_clusters;
    if (totalBytes) *totalBytes = cluster * disk.total_clusters;
    return 1;
}

UINT FreeResourcePercent() {
    auto report = reinterpret_cast<HeapReport>(GetProcAddress(GetModuleHandle("KERNEL"), "GETHEAPSPACES"));
    if (report) {
        int gdi = HeapPercent(report, "GDI");
        int user = HeapPercent(report, "User");
        if (gdi >= 0 && user >= 0) return static_cast<UINT>(gdi < user ? gdi : user);
        if (gdi >= 0 || user >= 0) return static_cast<UINT>(gdi >= 0 ? gdi : user);
    }
    // Without the heap report the shell's own measure of the same two heaps stands in.
    return GetFreeSystemResources(GFSR_SYSTEMRESOURCES);
}

LPSTR FormatKilobytes(std::uint64_t bytes, LPSTR text) {
    const std::uint64_t kilobytes = bytes / 1024;
    char grouped[kThousandsTextSize];
    if (kilobytes <= 0xFFFFFFFFull) {
        FormatThousands(static_cast<DWORD>(kilobytes), grouped);
        wsprintf(text, "%s KB", grouped);
        return text;
    }
    // More than 32 bits of kilobytes (drives of 4 TiB and more): group all but the last three
    // digits, then add the separator and those digits as FormatThousands would have.
    char separator[4] = ",";
    GetProfileString("intl", "sThousand", ",", separator, sizeof separator);
    FormatThousands(static_cast<DWORD>(kilobytes / 1000), grouped);
    wsprintf(text, "%s%s%03u KB", grouped, separator, static_cast<unsigned>(kilobytes % 1000));
    return text;
}

LPSTR FormatDiskFigure(std::uint64_t bytes, LPSTR text) {
    if (bytes / 1024 < kLargestKilobyteFigure) return FormatKilobytes(bytes, text);
    // Whole megabytes, grouped the same way, with the unit changed.
    FormatKilobytes(bytes / 1024, text);
    text[lstrlen(text) - 2] = 'M';
    return text;
}

void UpdateResourceDisplay(HWND mainWindow, int diskFlag) {
    char text[kKilobytesTextSize];
    if (diskFlag) {
        std::uint64_t freeBytes = 0, totalBytes = 0;
        if (GetDiskSpace(&freeBytes, &totalBytes))
            SetDlgItemText(mainWindow, IDC_DISK_FIGURE, FormatDiskFigure(freeBytes, text));
    }
    SetDlgItemText(mainWindow, IDC_MEMORY_FIGURE, FormatKilobytes(GetFreeSpace(0), text));
    wsprintf(text, "%2d%%", FreeResourcePercent());
    SetDlgItemText(mainWindow, IDC_RESOURCE_FIGURE, text);
}

void HandleWinIniChange(HWND mainWindow) {
    UpdateResourceDisplay(mainWindow, 1);
    LoadExtensionList();
    InvalidateRect(mainWindow, nullptr, TRUE);
}

} // namespace orvantex
