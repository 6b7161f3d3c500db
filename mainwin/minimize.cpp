// Minimizing and restoring the main window with its satellites. The menu's Minimize hides every
// satellite; the caption's hides only the companions, so the drive icons stay on the desktop.
#include "frame/window_registry.h"
#include "mainwin/desktop_icons.h"
#include "mainwin/main_state.h"
#include "mainwin/other_windows.h"
#include "mainwin/window_commands.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

void ShowOtherWindows(int show) {
    for (HWND window :
         {ProgramWindow(kDetailWindowRole), ProgramWindow(kSearchDialogRole), mainState().viewWindow}) {
        if (window && IsWindow(window)) ShowWindow(window, show);
    }
}

} // namespace

void MinimizeAll(HWND dialog) {
    ShowWindow(dialog, SW_MINIMIZE);
    ShowOtherWindows(SW_HIDE);
    ShowDesktopIcons(SW_HIDE);
}

BOOL OnSystemCommand(HWND dialog, WPARAM command) {
    switch (command & 0xFFF0) {
        case SC_MINIMIZE:
            ShowWindow(dialog, SW_MINIMIZE);
            ShowCompanions(SW_HIDE);
            return TRUE;
        // The window keeps its size: the system menu's Maximize is grayed, and a Maximize that
        // comes anyway is swallowed.
        case SC_MAXIMIZE: return TRUE;
        case SC_RESTORE:
            ShowWindow(dialog, SW_RESTORE);
            ShowOtherWindows(SW_SHOWNA);
            ShowDesktopIcons(SW_SHOWNA);
            return TRUE;
    }
    return FALSE;
}

} // namespace mw

} // namespace orvantex
