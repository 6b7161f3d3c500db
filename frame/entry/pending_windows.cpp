// Stand-ins for the windows whose subsystems are not built yet (see pending_windows.h).
#include "frame/entry/pending_windows.h"

#include <string>

#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Reports the missing subsystem only on WM_CREATE, so once for each window created. Every message,
// WM_CREATE included, then gets default handling.
LRESULT PlainWindow(const char* what, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE)
        DebugFixme(std::string("the ") + what + " is not built yet; a plain window stands in for it");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PlainWindow("drive icon window", hwnd, msg, wParam, lParam);
}

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PlainWindow("view window", hwnd, msg, wParam, lParam);
}

} // namespace orvantex
