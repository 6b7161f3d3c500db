// The message loop.
#include "frame/message_loop.h"

#include "frame/frame_state.h"
#include "win16/windows.h"

namespace {

constexpr int kDetailListId = 509;

}  // namespace

void RouteMessage(MSG& msg, HACCEL accelerators) {
    FrameState& f = frameState();
    // The detail window frame handles keys of its own; everywhere else Alt+A is Select All.
    if (GetFocus() != f.detailWindow || !f.detailWindow) {
        if (TranslateAccelerator(f.mainWindow, accelerators, &msg)) return;
    }
    // Tab on the detail window's button bar itself leads into the detail list; the message
    // still goes on to the dialogs below.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && f.detailButtonBar && msg.hwnd == f.detailButtonBar)
        SetFocus(GetDlgItem(f.detailWindow, kDetailListId));
    for (HWND dialog : {f.mainWindow, f.detailButtonBar, f.attributesDialog, f.searchDialog}) {
        if (dialog && IsDialogMessage(dialog, &msg)) return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

int RunMessageLoop(HACCEL accelerators) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) RouteMessage(msg, accelerators);
    return static_cast<int>(msg.wParam);
}
