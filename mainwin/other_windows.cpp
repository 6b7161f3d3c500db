// The main window's messages to the detail window and the search dialog, and its resource figures.
#include "mainwin/other_windows.h"

#include "frame/helpers.h"
#include "frame/window_registry.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/resource_display.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

void SendPath(HWND window, int command, const char* text, bool show) {
    // Null or vanished windows are skipped. The text travels as a pointer in lParam, which stays
    // valid only while SendMessage runs.
    if (!window || !IsWindow(window)) return;
    SendMessage(window, WM_COMMAND, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(text));
    // A minimized window is not shown, so it stays minimized.
    if (show && !IsIconic(window)) ShowWindow(window, SW_SHOW);
}

} // namespace

bool DetailWindowOpen() {
    return ProgramWindow(kDetailWindowRole) != 0;
}

void TellOtherWindows(HWND dialog, int detailCommand, bool show, bool searchToo) {
    HWND detail = ProgramWindow(kDetailWindowRole);
    HWND search = searchToo ? ProgramWindow(kSearchDialogRole) : 0;
    // Nothing is read when neither window is open. The detail window gets the caller's command and
    // the search dialog CMD_RELOAD_DIRECTORY, both with PathControl's text joined to the file
    // pattern.
    if (!detail && !search) return;
    char text[kPathSize];
    ReadItemText(dialog, IDC_PATH_CONTROL, text);
    AppendPathPart(text, mainState().fileSpec);
    SendPath(detail, detailCommand, text, show);
    SendPath(search, CMD_RELOAD_DIRECTORY, text, show);
}

void ShowResourceFigures(HWND dialog, bool disk) {
    // The flag becomes 1 with the disk figure and 0 without it.
    UpdateResourceDisplay(dialog, disk ? 1 : 0);
}

} // namespace mw

} // namespace orvantex
