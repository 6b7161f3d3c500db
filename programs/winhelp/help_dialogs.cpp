// The Search dialog (the keywords of the open file) and the Open dialog (a help file by name).
#include <string>

#include "help_state.h"
#include "help_window.h"
#include "winhelp_ids.h"

namespace winhelp {

namespace {

// The keyword list holds each keyword once per topic; the item data is the topic's context.
BOOL SearchInit(HWND dialog) {
    // With no help file open the list stays empty; TRUE lets the dialog set the default focus.
    const HelpWindow* h = Help();
    if (!h || !h->file) return TRUE;
    HWND list = GetDlgItem(dialog, ID_SEARCH_LIST);
    for (const auto& [word, context] : h->file->Keywords()) {
        // LB_ADDSTRING returns where the word landed, which can differ from the order added, so
        // the context is stored at that position.
        const auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(context));
    }
    // The first keyword is selected so that OK works without a click.
    SendMessage(list, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void SearchGoTo(HWND dialog) {
    HWND list = GetDlgItem(dialog, ID_SEARCH_LIST);
    const auto at = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) return;
    // The context is read before EndDialog, and the topic is shown only after the dialog has been
    // ended.
    const long context = static_cast<long>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    EndDialog(dialog, IDOK);
    if (HelpWindow* h = Help()) ShowTopic(*h, context);
}

BOOL SearchProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: return SearchInit(dialog);
        case WM_COMMAND:
            switch (wParam) {
                case ID_SEARCH_GOTO:
                // The Go To button and OK do the same.
                case IDOK: SearchGoTo(dialog); return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
                case ID_SEARCH_LIST:
                    if (HIWORD(lParam) == LBN_DBLCLK) SearchGoTo(dialog);
                    return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

BOOL OpenProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: SetDlgItemText(dialog, ID_OPEN_NAME, "*.HLP"); return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                char name[144] = {};
                GetDlgItemText(dialog, ID_OPEN_NAME, name, sizeof name);
                HelpWindow* h = Help();
                // If the file cannot be opened, the dialog stays open so the name can be
                // corrected.
                if (h && OpenHelpFile(*h, name, h->frame)) {
                    ShowContents(*h);
                    EndDialog(dialog, IDOK);
                }
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

// After a modal box, the frame is made active again only when no window is active and the frame
// still exists and is visible.
void ActivateAgain(HWND frame) {
    if (IsWindow(frame) && IsWindowVisible(frame) && GetActiveWindow() == 0) SetActiveWindow(frame);
}

} // namespace

void SearchCommand() {
    HelpWindow* h = Help();
    if (!h || !h->file) return;
    // The frame is taken before the dialog runs, and IsWindow checks it again afterwards.
    const HWND frame = h->frame;
    DialogBox(h->instance, MAKEINTRESOURCE(WINHELP_SEARCH_DIALOG), frame, SearchProc);
    ActivateAgain(frame);
}

void OpenCommand() {
    HelpWindow* h = Help();
    if (!h) return;
    const HWND frame = h->frame;
    DialogBox(h->instance, MAKEINTRESOURCE(WINHELP_OPEN_DIALOG), frame, OpenProc);
    ActivateAgain(frame);
}

} // namespace winhelp
