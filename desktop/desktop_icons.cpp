#include "desktop/desktop_icons.h"

#include <cstddef>
#include <string>

#include "desktop/companions.h"
#include "desktop/icon_places.h"
#include "frame/frame_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kCaptionSize = 96;
constexpr int kHardDriveGap = 2; // the hard disk stands two spacings below the last floppy

HWND MakeIcon(HWND mainWindow, const char* windowClass, const char* caption) {
    HWND icon = CreateWindow(windowClass, caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, mainWindow, 0, frameState().appInstance, nullptr);
    if (icon) ShowWindow(icon, SW_SHOWMINNOACTIVE);
    return icon;
}

bool IsIcon(HWND window) {
    return window && IsWindow(window);
}

// The second entry of the path history: the directory the user was in before the current one.
std::string HardDriveCaption(HWND mainWindow) {
    HWND history = GetDlgItem(mainWindow, IDC_PATH_HISTORY_BOX);
    const LRESULT length = history ? SendMessage(history, CB_GETLBTEXTLEN, 1, 0) : CB_ERR;
    if (length == CB_ERR || length >= kCaptionSize) return "C:\\";
    char caption[kCaptionSize] = {};
    SendMessage(history, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(caption));
    return caption;
}

// The window class of a removable drive's icon (0 = A:). Device types 0 and 1 are the 5.25-inch
// drives (360K, 1.2M), 2 and above the 3.5-inch ones; a drive that does not answer reads as type 0.
const char* FloppyClass(int drive) {
    DEVICEPARAMS params;
    DosIoctlGetDeviceParams(drive + 1, &params);
    return params.device_type < DEVTYPE_35_720K ? kFloppy525Class : kFloppy35Class;
}

} // namespace

void OpenDesktopIcons(HWND mainWindow, const SettingsRecord& settings, DesktopWindows windows) {
    windows.trashWindow = StartTrashCan(mainWindow, settings);
    windows.kelvadWindow = StartPrintUtility(mainWindow, settings);

    const IconMetrics metrics = ReadIconMetrics();
    int row = 0;
    for (int n = 0; n < kFloppySlots; ++n) {
        HWND& slot = windows.driveIcons[static_cast<std::size_t>(n)];
        if (GetDriveType(n) != DRIVE_REMOVABLE) {
            slot = 0;
            continue;
        }
        ++row;
        if (IsIcon(slot)) continue; // one icon per drive: an open one stays where it is
        const char caption[] = {static_cast<char>('A' + n), ':', '\0'};
        slot = MakeIcon(mainWindow, FloppyClass(n), caption);
        if (slot)
            MoveToSavedOrDefault(slot, settings.iconPositions[static_cast<std::size_t>(n)],
                                 ColumnPlace(metrics, row));
    }

    row += kHardDriveGap;
    HWND& hard = windows.driveIcons[kHardDriveSlot];
    if (IsIcon(hard)) return;
    hard = MakeIcon(mainWindow, kHardDriveClass, HardDriveCaption(mainWindow).c_str());
    if (hard) MoveToSavedOrDefault(hard, settings.iconPositions[kHardDriveSlot], ColumnPlace(metrics, row));
}

} // namespace orvantex
