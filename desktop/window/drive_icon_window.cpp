// The drive icon windows, as far as they are built: a plain window that says so.
#include "desktop/window/drive_icon_window.h"

#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) DebugFixme("the drive icon window is not built yet; a plain window stands in for it");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
