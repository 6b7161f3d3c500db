// The main window's side of the detail window: opening it beside the main window, closing it,
// and the label of the Detail button and menu item.
#include <cstdint>

#include "detail/window/detail_state.h"
#include "detail/window/detail_window.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/main_state.h"
#include "mainwin/resource_display.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

struct Placement {
    int x, y, width, height;
};

// Beside the main window when the two fit side by side, else the system's default place.
Placement PlaceBeside(HWND mainWindow) {
    const MainState& m = mainState();
    RECT mainRect{};
    GetWindowRect(mainWindow, &mainRect);
    RECT okRect{};
    GetWindowRect(GetDlgItem(mainWindow, IDC_OK), &okRect);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int mainWidth = mainRect.right - mainRect.left;
    const int mainHeight = mainRect.bottom - mainRect.top;

    Placement p{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    p.width = 13 * m.wideCharUnit + 50 * m.averageCharWidth + 2 * (okRect.right - okRect.left);
    p.height = 20 * m.lineHeight;
    if (3 * mainHeight / 2 <= screenHeight) p.height = mainHeight;
    if (mainWidth + p.width < screenWidth) {
        if (p.width >= mainRect.right) {
            p.x = mainRect.right + 1;
            p.y = mainRect.top;
        } else if (p.width < mainRect.left) {
            p.x = mainRect.left - p.width;
            p.y = mainRect.top;
        }
    }
    return p;
}

} // namespace

HWND DetailWindow() {
    HWND w = detailState().window;
    return w && IsWindow(w) ? w : 0;
}

void LabelDetailCommand(HWND mainWindow, bool open) {
    if (!mainWindow || !IsWindow(mainWindow)) return;
    LPCSTR text = ResourceText(open ? IDS_DETAIL_OFF : IDS_DETAIL_BUTTON);
    SetDlgItemText(mainWindow, IDC_DETAIL, text);
    if (HMENU menu = GetMenu(mainWindow))
        ModifyMenu(menu, CMD_FILE_DETAILS, MF_BYCOMMAND | MF_STRING, CMD_FILE_DETAILS, text);
}

HWND OpenDetailWindow(HWND mainWindow) {
    if (HWND open = DetailWindow()) return open;
    std::uint64_t freeBytes = 0, totalBytes = 0;
    if (!GetDiskSpace(&freeBytes, &totalBytes)) return 0;

    const Placement p = PlaceBeside(mainWindow);
    HWND detail = CreateWindow("Detail", " ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, p.x, p.y, p.width, p.height,
                               0, 0, frameState().appInstance, nullptr);
    if (!detail) return 0;

    char spec[kDetailPathSize] = {};
    GetDlgItemText(mainWindow, IDC_PATH_CONTROL, spec, sizeof spec);
    AppendPathPart(spec, mainState().fileSpec);
    SendMessage(detail, WM_COMMAND, CMD_RELOAD_DIRECTORY, reinterpret_cast<LPARAM>(spec));
    // The window may have closed itself while it filled (no memory, an unreadable drive).
    if (!IsWindow(detail)) return 0;
    ShowWindow(detail, SW_SHOWNORMAL);
    SetFocus(detail);
    LabelDetailCommand(mainWindow, true);
    return detail;
}

void CloseDetailWindow() {
    HWND detail = DetailWindow();
    if (!detail) return;
    LabelDetailCommand(frameState().mainWindow, false);
    SendMessage(detail, WM_CLOSE, 0, 0);
}

} // namespace orvantex
