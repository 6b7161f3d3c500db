// The new-name dialog: the edit starts with the old name, all selected; OK applies the typed
// pattern to the old name.
#include "fileops/window/new_name_dialog.h"

#include <algorithm>

#include "fileops/engine/name_pattern.h"
#include "fileops/window/window_state.h"
#include "frame/frame_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The edit accepts at most 32 typed characters, and OnOk's buffer is one longer to hold them and
// the terminating zero.
constexpr int kTypedLimit = 32;

// Copies at most the buffer's size less one (31) characters and always ends them with a zero, so a
// 40-character name keeps only its first 31.
void StoreRenameText(const std::string& text) {
    auto& buffer = fileopsWindowState().renameText;
    const std::size_t length = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), length, buffer.begin());
    buffer[length] = '\0';
}

// The old name comes from the shared state, which NewNameDialog filled before creating the dialog.
// The old-name control and the edit both start with it.
BOOL OnInit(HWND dialog) {
    const char* old_name = fileopsWindowState().renameText.data();
    HWND edit = GetDlgItem(dialog, IDC_RENAME_NEW_NAME);
    SendMessage(edit, EM_LIMITTEXT, kTypedLimit, 0);
    SetDlgItemText(dialog, IDC_RENAME_NEW_NAME, old_name);
    SetDlgItemText(dialog, IDC_RENAME_OLD_NAME, old_name);
    // Setting the text reports a change like typing does; OK waits for the user's own edit.
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    // A selection from 0 to -1 takes the whole text, so the first key typed replaces the old name.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
    SetFocus(edit);
    return FALSE; // the focus is set
}

// The owner is restored before the dialog ends, whether the dialog ends by OK or by Cancel.
void End(HWND dialog, int result) {
    if (HWND owner = fileopsWindowState().renameOwner) ShowWindow(owner, SW_SHOWNORMAL);
    EndDialog(dialog, result);
}

// The typed pattern is applied to the old name that is still in renameText. A pattern that gives
// no name beeps and leaves the dialog open with the old name kept; only a good result overwrites
// renameText.
void OnOk(HWND dialog) {
    char typed[kTypedLimit + 1] = {};
    GetDlgItemText(dialog, IDC_RENAME_NEW_NAME, typed, sizeof typed);
    const auto name = ApplyNamePattern(typed, fileopsWindowState().renameText.data());
    if (!name) {
        MessageBeep(0);
        return;
    }
    StoreRenameText(*name);
    End(dialog, 1);
}

} // namespace

BOOL NewNameDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: return OnInit(dialog);
        case WM_COMMAND:
            switch (wParam) {
                case IDC_RENAME_NEW_NAME:
                    // In this WM_COMMAND, HIWORD(lParam) carries the edit's notification, so only
                    // a change to the edit enables OK.
                    if (HIWORD(lParam) == EN_CHANGE) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
                    return TRUE;
                case IDOK: OnOk(dialog); return TRUE;
                case IDCANCEL: End(dialog, 0); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

// The dialog call passes no data to the procedure, so the name and the owner travel through the
// shared state. renameOwner is cleared once the dialog is gone.
int NewNameDialog(HWND owner, std::string& name) {
    StoreRenameText(name);
    fileopsWindowState().renameOwner = owner;
    const int result =
        BWCCDialogBox(frameState().appInstance, MAKEINTRESOURCE(DLG_RENAME), owner, NewNameDialogProc);
    fileopsWindowState().renameOwner = 0;
    if (result == 1) name = fileopsWindowState().renameText.data();
    // Any result other than -1 or 1 counts as Cancel and leaves `name` unchanged.
    return result == -1 ? -1 : (result == 1 ? 1 : 0);
}

} // namespace orvantex
