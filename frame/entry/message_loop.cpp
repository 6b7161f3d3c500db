// The message loop.
#include "frame/entry/message_loop.h"

#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "win16/windows.h"

namespace orvantex {

void RouteMessage(MSG& msg, HACCEL accelerators) {
    // A window that handles the program's keys itself (the detail window frame) keeps the
    // accelerators off while it holds the focus; everywhere else Alt+A is Select All.
    if (!AcceleratorsOffFor(GetFocus())) {
        if (TranslateAccelerator(frameState().mainWindow, accelerators, &msg)) return;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
        if (HWND target = TabTarget(msg.hwnd)) SetFocus(target);
    }
    for (HWND dialog : ModelessDialogs()) {
        if (IsDialogMessage(dialog, &msg)) return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

int RunMessageLoop(HACCEL accelerators) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0))
        RouteMessage(msg, accelerators);
    return static_cast<int>(msg.wParam);
}

} // namespace orvantex
