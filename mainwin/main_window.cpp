// The main window procedure: dispatches each message to the part of the window that handles it.
#include "mainwin/main_window.h"

#include "frame/frame_state.h"
#include "win16/windows.h"

BOOL MainWindowProc(HWND dialog, UINT msg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    frameState().mainWindow = dialog;
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        // FIXME: closing does not save the settings yet.
        DestroyWindow(dialog);
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}
