#include "desktop/window/drive_icon_window.h"

#include <cstdio>
#include <cstring>

#include "desktop/window/drop_copy.h"
#include "frame/frame_state.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kCaptionSize = 96;
// A caption this short is a floppy drive ("A:"); a longer one is the hard disk's directory.
constexpr std::size_t kDirectoryCaption = 3;

void Notify(HWND mainWindow, int id, WORD code) {
    SendMessage(mainWindow, WM_COMMAND, static_cast<WPARAM>(id),
                MAKELPARAM(GetDlgItem(mainWindow, id), code));
}

// The drive box lists only the drives there are, so the drive is found by its entry ("[-a-]")
// rather than by counting letters.
void SwitchToDrive(HWND mainWindow, char letter) {
    char entry[8];
    std::snprintf(entry, sizeof entry, "[-%c-]", static_cast<char>(letter | 0x20));
    HWND box = GetDlgItem(mainWindow, IDC_DRIVE_BOX);
    const LRESULT index =
        SendMessage(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    if (index == CB_ERR) return;
    SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(mainWindow, IDC_DRIVE_BOX, CBN_SELCHANGE);
}

void SwitchToDirectory(HWND mainWindow, const char* directory) {
    SetDlgItemText(mainWindow, IDC_FILE_SPEC_BOX, directory);
    Notify(mainWindow, IDC_OK, BN_CLICKED);
}

// Opening an icon switches the main window and leaves the icon minimized. A hidden icon (the
// main window is minimized) ignores being opened.
void Open(HWND icon) {
    HWND mainWindow = frameState().mainWindow;
    if (!IsWindowVisible(icon) || !mainWindow) return;
    char caption[kCaptionSize] = {};
    GetWindowText(icon, caption, kCaptionSize);
    if (std::strlen(caption) < kDirectoryCaption)
        SwitchToDrive(mainWindow, caption[0]);
    else
        SwitchToDirectory(mainWindow, caption);
}

void ForgetIcon(HWND icon) {
    for (HWND& slot : mainState().driveIcons)
        if (slot == icon) slot = 0;
}

} // namespace

LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: DragAcceptFiles(hwnd, TRUE); return 0;
        case WM_QUERYOPEN: Open(hwnd); return FALSE;
        case WM_DROPFILES: CopyDroppedFiles(hwnd, static_cast<HDROP>(wParam)); return 0;
        case WM_CLOSE: ForgetIcon(hwnd); break;
        default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
