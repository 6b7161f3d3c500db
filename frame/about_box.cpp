// The About box: a picture, the program's name and version, and buttons that all close it.
#include "frame/about_box.h"

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

BOOL AboutBoxProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: return TRUE; // nothing to fill; the dialog manager focuses the first button
        case WM_COMMAND:
        case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
    }
}

void ShowAboutBox(HWND owner) {
    if (BWCCDialogBox(frameState().appInstance, MAKEINTRESOURCE(DLG_ABOUT), owner, AboutBoxProc) == -1)
        ReportDialogFailure();
}

} // namespace orvantex
