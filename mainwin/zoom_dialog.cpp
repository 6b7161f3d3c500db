// File List Zoom: a narrower listing of the current directory by typed prefix.
#include "mainwin/zoom_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/list_drawing.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// The edit text is at most 15 characters, so every pattern fits a 16-byte file pattern and more.
constexpr int kZoomTextLimit = 15;
// Set while OnInit writes the first character, so the EN_CHANGE that SetDlgItemText raises does
// not list the files a second time.
bool ignoreNextChange = false;

// Lists the files whose names start with the edit text. After startup, a text in which
// FindLastChar finds a dot gets "*" appended ("AB.C" gives "AB.C*"). Otherwise, and always at
// startup, the main window's file spec follows the text.
void ListByEditText(HWND dialog, bool startingUp) {
    const MainState& s = mainState();
    char text[kZoomTextLimit + 1];
    ReadItemText(dialog, IDC_ZOOM_EDIT, text, kZoomTextLimit);
    std::string pattern = text;
    if (!startingUp && FindLastChar(text, '.'))
        pattern += "*";
    else
        pattern += s.fileSpec;
    char spec[kSelectSize];
    // The pattern is cut to kSelectSize - 1 characters.
    CopyText(spec, pattern.c_str());
    // The kListDirectories bit is cleared from the list attributes, so DlgDirList is not asked for
    // directories.
    const UINT attributes = static_cast<UINT>(s.settings.listAttributes) & ~kListDirectories;
    DlgDirList(dialog, spec, IDC_ZOOM_LIST, 0, attributes);
}

// Each name selected in the zoom list that appears exactly in the main file list is added to that
// list's selection. Names not found there are skipped, and the main list's other selections are
// kept.
void SelectInMainList(HWND dialog) {
    HWND main = frameState().mainWindow;
    HWND mainList = GetDlgItem(main, mainState().currentFileList);
    int selectedCount = 0;
    const LRESULT count = SendDlgItemMessage(dialog, IDC_ZOOM_LIST, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendDlgItemMessage(dialog, IDC_ZOOM_LIST, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
        const LRESULT length =
            SendDlgItemMessage(dialog, IDC_ZOOM_LIST, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) continue;
        std::vector<char> name(static_cast<std::size_t>(length) + 1, '\0');
        SendDlgItemMessage(dialog, IDC_ZOOM_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(name.data()));
        const LRESULT found = SendMessage(mainList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(name.data()));
        if (found == LB_ERR) continue; // not in the main list: skipped
        SendMessage(mainList, LB_SETSEL, TRUE, found);
        ++selectedCount;
    }
    char text[kZoomTextLimit + 1];
    ReadItemText(dialog, IDC_ZOOM_EDIT, text, kZoomTextLimit);
    // Scrolls the main list so the first entry beginning with the typed text comes to the top.
    const LRESULT first =
        SendMessage(mainList, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (first != LB_ERR) SendMessage(mainList, LB_SETTOPINDEX, static_cast<WPARAM>(first), 0);
    // LB_SETSEL sends no notification, so the main window is told of the change as if its list had
    // sent LBN_SELCHANGE, and only when something was selected.
    if (selectedCount > 0)
        SendMessage(main, WM_COMMAND, static_cast<WPARAM>(mainState().currentFileList),
                    MAKELPARAM(mainList, LBN_SELCHANGE));
}

// No selection: the caret stands after the text, so typing goes on after what is there.
void PutCaretAtEnd(HWND dialog) {
    const WORD end = static_cast<WORD>(GetWindowTextLength(GetDlgItem(dialog, IDC_ZOOM_EDIT)));
    SendDlgItemMessage(dialog, IDC_ZOOM_EDIT, EM_SETSEL, 0, MAKELPARAM(end, end));
}

BOOL OnInit(HWND dialog, char typed) {
    const char text[2] = {typed, '\0'};
    ignoreNextChange = true;
    SetDlgItemText(dialog, IDC_ZOOM_EDIT, text);
    ignoreNextChange = false;
    ListByEditText(dialog, true);
    // The focus is placed here rather than by the dialog manager, which would select the typed
    // character so that the next one replaced it.
    SetFocus(GetDlgItem(dialog, IDC_ZOOM_EDIT));
    PutCaretAtEnd(dialog);
    // FALSE keeps the dialog manager from setting the focus itself.
    return FALSE;
}

void OnCommand(HWND dialog, int id, WORD code) {
    switch (id) {
        case IDC_ZOOM_EDIT:
            if (code == EN_CHANGE && !ignoreNextChange) ListByEditText(dialog, false);
            if (code == EN_SETFOCUS) PutCaretAtEnd(dialog);
            break;
        case IDC_ZOOM_LIST:
            if (code == LBN_DBLCLK) {
                // EndDialog only marks the dialog to close once this handler returns. The main
                // list's double-click notification therefore reaches the main window after the
                // selection was made and while the dialog is still up.
                SelectInMainList(dialog);
                EndDialog(dialog, 0);
                HWND main = frameState().mainWindow;
                const int list = mainState().currentFileList;
                SendMessage(main, WM_COMMAND, static_cast<WPARAM>(list),
                            MAKELPARAM(GetDlgItem(main, list), LBN_DBLCLK));
            }
            break;
        case IDOK:
            SelectInMainList(dialog);
            EndDialog(dialog, 0);
            break;
        // Cancel leaves the main list untouched.
        case IDCANCEL: EndDialog(dialog, 0); break;
        default: break;
    }
}

} // namespace

BOOL ZoomDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: return OnInit(dialog, static_cast<char>(lParam));
        // In this message layout the control's id is wParam and the notification code is the high
        // word of lParam.
        case WM_COMMAND: OnCommand(dialog, wParam, HIWORD(lParam)); return TRUE;
        case WM_DRAWITEM:
        case WM_MEASUREITEM: HandleListOwnerDraw(dialog, msg, lParam); return TRUE;
        default: return FALSE;
    }
}

void OpenZoomDialog(HWND list, char typed) {
    const int result =
        BWCCDialogBoxParam(frameState().appInstance, MAKEINTRESOURCE(DLG_FILE_LIST_ZOOM), list,
                           ZoomDialogProc, static_cast<LPARAM>(static_cast<unsigned char>(typed)));
    // -1 means the dialog could not be created.
    if (result == -1) ReportDialogFailure();
}

} // namespace mw

} // namespace orvantex
