// Change detection by counting: the current directory is listed into the hidden twin 902 and its
// count compared with the file list's. Adding or deleting a file is noticed; replacing one by
// another of a different name is not.
#include "mainwin/refresh.h"

#include <cstdio>

#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "mainwin/desktop_icons.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/other_windows.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// Lists the current directory into the twin and says whether its count differs from the file list's.
bool DirectoryChanged(HWND dialog) {
    MainState& s = mainState();
    const LRESULT shown = SendDlgItemMessage(dialog, s.currentFileList, LB_GETCOUNT, 0, 0);
    char spec[kSelectSize];
    CopyText(spec, s.fileSpec);
    ListFiles(dialog, spec, IDC_FILE_LIST_TWIN, false);
    return SendDlgItemMessage(dialog, IDC_FILE_LIST_TWIN, LB_GETCOUNT, 0, 0) != shown;
}

void RepaintLists(HWND dialog, bool detailToo) {
    InvalidateRect(GetDlgItem(dialog, mainState().currentFileList), nullptr, TRUE);
    if (detailToo && DetailWindowOpen()) InvalidateRect(ProgramWindow(kDetailWindowRole), nullptr, TRUE);
}

} // namespace

void RefreshOnActivation(HWND dialog, WPARAM state, bool minimized) {
    MainState& s = mainState();
    if (frameState().startingUp) return;
    if (s.skipActivation) {
        s.skipActivation = 0;
        return;
    }
    if (state == WA_INACTIVE || minimized) return;
    CountActivation(dialog);
    const bool changed = DirectoryChanged(dialog);
    if (!s.operationMode && changed) {
        SetFileBox(dialog, s.fileSpec);
        PostMessage(dialog, WM_COMMAND, IDC_OK, 0);
        TellOtherWindows(dialog, CMD_RELOAD_DIRECTORY, false);
    } else {
        RepaintLists(dialog, true);
    }
}

void RefreshOnTimer(HWND dialog) {
    MainState& s = mainState();
    if (s.pendingDropRefresh == 0) return;
    SetFileBox(dialog, s.fileSpec);
    if (DirectoryChanged(dialog))
        PostMessage(dialog, WM_COMMAND, IDC_OK, 0);
    else
        RepaintLists(dialog, false);
    TellOtherWindows(dialog, CMD_RELOAD_DIRECTORY, false, false);
    --s.pendingDropRefresh;
}

} // namespace mw

} // namespace orvantex
