// The detail list and the main window: its selection mirrored into the main window's file list,
// double-clicks handed over, the transfer of command 1, and the list's own keys and drags.
#include <algorithm>
#include <cstring>
#include <string>

#include "detail/drag/drag_link.h"
#include "detail/drag/list_procs.h"
#include "detail/window/detail_internal.h"
#include "detail/window/detail_state.h"
#include "frame/frame_state.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

HWND MainWindow() {
    HWND main = frameState().mainWindow;
    // A handle to a window that no longer exists counts as no main window, so callers check only
    // for 0.
    return main && IsWindow(main) ? main : 0;
}

HWND MainList(int id) {
    HWND main = MainWindow();
    return main ? GetDlgItem(main, id) : 0;
}

// The index of `name` in `list` (exact, case-insensitive), or LB_ERR.
LRESULT Find(HWND list, LPCSTR name) {
    if (!list) return LB_ERR;
    // Starting at -1 searches the whole list from the top; LB_ERR comes back for no list or no
    // match.
    return SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
}

void Notify(int listId, WORD code) {
    HWND main = MainWindow();
    if (!main) return;
    // Built as the main window's own list would send it: the id in wParam, the control's handle
    // and the code packed in lParam.
    SendMessage(main, WM_COMMAND, static_cast<WPARAM>(listId), MAKELPARAM(GetDlgItem(main, listId), code));
}

const DetailEntry* ItemEntry(int index) {
    return EntryOf(SendMessage(detailState().list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

WNDPROC& ListBoxProc() {
    // Holds the list box procedure the subclass replaced, which FileListMouse hands messages on
    // to.
    static WNDPROC proc = nullptr;
    return proc;
}

// The detail list's procedure: Tab leads to the button bar (counted for the focus cycle), Enter
// acts as a double-click; then the keys, and the mouse with its drags, go on as on every file list.
LRESULT DetailListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DetailState& s = detailState();
    // Only a list whose parent is the detail window moves focus on Tab; the key is still passed on
    // below.
    if (msg == WM_KEYDOWN && wParam == VK_TAB && GetParent(hwnd) == s.window) {
        ++s.focusCounter;
        if (s.buttonBar) SetFocus(s.buttonBar);
    }
    if (msg == WM_KEYDOWN && wParam == VK_RETURN && s.window)
        SendMessage(s.window, WM_COMMAND, IDC_DETAIL_LIST, MAKELPARAM(hwnd, LBN_DBLCLK));
    return FileListMouse(hwnd, msg, wParam, lParam, ListBoxProc(), IDC_DETAIL_LIST);
}

// A drag names a detail entry by its name; a directory keeps its brackets.
std::string EntryName(HWND list, int index) {
    const DetailEntry* e = EntryOf(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // strnlen stops at the 15-byte field, so a name without a terminator still gives at most 15
    // characters.
    return e ? std::string(e->name, strnlen(e->name, kDetailNameSize)) : std::string();
}

} // namespace

void HookDetailListKeys(HWND list) {
    // The replaced procedure is kept before DetailListProc chains to it; drags then read entry
    // names through EntryName.
    ListBoxProc() = SubclassWindow(list, DetailListProc);
    SetDetailNameReader(EntryName);
}

void DetailSelectionChanged() {
    DetailState& s = detailState();
    HWND files = MainList(mainState().currentFileList);
    HWND tree = MainList(IDC_DIRECTORY_TREE);
    // Only a directory at the caret moves the directory tree.
    const LRESULT caret = SendMessage(s.list, LB_GETCARETINDEX, 0, 0);
    const LRESULT count = SendMessage(s.list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const DetailEntry* e = ItemEntry(static_cast<int>(i));
        if (!e) continue;
        // LB_GETSEL is positive for a selected item and negative on error, so only a positive
        // result selects the main list's match.
        const LRESULT selected = SendMessage(s.list, LB_GETSEL, static_cast<WPARAM>(i), 0);
        // Matching is by name, so an entry the main file list lacks is skipped.
        if (LRESULT found = Find(files, e->name); found != LB_ERR)
            SendMessage(files, LB_SETSEL, selected > 0 ? TRUE : FALSE, found);
        if (e->attributes == kPlainDirectory && i == caret) {
            if (LRESULT found = Find(tree, e->name); found != LB_ERR) {
                SendMessage(tree, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
                Notify(IDC_DIRECTORY_TREE, LBN_SELCHANGE);
            }
        }
    }
    // The file list's change is announced once after the loop, not per item.
    Notify(mainState().currentFileList, LBN_SELCHANGE);
}

void DetailDoubleClick() {
    DetailState& s = detailState();
    const LRESULT caret = SendMessage(s.list, LB_GETCARETINDEX, 0, 0);
    const DetailEntry* e = ItemEntry(static_cast<int>(caret));
    HWND main = MainWindow();
    if (!e || !main) return;
    char* workPath = mainState().workPath;
    // "[..]" runs the main window's Up command instead of opening a tree line.
    if (e->attributes == kPlainDirectory && e->name[1] == '.' && e->name[2] == '.') {
        SendMessage(main, WM_COMMAND, IDC_UP, 0);
        return;
    }
    if (e->attributes == kPlainDirectory) {
        HWND tree = MainList(IDC_DIRECTORY_TREE);
        if (LRESULT found = Find(tree, e->name); found != LB_ERR)
            SendMessage(tree, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        char text[mw::kPathSize] = {};
        const LRESULT current = SendMessage(tree, LB_GETCURSEL, 0, 0);
        // The tree text is read only when it fits the path buffer; otherwise text stays empty and
        // workPath becomes empty.
        if (current != LB_ERR &&
            SendMessage(tree, LB_GETTEXTLEN, static_cast<WPARAM>(current), 0) < mw::kPathSize)
            SendMessage(tree, LB_GETTEXT, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(text));
        // The first character and the last ']' are dropped: a tree line "[docs]" leaves "docs" in
        // workPath.
        const char* inner = text[0] ? text + 1 : text;
        std::string taken = inner;
        // Cut to kPathSize - 1 so the copy and its zero fit workPath.
        taken.resize(std::min<std::size_t>(taken.size(), mw::kPathSize - 1));
        std::memcpy(workPath, taken.c_str(), taken.size() + 1);
        if (char* close = std::strrchr(workPath, ']')) *close = '\0';
        Notify(IDC_DIRECTORY_TREE, LBN_DBLCLK);
        return;
    }
    HWND files = MainList(mainState().currentFileList);
    if (LRESULT found = Find(files, e->name); found != LB_ERR) SendMessage(files, LB_SETSEL, TRUE, found);
    // The whole 15-byte name, zero included, becomes workPath before the file list hears the
    // double-click.
    std::memcpy(workPath, e->name, kDetailNameSize);
    Notify(mainState().currentFileList, LBN_DBLCLK);
}

void TransferSelection() {
    DetailState& s = detailState();
    HWND files = MainList(mainState().currentFileList);
    if (files) {
        SendMessage(files, WM_SETREDRAW, FALSE, 0);
        // An index of -1 clears every selection in the main file list before the detail selection
        // is copied over.
        SendMessage(files, LB_SETSEL, FALSE, -1);
        const LRESULT count = SendMessage(s.list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            const DetailEntry* e = ItemEntry(static_cast<int>(i));
            // Plain directories are never transferred, only files and other entries.
            if (!e || e->attributes == kPlainDirectory) continue;
            if (SendMessage(s.list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
            if (LRESULT found = Find(files, e->name); found != LB_ERR)
                SendMessage(files, LB_SETSEL, TRUE, found);
        }
        SendMessage(files, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(files, nullptr, TRUE);
    }
    // Posted, not sent, so the detail window closes after this returns, even when the main file
    // list is gone.
    PostMessage(s.window, WM_COMMAND, IDCANCEL, 0);
}

} // namespace orvantex
