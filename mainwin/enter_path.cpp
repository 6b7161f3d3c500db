// Command 1, where every directory change ends: the File box holds a pattern (list it), a drive,
// a path ending in a backslash, a directory to enter or a file to stay beside. Also UP, the
// Select-All reset before a change, and the File box's own notifications.
#include <cstdio>
#include <cstring>

#include "frame/helpers.h"
#include "mainwin/commands.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/other_windows.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// The status of a listing into the target list: the copy or move mode says what comes next.
void ShowModeStatus(HWND dialog) {
    const MainState& s = mainState();
    if (s.copyPending)
        ShowStatus(dialog, 4);
    else if (s.movePending)
        ShowStatus(dialog, 5);
}

// Lists `spec` into the file list while browsing, into the target list in an operation mode;
// `extraAttributes` go to the file list's listing.
int ListCurrentDirectory(HWND dialog, char* spec, UINT extraAttributes = 0) {
    MainState& s = mainState();
    int listed;
    if (!s.operationMode) {
        ShowStatus(dialog, 0);
        listed = ListFiles(dialog, spec, s.currentFileList, true, extraAttributes);
    } else {
        ShowModeStatus(dialog);
        listed = ListFiles(dialog, spec, IDC_TARGET_LIST, true);
    }
    TakeCurrentPath(dialog);
    if (s.operationMode) MarkTargetList(dialog);
    return listed;
}

void RefillDrives(HWND dialog) {
    FillDriveBox(dialog);
    SelectCurrentDrive(dialog);
}

// UP is hidden at a root, where PathControl ends with a backslash.
void ShowUpByPath(HWND dialog) {
    char path[kPathSize];
    ReadItemText(dialog, IDC_PATH_CONTROL, path);
    ShowWindow(GetDlgItem(dialog, IDC_UP), LastChar(path) == '\\' ? SW_HIDE : SW_SHOW);
}

// After an UP step the directory just left is scrolled to the top of the tree.
void ScrollToDirectoryLeft(HWND dialog) {
    char entry[kPathSize + 1];
    std::snprintf(entry, sizeof entry, "[%s", mainState().upFromName);
    LRESULT index = SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(entry));
    if (index != LB_ERR)
        SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

// The part of `path` after its drive and directory.
const char* PatternPart(const char* path) {
    const char* last = path;
    for (const char* p = path; *p; p = AnsiNext(p))
        if (*p == '\\' || *p == ':') last = p + 1;
    return last;
}

void EnterPattern(HWND dialog) {
    MainState& s = mainState();
    char spec[kSelectSize];
    CopyText(spec, s.workPath);
    // Browsing all names, one walk of the directory fills both the file list and the tree.
    const UINT listAttributes = static_cast<UINT>(s.settings.listAttributes);
    const bool oneWalk = !s.operationMode && FileListingCanFillTree(PatternPart(spec), listAttributes);
    if (oneWalk) ListTreeFromNextFileListing();
    const int listed = ListCurrentDirectory(dialog, spec, oneWalk ? DDL_DIRECTORY : 0);
    CopyText(s.workPath, spec);
    const bool treeFilled = oneWalk && listed;
    if (treeFilled) FillTreeFromFileList(dialog, s.currentFileList, (listAttributes & DDL_DIRECTORY) != 0);
    if (listed && HasWildcard(s.workPath)) {
        CopyText(s.fileSpec, s.workPath);
    } else if (!listed) {
        MessageBeep(1);
        DosSetDrive(2, nullptr);
    }
    SetFileBox(dialog, s.fileSpec);
    if (!treeFilled) ListDirectoryTree(dialog, s.workPath);
    TakeCurrentPath(dialog);
    RefillDrives(dialog);
    TellOtherWindows(dialog, CMD_SHOW_DIRECTORY, true);
    ShowResourceFigures(dialog, true);
    ShowWindow(GetDlgItem(dialog, IDC_UP), LastChar(s.currentPathText) == '\\' ? SW_HIDE : SW_SHOW);
    RefreshSelection(dialog);
}

void EnterName(HWND dialog) {
    MainState& s = mainState();
    char target[kSelectSize];
    OFSTRUCT info;
    if (OpenFile(s.workPath, &info, OF_EXIST) == HFILE_ERROR) {
        CopyText(target, s.workPath);
        AppendPathPart(target, s.fileSpec);
    } else {
        CopyText(target, s.fileSpec);
    }
    // Browsing all names, one walk of the directory fills both the file list and the tree.
    const UINT listAttributes = static_cast<UINT>(s.settings.listAttributes);
    const bool oneWalk = !s.operationMode && FileListingCanFillTree(s.fileSpec, listAttributes);
    if (!(oneWalk ? EnterTreeDirectory(dialog, target) : ListDirectoryTree(dialog, target))) {
        MessageBeep(MB_ICONEXCLAMATION);
        SetFileBox(dialog, s.fileSpec);
        SendCommand(dialog, IDC_OK);
        RefreshSelection(dialog);
        return;
    }
    TakeCurrentPath(dialog);
    if (s.wentUp) CopyText(s.workPath, s.fileSpec);
    RefillDrives(dialog);
    if (!s.operationMode) CopyText(s.workPath, s.fileSpec);
    char spec[kSelectSize];
    CopyText(spec, s.workPath);
    const int listed = ListCurrentDirectory(dialog, spec, oneWalk ? DDL_DIRECTORY : 0);
    CopyText(s.workPath, spec);
    if (oneWalk && listed)
        FillTreeFromFileList(dialog, s.currentFileList, (listAttributes & DDL_DIRECTORY) != 0);
    else if (oneWalk)
        ListDirectoryTree(dialog, "*.*");
    TellOtherWindows(dialog, CMD_SHOW_DIRECTORY, true);
    if (!listed) {
        ShowResourceFigures(dialog, true);
        if (s.operationMode) {
            RefreshSelection(dialog);
            return;
        }
        ShowStatus(dialog, 2);
        CopyPathToClipboard(dialog);
        return;
    }
    ListDirectoryTreeAgain(dialog, s.workPath);
    TakeCurrentPath(dialog);
    RefillDrives(dialog);
    if (HasWildcard(s.workPath)) CopyText(s.fileSpec, s.workPath);
    SetFileBox(dialog, s.fileSpec);
    ShowResourceFigures(dialog, true);
    ShowUpByPath(dialog);
    CopyText(s.workPath, s.fileSpec);
    RefreshSelection(dialog);
    if (s.wentUp) ScrollToDirectoryLeft(dialog);
}

} // namespace

void SelectAllReset(HWND dialog) {
    const MainState& s = mainState();
    if (s.selectAllNext != 0 || s.operationMode != 0) return;
    // DeSelect All ends by putting the pattern into the File box; the directory about to be
    // entered must stay there for the command 1 that follows.
    char entry[kFileSpecSize];
    ReadItemText(dialog, IDC_FILE_SPEC_BOX, entry, kFileBoxLimit);
    SendCommand(dialog, CMD_SELECT_ALL);
    SetFileBox(dialog, entry);
}

void EnterFileBoxText(HWND dialog) {
    MainState& s = mainState();
    s.historyPending = 0;
    if (s.compareState) ShowStatus(dialog, (s.compareState & 1) ? 67 : 68);
    ReadItemText(dialog, IDC_FILE_SPEC_BOX, s.workPath, 79);
    s.wentUp = static_cast<INT16>(CheckFileSpecText(dialog, s.workPath));
    AddPathHistory(dialog, s.currentPathText);
    const char last = LastChar(s.workPath);
    if (last == ':' || last == '\\') {
        const std::size_t used = std::strlen(s.workPath);
        CopyText(s.workPath + used, sizeof s.workPath - used, s.fileSpec);
    }
    if (HasWildcard(s.workPath))
        EnterPattern(dialog);
    else
        EnterName(dialog);
}

void GoUp(HWND dialog) {
    MainState& s = mainState();
    s.upPressed = 1;
    SetFileBox(dialog, ResourceText(IDS_DOT_DOT));
    const char* slash = FindLastChar(s.currentPathText, '\\');
    CopyText(s.upFromName, slash ? slash + 1 : s.currentPathText);
    SelectAllReset(dialog);
    EnterFileBoxText(dialog);
}

void OnFileBox(HWND dialog, WORD code) {
    if (code != EN_CHANGE) return;
    MainState& s = mainState();
    ReadItemText(dialog, IDC_FILE_SPEC_BOX, s.workPath, 79);
    const bool empty = s.workPath[0] == '\0';
    EnableWindow(GetDlgItem(dialog, IDC_OK), !empty);
    const bool fitToRun = !empty && !HasWildcard(s.workPath) && LastChar(s.workPath) != '\\';
    if (IsProgramFile(s.workPath)) EnableWindow(GetDlgItem(dialog, IDC_RUN), fitToRun);
    GrayMenuItems(dialog, {CMD_RUN}, !fitToRun);
}

} // namespace mw

} // namespace orvantex
