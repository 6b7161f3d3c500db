// The detail window's procedure, as far as it is built: it takes its place in the window
// registry, so that the main window finds it and the message loop routes its keys, and leaves
// it again when it goes.
#include "detail/window/detail_window.h"

#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "mainwin/other_windows.h"
#include "resources/orvantex_ids.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

LRESULT DetailWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            DebugFixme("the detail window's list and button bar are not built yet; a plain window stands in");
            SetProgramWindow(mw::kDetailWindowRole, hwnd);
            // Its frame handles Alt+A itself.
            KeepAcceleratorsOff(hwnd);
            break;
        case WM_DESTROY:
            ForgetWindowsOf(hwnd);
            // The main window relabels its Detail button (docs/messages.md).
            if (HWND main = frameState().mainWindow; main && IsWindow(main))
                SendMessage(main, WM_COMMAND, CMD_DETAIL_GONE, 0);
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
