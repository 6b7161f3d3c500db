// The About box: a picture, the program's name and version, and buttons that all close it.
#include "frame/about_box.h"

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "win16/windows.h"

namespace {

constexpr WORD kAboutDialog = 483;

}  // namespace

BOOL AboutBoxProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;  // nothing to fill; the dialog manager focuses the first button
    case WM_COMMAND:
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowAboutBox(HWND owner) {
    if (BWCCDialogBox(frameState().appInstance, MAKEINTRESOURCE(kAboutDialog), owner, AboutBoxProc) == -1)
        ReportDialogFailure();
}
