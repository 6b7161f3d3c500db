// The main window's messages to the detail window and the search dialog, and its resource figures.
#include "mainwin/other_windows.h"

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/resource_display.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace mw {

namespace {

void SendPath(HWND window, int command, const char* text, bool show) {
    if (!window || !IsWindow(window)) return;
    SendMessage(window, WM_COMMAND, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(text));
    if (show && !IsIconic(window)) ShowWindow(window, SW_SHOW);
}

}  // namespace

bool DetailWindowOpen() {
    HWND detail = frameState().detailWindow;
    return detail && IsWindow(detail);
}

void TellOtherWindows(HWND dialog, int detailCommand, bool show, bool searchToo) {
    FrameState& f = frameState();
    bool detail = f.detailWindow && IsWindow(f.detailWindow);
    bool search = searchToo && f.searchDialog && IsWindow(f.searchDialog);
    if (!detail && !search) return;
    char text[kPathSize];
    ReadItemText(dialog, IDC_PATH_CONTROL, text);
    AppendPathPart(text, mainState().fileSpec);
    SendPath(f.detailWindow, detailCommand, text, show);
    if (searchToo) SendPath(f.searchDialog, CMD_RELOAD_DIRECTORY, text, show);
}

void ShowResourceFigures(HWND dialog, bool disk) { UpdateResourceDisplay(dialog, disk ? 1 : 0); }

}  // namespace mw
