// DirectoryTree (305): the levels of the current path above its sorted subdirectories, and what
// a pick in it does. A pick made with the keyboard only fills the File box; one made with the
// mouse enters the directory at once.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/helpers.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

WNDPROC treeOwnProc = nullptr;

void InsertTreeEntry(HWND dialog, int position, const char* entry) {
    SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_INSERTSTRING, static_cast<WPARAM>(position),
                       reinterpret_cast<LPARAM>(entry));
}

// Adds the level entries of the path in PathControl at positions 0, 1, 2 ...
void AddPathLevels(HWND dialog) {
    char path[128];
    ReadItemText(dialog, IDC_PATH_CONTROL, path, 127);
    char entry[160];
    int level = 0;
    char* part = path;
    for (char* slash = FindChar(part, '\\'); slash; slash = FindChar(part, '\\')) {
        *slash = '\0';
        std::snprintf(entry, sizeof entry, "[<%02i%s%s]", level, part, FindChar(part, ':') ? "\\" : "");
        InsertTreeEntry(dialog, level, entry);
        ++level;
        part = slash + 1;
    }
    if (*part) {
        std::snprintf(entry, sizeof entry, "[>%02i%s]", level, part);
        InsertTreeEntry(dialog, level, entry);
    } else {
        // The root: its single entry is the current level.
        SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_DELETESTRING, 0, 0);
        std::snprintf(entry, sizeof entry, "[>%02i%s\\]", 0, path);
        InsertTreeEntry(dialog, 0, entry);
    }
}

// The path cut right behind its (level + 1)-th backslash: the directory of that level.
void PathOfLevel(const char* pathControl, int level, char* out, std::size_t size) {
    CopyText(out, size, pathControl);
    if (level == 0) {
        if (std::strlen(out) > 3) out[3] = '\0';
        return;
    }
    char* p = out;
    for (int seen = 0; seen <= level; ++seen) {
        char* slash = FindChar(p, '\\');
        if (!slash) return; // fewer levels than the entry says: keep the whole path
        p = slash + 1;
    }
    *p = '\0';
}

// The tree shows every subdirectory whatever the file pattern: a pattern at the end of the
// path is listed as "*.*".
void AllDirectoriesPattern(char* spec, std::size_t size) {
    char* last = spec;
    for (char* p = spec; *p; p = AnsiNext(p))
        if (*p == '\\' || *p == ':') last = p + 1;
    if (HasWildcard(last)) CopyText(last, size - static_cast<std::size_t>(last - spec), "*.*");
}

// The directory whose every subdirectory the tree lists now ("" when its last listing had a
// narrower pattern or failed), for the second listing of one directory change.
char treeDirectory[kPathSize] = {};
// The directory has been entered and the tree is to be filled from the file listing.
bool treeWaitsForFiles = false;

void SetTreeRedraw(HWND dialog, bool on) {
    SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

// A pattern with no drive or directory part: listing it never changes the directory.
bool IsBarePattern(const char* path) {
    return HasWildcard(path) && !std::strpbrk(path, ":\\/");
}

} // namespace

int ListDirectoryTree(HWND dialog, const char* path) {
    char spec[kSelectSize];
    CopyText(spec, path);
    AllDirectoriesPattern(spec, sizeof spec);
    mainState().drawing.maxListExtent = 0;
    treeDirectory[0] = '\0';
    treeWaitsForFiles = false;
    // Filled with its drawing off (the levels go in at the top one by one) and repainted once.
    SetTreeRedraw(dialog, false);
    const int listed = DlgDirList(dialog, spec, IDC_DIRECTORY_TREE, IDC_PATH_CONTROL, kTreeAttributes);
    if (listed) {
        SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_SETHORIZONTALEXTENT, 0, 0);
        if (std::strcmp(spec, "*.*") == 0) ReadItemText(dialog, IDC_PATH_CONTROL, treeDirectory);
        AddPathLevels(dialog);
        LRESULT parent = SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_FINDSTRING,
                                            static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[..]"));
        if (parent != LB_ERR)
            SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_DELETESTRING, static_cast<WPARAM>(parent), 0);
    }
    SetTreeRedraw(dialog, true);
    if (listed) InvalidateRect(GetDlgItem(dialog, IDC_DIRECTORY_TREE), nullptr, TRUE);
    return listed;
}

int EnterTreeDirectory(HWND dialog, const char* path) {
    char spec[kSelectSize];
    CopyText(spec, path);
    AllDirectoriesPattern(spec, sizeof spec);
    if (!DlgDirList(dialog, spec, 0, IDC_PATH_CONTROL, kTreeAttributes)) return 0;
    treeDirectory[0] = '\0';
    treeWaitsForFiles = std::strcmp(spec, "*.*") == 0;
    if (treeWaitsForFiles) return 1;
    // A narrower pattern than the file listing's: the tree is listed now, in the directory entered.
    char entered[kSelectSize];
    ReadItemText(dialog, IDC_PATH_CONTROL, entered);
    AppendPathPart(entered, spec);
    return ListDirectoryTree(dialog, entered);
}

void ListTreeFromNextFileListing() {
    treeDirectory[0] = '\0';
    treeWaitsForFiles = true;
}

bool FileListingCanFillTree(const char* spec, UINT attributes) {
    // Hidden and system directories are not the tree's, and an exclusive listing leaves some out.
    constexpr UINT kSharable = DDL_READONLY | DDL_ARCHIVE | DDL_DIRECTORY;
    return std::strcmp(spec, "*.*") == 0 && (attributes & ~kSharable) == 0;
}

void FillTreeFromFileList(HWND dialog, int list, bool keepInList) {
    std::vector<std::string> directories;
    HWND files = GetDlgItem(dialog, list);
    SendMessage(files, WM_SETREDRAW, FALSE, 0);
    // From the end, so that taking an entry out moves as few of the others as possible.
    for (LRESULT i = SendMessage(files, LB_GETCOUNT, 0, 0) - 1; i >= 0; --i) {
        char text[kSelectSize] = {};
        if (SendMessage(files, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= kSelectSize) continue;
        SendMessage(files, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (text[0] != '[') continue;
        if (std::strcmp(text, "[..]") != 0) directories.emplace_back(text);
        if (!keepInList) SendMessage(files, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    }
    SendMessage(files, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(files, nullptr, TRUE);
    if (!treeWaitsForFiles) return;
    treeWaitsForFiles = false;

    mainState().drawing.maxListExtent = 0;
    SetTreeRedraw(dialog, false);
    SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : directories)
        SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(entry.c_str()));
    SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_SETHORIZONTALEXTENT, 0, 0);
    ReadItemText(dialog, IDC_PATH_CONTROL, treeDirectory);
    AddPathLevels(dialog);
    SetTreeRedraw(dialog, true);
    InvalidateRect(GetDlgItem(dialog, IDC_DIRECTORY_TREE), nullptr, TRUE);
}

int ListDirectoryTreeAgain(HWND dialog, const char* path) {
    char current[kPathSize];
    ReadItemText(dialog, IDC_PATH_CONTROL, current);
    if (treeDirectory[0] && IsBarePattern(path) && std::strcmp(current, treeDirectory) == 0) return 1;
    return ListDirectoryTree(dialog, path);
}

void OnDirectoryTree(HWND dialog, WORD code) {
    MainState& s = mainState();
    if (code == LBN_DBLCLK) {
        SelectAllReset(dialog);
        SetFileBox(dialog, s.workPath);
        SendCommand(dialog, IDC_OK);
        RefreshSelection(dialog);
        return;
    }
    if (code != LBN_SELCHANGE) return;
    LRESULT index = SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return;
    char text[kSelectSize] = {};
    if (SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) >=
        kSelectSize)
        return;
    SendDlgItemMessage(dialog, IDC_DIRECTORY_TREE, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text));
    CopyText(s.workPath, text);
    if (text[1] == '>') {
        SetFileBox(dialog, s.fileSpec);
        return;
    }
    EnableItems(dialog, {IDC_DELETE, IDC_RUN}, false);
    GrayMenuItems(dialog, {CMD_DELETE, CMD_RUN}, true);
    char selected[kSelectSize] = {};
    DlgDirSelect(dialog, selected, IDC_DIRECTORY_TREE);
    AppendPathPart(selected, s.fileSpec);
    if (selected[0] == '<') {
        int level = (selected[1] - '0') * 10 + (selected[2] - '0');
        char pathControl[kPathSize];
        ReadItemText(dialog, IDC_PATH_CONTROL, pathControl);
        PathOfLevel(pathControl, level, s.workPath, sizeof s.workPath);
    } else {
        CopyText(s.workPath, selected);
    }
    SetFileBox(dialog, s.workPath, true);
    ShowStatus(dialog, 1);
    if (s.mouseSelection) {
        SelectAllReset(dialog);
        SendCommand(dialog, IDC_OK);
        RefreshSelection(dialog);
        s.mouseSelection = 0;
    }
}

LRESULT DirectoryTreeProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The list box reports a mouse selection while it handles the press, so the press is noted
    // before the list sees it; a key clears the note before its own selection is reported.
    if (msg == WM_LBUTTONDOWN) mainState().mouseSelection = 1;
    if (msg == WM_KEYDOWN) mainState().mouseSelection = 0;
    LRESULT result = CallWindowProc(treeOwnProc, list, msg, wParam, lParam);
    if (msg == WM_KEYDOWN) mainState().mouseSelection = 0;
    if (msg == WM_RBUTTONDOWN) SendCommand(GetParent(list), CMD_MOUSE_OPTIONS);
    return result;
}

void SubclassDirectoryTree(HWND dialog) {
    treeOwnProc = SubclassWindow(GetDlgItem(dialog, IDC_DIRECTORY_TREE), DirectoryTreeProc);
}

} // namespace mw

} // namespace orvantex
