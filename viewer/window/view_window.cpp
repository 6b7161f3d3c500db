// The view window, as far as it is built: a plain window that says so, closes on its Close
// command and tells the main window when it goes.
#include "viewer/window/view_window.h"

#include "frame/frame_state.h"
#include "resources/orvantex_ids.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            DebugFixme("the view window is not built yet; a plain window stands in for it");
            break;
        case WM_COMMAND:
            if (wParam == CMD_VIEW_CLOSE) {
                DestroyWindow(hwnd);
                return 0;
            }
            break;
        case WM_DESTROY:
            // The main window relabels its View button and moves back (docs/messages.md).
            if (HWND main = frameState().mainWindow; main && IsWindow(main))
                SendMessage(main, WM_COMMAND, CMD_VIEW_GONE, 0);
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
