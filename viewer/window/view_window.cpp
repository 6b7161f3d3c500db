// The view window, as far as it is built: a plain window that says so.
#include "viewer/window/view_window.h"

#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) DebugFixme("the view window is not built yet; a plain window stands in for it");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
