// PathHistoryBox (306): the directories visited, newest first, at most 100. Its top item is the
// current directory; a pick made with the mouse enters the chosen directory at once.
#include <cstring>

#include "frame/helpers.h"
#include "mainwin/desktop_icons.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// After an insert at the top the box is trimmed back to this many: once it holds 101 items, item
// 100, the oldest, is deleted.
constexpr LRESULT kMostDirectories = 100;
// The box's own procedure, returned when SubclassPathHistory subclasses it; PathHistoryProc hands
// every message to it first.
WNDPROC historyOwnProc = nullptr;

LRESULT History(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessage(dialog, IDC_PATH_HISTORY_BOX, msg, wParam, lParam);
}

} // namespace

// A path already listed (the search starts at -1, so it covers the whole list) moves to the top
// instead of appearing twice; a new one goes in at the top unless it is empty or starts with a
// blank.
void AddPathHistory(HWND dialog, const char* path) {
    LRESULT found =
        History(dialog, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(path));
    if (found != CB_ERR) {
        History(dialog, CB_DELETESTRING, static_cast<WPARAM>(found), 0);
        History(dialog, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(path));
        History(dialog, CB_SETCURSEL, 0, 0);
    } else if (path[0] != '\0' && path[0] != ' ') {
        History(dialog, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(path));
        History(dialog, CB_SETCURSEL, 0, 0);
        if (History(dialog, CB_GETCOUNT, 0, 0) >= kMostDirectories)
            History(dialog, CB_DELETESTRING, static_cast<WPARAM>(kMostDirectories), 0);
    }
    // PathControl shows the path in every case, even an empty or blank one that the history
    // skipped.
    SetDlgItemText(dialog, IDC_PATH_CONTROL, path);
}

void TakeCurrentPath(HWND dialog) {
    MainState& s = mainState();
    ReadItemText(dialog, IDC_PATH_CONTROL, s.currentPathText);
    AddPathHistory(dialog, s.currentPathText);
}

void OnPathHistory(HWND dialog, WORD code) {
    if (code != CBN_SELCHANGE) return;
    MainState& s = mainState();
    CopyText(s.previousPath, s.currentPathText);
    s.historyPending = 1;
    LRESULT index = History(dialog, CB_GETCURSEL, 0, 0);
    char chosen[kSelectSize] = {};
    if (index != CB_ERR && History(dialog, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < kSelectSize)
        History(dialog, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(chosen));
    SetFileBox(dialog, chosen);
    // The hard-drive icon opens the directory picked last.
    if (chosen[0]) FollowWithHardDriveIcon(chosen);
    ShowStatus(dialog, 1);
    // Set only by a mouse press in the box: a pick with the mouse enters the directory through OK
    // at once, while moving through the list with the keys only fills the File box.
    if (s.mouseSelection) {
        SelectAllReset(dialog);
        SendCommand(dialog, IDC_OK);
        RefreshSelection(dialog);
        s.mouseSelection = 0;
    }
    CopyText(s.workPath, s.fileSpec);
    SetFileBox(dialog, s.fileSpec);
}

// The flag is raised only after the box has handled the press itself.
LRESULT PathHistoryProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallWindowProc(historyOwnProc, box, msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN) mainState().mouseSelection = 1;
    return result;
}

void SubclassPathHistory(HWND dialog) {
    historyOwnProc = SubclassWindow(GetDlgItem(dialog, IDC_PATH_HISTORY_BOX), PathHistoryProc);
}

} // namespace mw

} // namespace orvantex
