// The clipboard picture window, as far as it is built: a plain window that says so.
#include "clipboard/window/clipboard_picture.h"

#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

LRESULT ClipboardPictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE)
        DebugFixme("the clipboard picture window is not built yet; a plain window stands in for it");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
