// The file list's notifications, the marking of the target list in an operation mode, and the
// file lists' own procedure with its drags.
#include "mainwin/file_list.h"

#include <cstring>
#include <string>
#include <vector>

#include "detail/drag/drag_link.h"
#include "detail/drag/list_procs.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/other_windows.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "mainwin/zoom_dialog.h"
#include "search/window/mark_differing_files.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// These are the list boxes' own procedures, saved by SubclassFileLists; FileListProc hands every
// message it does not consume on to them.
WNDPROC fileListOwnProc = nullptr;
WNDPROC twinOwnProc = nullptr;

LRESULT ListMessage(HWND dialog, int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessage(dialog, id, msg, wParam, lParam);
}

// The text of item `index`; empty when the list reports an error or the text is too long.
std::string ItemText(HWND dialog, int id, int index) {
    // A negative length (LB_ERR) gives an empty name. Otherwise one extra byte holds the
    // terminator LB_GETTEXT writes, and the string is cut back to it.
    LRESULT length = ListMessage(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ListMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::vector<int> SelectedIndexes(HWND dialog, int id) {
    // A single-selection list answers LB_ERR here, so a count of zero or less gives no indexes,
    // and callers then mark nothing.
    LRESULT count = ListMessage(dialog, id, LB_GETSELCOUNT);
    if (count <= 0) return {};
    // The layer's list writes its indexes as ints.
    std::vector<int> indexes(static_cast<std::size_t>(count));
    ListMessage(dialog, id, LB_GETSELITEMS, static_cast<WPARAM>(count),
                reinterpret_cast<LPARAM>(indexes.data()));
    return indexes;
}

void SetRedraw(HWND dialog, int id, bool on) {
    ListMessage(dialog, id, WM_SETREDRAW, on ? TRUE : FALSE);
}

void Repaint(HWND dialog, int id) {
    InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

// In an operation mode with showSelectedOnly, the list is cut down to its selection and the target
// is marked, and the function returns before workPath or the status changes. Otherwise
// DlgDirSelect answers nonzero for a directory entry, which picks status 6 over 2.
void OnSelectionChange(HWND dialog) {
    MainState& s = mainState();
    if (DetailWindowOpen()) SendCommand(dialog, CMD_SEND_PATH_TO_DETAIL);
    if (s.operationMode && s.settings.showSelectedOnly) {
        KeepSelectedOnly(dialog, s.currentFileList);
        MarkTargetMatches(dialog, s.currentFileList, IDC_TARGET_LIST);
        return;
    }
    if (s.operationMode) MarkTargetMatches(dialog, s.currentFileList, IDC_TARGET_LIST);
    char selected[kSelectSize] = {};
    const BOOL directory = DlgDirSelect(dialog, selected, s.currentFileList);
    CopyText(s.workPath, selected);
    ShowStatus(dialog, directory ? 6 : 2);
    ReReadSelection(dialog);
}

// What a drag reads and changes of the window's state (detail/drag/drag_link.h).
INT16 OperationModeForDrag() {
    return mainState().operationMode;
}
void SetOperationModeForDrag(INT16 mode) {
    mainState().operationMode = mode;
}
// A hover over the directory list: the copy or move it leads to starts from `source`.
void StartDirectoryModeForDrag(LPCSTR source) {
    MainState& s = mainState();
    s.operationMode = 1;
    CopyText(s.sourceDir, source);
    // The File-box items are only updated once the main window exists; the mode and sourceDir are
    // set in any case.
    if (HWND dialog = frameState().mainWindow) {
        SetDlgItemText(dialog, IDC_SOURCE_DIR, s.sourceDir);
        ShowItem(dialog, IDC_SOURCE_DIR);
    }
}
void SetPendingDropRefreshForDrag(INT16 value) {
    mainState().pendingDropRefresh = value;
}
void ClearMouseSelectionForDrag() {
    mainState().mouseSelection = 0;
}

// The drag code reads and changes the main window's state only through these five function
// pointers, so it must be linked before any drag runs.
void LinkDragsToMainWindow() {
    MainWindowDragLink link;
    link.operationMode = OperationModeForDrag;
    link.setOperationMode = SetOperationModeForDrag;
    link.startDirectoryMode = StartDirectoryModeForDrag;
    link.setPendingDropRefresh = SetPendingDropRefreshForDrag;
    link.clearMouseSelection = ClearMouseSelectionForDrag;
    SetMainWindowDragLink(link);
}

void OnDoubleClick(HWND dialog) {
    MainState& s = mainState();
    // Double clicks are ignored while a copy or move target is being chosen.
    if (s.operationMode) return;
    char selected[kSelectSize] = {};
    const BOOL directory = DlgDirSelect(dialog, selected, s.currentFileList);
    CopyText(s.workPath, selected);
    DropFinalDot(s.workPath);
    SetFileBox(dialog, s.workPath);
    if (directory) SelectAllReset(dialog);
    int command;
    // A directory always goes through IDC_OK, whatever mouseAction says. For a file, 102 also
    // sends OK, 103 sends Run, 104 sends View, and any other value opens the editor. Before a
    // directory's OK, SelectAllReset keeps the name in the File box.
    if (directory || s.settings.mouseAction == 102)
        command = IDC_OK;
    else if (s.settings.mouseAction == 103)
        command = IDC_RUN;
    else if (s.settings.mouseAction == 104)
        command = IDC_VIEW;
    else
        command = CMD_OPEN_IN_EDITOR;
    // The commands of Run, View and the editor are sent as menu commands (notification code 0).
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

} // namespace

int ListFiles(HWND dialog, char* spec, int listId, bool pathControl, UINT extraAttributes) {
    // Extra attributes are ORed onto the user's setting. Entering a directory, for example, adds
    // DDL_DIRECTORY so that one listing can also fill the tree.
    const UINT attributes = static_cast<UINT>(mainState().settings.listAttributes) | extraAttributes;
    // A shown list is filled with its drawing off and repainted once: thousands of inserts would
    // each invalidate it and renew its scroll bars. The hidden twin has nothing to draw.
    const bool shown = IsWindowVisible(GetDlgItem(dialog, listId));
    if (shown) SetRedraw(dialog, listId, false);
    // DlgDirList returns 0 when the spec cannot be listed. With pathControl, PathControl shows the
    // listed directory.
    const int listed = DlgDirList(dialog, spec, listId, pathControl ? IDC_PATH_CONTROL : 0, attributes);
    if (shown) {
        SetRedraw(dialog, listId, true);
        Repaint(dialog, listId);
    }
    return listed;
}

void MarkTargetMatches(HWND dialog, int source, int target) {
    SetRedraw(dialog, target, false);
    // The index -1 clears every selection in the target. Each selected source name then selects
    // only the first target entry that starts with it (LB_FINDSTRING matches prefixes), and the
    // target is scrolled back to its top.
    ListMessage(dialog, target, LB_SETSEL, FALSE, -1);
    for (int index : SelectedIndexes(dialog, source)) {
        std::string name = ItemText(dialog, source, index);
        LRESULT found = ListMessage(dialog, target, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(name.c_str()));
        if (found != LB_ERR) ListMessage(dialog, target, LB_SETSEL, TRUE, found);
    }
    SetRedraw(dialog, target, true);
    Repaint(dialog, target);
    ListMessage(dialog, target, LB_SETTOPINDEX, 0);
}

void MarkTargetNames(HWND dialog, int source, int target) {
    SetRedraw(dialog, source, false);
    SetRedraw(dialog, target, false);
    ListMessage(dialog, target, LB_SETSEL, FALSE, -1);
    for (int index : SelectedIndexes(dialog, source)) {
        std::string name = ItemText(dialog, source, index);
        // Unlike MarkTargetMatches, only identical names are selected, both lists are repainted,
        // and the scroll position is kept.
        LRESULT found = ListMessage(dialog, target, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(name.c_str()));
        if (found != LB_ERR) ListMessage(dialog, target, LB_SETSEL, TRUE, found);
    }
    SetRedraw(dialog, source, true);
    SetRedraw(dialog, target, true);
    Repaint(dialog, source);
    Repaint(dialog, target);
}

void KeepSelectedOnly(HWND dialog, int list) {
    SetRedraw(dialog, list, false);
    // The loop runs from the end so that a deletion never shifts an index still to be visited. An
    // LB_GETSEL error (negative) counts as unselected and is deleted too.
    for (LRESULT i = ListMessage(dialog, list, LB_GETCOUNT) - 1; i >= 0; --i) {
        if (ListMessage(dialog, list, LB_GETSEL, static_cast<WPARAM>(i)) <= 0)
            ListMessage(dialog, list, LB_DELETESTRING, static_cast<WPARAM>(i));
    }
    SetRedraw(dialog, list, true);
    Repaint(dialog, list);
    ListMessage(dialog, list, LB_SETTOPINDEX, 0);
    if (DetailWindowOpen()) SendCommand(dialog, CMD_SEND_PATH_TO_DETAIL);
}

void MarkTargetList(HWND dialog) {
    const MainState& s = mainState();
    // A compareState of 0 marks by prefix; odd values mark identical names; even nonzero values
    // are left to MarkDifferingFiles.
    if (s.compareState == 0)
        MarkTargetMatches(dialog, s.currentFileList, IDC_TARGET_LIST);
    else if (s.compareState & 1)
        MarkTargetNames(dialog, s.currentFileList, IDC_TARGET_LIST);
    else
        MarkDifferingFiles(dialog, s.currentFileList, IDC_TARGET_LIST);
}

void OnFileList(HWND dialog, WORD code) {
    MainState& s = mainState();
    // While comparing, any notification only re-marks the target list, and history, selection and
    // double clicks are skipped.
    if (s.compareState) {
        MarkTargetList(dialog);
        return;
    }
    // The path left before the last change is recorded once, on the first file-list notification
    // after it.
    if (s.historyPending) {
        s.historyPending = 0;
        AddPathHistory(dialog, s.previousPath);
    }
    switch (code) {
        case LBN_SELCHANGE: OnSelectionChange(dialog); break;
        case LBN_DBLCLK: OnDoubleClick(dialog); break;
        case NOTIFY_REFRESH_SELECTION: ReReadSelection(dialog); break;
        default: break;
    }
}

LRESULT FileListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
    // One procedure serves both lists and picks the saved procedure by control ID. Any typed
    // character opens the zoom dialog and never reaches the list box.
    WNDPROC own = GetDlgCtrlID(list) == IDC_FILE_LIST_TWIN ? twinOwnProc : fileListOwnProc;
    if (msg == WM_CHAR) {
        OpenZoomDialog(list, static_cast<char>(wParam));
        return 0;
    }
    // Every other message goes through FileListMouse, which is given the current list and the
    // list's own procedure.
    return FileListMouse(list, msg, wParam, lParam, own, mainState().currentFileList);
}

void SubclassFileLists(HWND dialog) {
    // Both lists must be subclassed before FileListProc can receive messages, since it calls the
    // procedures saved here.
    fileListOwnProc = SubclassWindow(GetDlgItem(dialog, IDC_FILE_LIST), FileListProc);
    twinOwnProc = SubclassWindow(GetDlgItem(dialog, IDC_FILE_LIST_TWIN), FileListProc);
    LinkDragsToMainWindow();
}

} // namespace mw

} // namespace orvantex
