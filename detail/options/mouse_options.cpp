// Mouse Options (dialog 56): what a double click on a file does, and the editor's command line.
#include "detail/options/options_state.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

namespace {

// Init copies the record's action and editor path into the kept state, so the dialog only edits
// copies and the record changes on OK alone. The stored action is the control id of a radio
// button, which is what CheckRadioButton is given to check.
void Init(HWND dialog) {
    OptionsState& s = optionsState();
    s.keptMouseAction = s.settings->mouseAction;
    CheckRadioButton(dialog, IDC_MOUSE_COPY_PATH, IDC_MOUSE_EDITOR, s.keptMouseAction);
    // lstrcpyn copies at most kEditorPathSize - 1 characters and always ends the copy with a zero.
    lstrcpyn(s.mouseEditor, s.settings->editorPath, kEditorPathSize);
    SetDlgItemText(dialog, IDC_MOUSE_EDITOR_PATH, s.mouseEditor);
}

BOOL MouseOptionsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    OptionsState& s = optionsState();
    switch (msg) {
        case WM_INITDIALOG: Init(dialog); return TRUE;
        case WM_COMMAND:
            switch (const int id = CommandId(wParam)) {
                case IDC_MOUSE_COPY_PATH:
                case IDC_MOUSE_RUN:
                case IDC_MOUSE_VIEW:
                case IDC_MOUSE_EDITOR:
                    // The button's own id becomes the kept action, so the action is always one of
                    // the four ids in the group.
                    CheckRadioButton(dialog, IDC_MOUSE_COPY_PATH, IDC_MOUSE_EDITOR, id);
                    s.keptMouseAction = id;
                    return TRUE;
                // The box is read again on every change, so mouseEditor holds the box's latest
                // text when OK is pressed.
                case IDC_MOUSE_EDITOR_PATH:
                    // At most 95 characters are kept, whatever the box holds.
                    if (NotifyCode(lParam) == EN_CHANGE)
                        GetDlgItemText(dialog, IDC_MOUSE_EDITOR_PATH, s.mouseEditor, kEditorPathSize);
                    return TRUE;
                case IDOK:
                    // The kept id is narrowed to INT16 to fit the record's field.
                    s.settings->mouseAction = static_cast<INT16>(s.keptMouseAction);
                    lstrcpyn(s.settings->editorPath, s.mouseEditor, kEditorPathSize);
                    CloseOptionDialog(dialog, SW_SHOWNORMAL);
                    return TRUE;
                // Cancel writes nothing back. The kept values are left as they were, and the next
                // Init overwrites them.
                case IDCANCEL: CloseOptionDialog(dialog, SW_SHOWNORMAL); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

} // namespace

// Returns what RunOptionDialog returns: 0 once the dialog is closed, or -1 after the failure has
// been reported.
int RunMouseOptions(HWND owner, SettingsRecord& settings) {
    return RunOptionDialog(DLG_MOUSE_OPTIONS, owner, settings, MouseOptionsProc);
}

} // namespace orvantex
