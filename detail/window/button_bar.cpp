// The detail window's button bar (template 508): every command goes on to the detail window;
// its invisible last button hands the focus back to the list on every second Tab round.
#include "detail/window/detail_internal.h"
#include "detail/window/detail_state.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The invisible button learns that it has the focus from its focus drawing.
void FocusCycle(const DRAWITEMSTRUCT& item) {
    DetailState& s = detailState();
    if (!(item.itemAction & ODA_FOCUS) || !(item.itemState & ODS_FOCUS)) return;
    if (s.focusCounter % 2 == 0 && s.list) SetFocus(s.list);
    --s.focusCounter;
}

BOOL ButtonBarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam) {
    DetailState& s = detailState();
    switch (msg) {
        case WM_INITDIALOG:
            if (s.list) SetFocus(s.list);
            return FALSE;
        case WM_COMMAND: SendMessage(GetParent(bar), WM_COMMAND, wParam, lParam); return TRUE;
        case WM_DRAWITEM:
            // The invisible button draws nothing.
            if (wParam == IDC_DETAIL_FOCUS_CYCLE)
                FocusCycle(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
    }
    return FALSE;
}

} // namespace

HWND CreateDetailButtonBar(HWND window) {
    HWND bar = BWCCCreateDialog(frameState().appInstance, MAKEINTRESOURCE(DLG_DETAIL_BUTTON_BAR), window,
                                ButtonBarProc);
    if (!bar) {
        BWCCMessageBox(window, "Can't Create Button Bar", "detail", MB_OK);
        return 0;
    }
    AddModelessDialog(bar);
    return bar;
}

} // namespace orvantex
