// The operation prompt: the question, the note about Ignore, and the single-file form that
// offers Yes and Cancel only.
#include "fileops/window/prompt_dialog.h"

#include <algorithm>

#include "fileops/window/progress_dialog.h"
#include "fileops/window/window_state.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Whether the question concerns a single file: one item selected, and not a directory or drive.
bool SingleFileSelected(HWND list) {
    // A missing list, no selection or more than one selected item gives the full four-button form.
    if (!list || SendMessage(list, LB_GETSELCOUNT, 0, 0) != 1) return false;
    INT16 index = 0;
    // Asking for at most one selected index fills `index`; any other count returned means the
    // index cannot be trusted.
    if (SendMessage(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&index)) != 1) return false;
    char text[256] = {};
    // A text of 256 or more characters would not fit the buffer with its terminator, so it is
    // treated as not a single file.
    if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) >= LRESULT{sizeof text}) return false;
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    // Directory and drive items begin with "[", so any other first character is a file.
    return text[0] != '[';
}

// Yes takes the place and size of No, so that Yes and Cancel stand side by side.
void OfferYesAndCancel(HWND dialog) {
    for (int id : {IDC_PROMPT_NOTE, IDC_PROMPT_NOTE_RULE, IDNO, IDIGNORE})
        HideItem(dialog, id);
    // GetWindowRect gives screen coordinates. Mapping both corners from the desktop (0) into the
    // dialog turns them into the client coordinates that MoveWindow needs for a child.
    RECT place;
    GetWindowRect(GetDlgItem(dialog, IDNO), &place);
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    MapWindowPoints(0, dialog, corners, 2);
    HWND yes = GetDlgItem(dialog, IDYES);
    MoveWindow(yes, corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y,
               TRUE);
    ShowWindow(yes, SW_SHOW);
}

void OnInit(HWND dialog) {
    const FileopsWindowState& s = fileopsWindowState();
    MessageBeep(MB_ICONQUESTION);
    SetDlgItemText(dialog, IDC_PROMPT_QUESTION, s.promptText.data());
    // The note is shown each time; OfferYesAndCancel hides it again for a single file.
    ShowItem(dialog, IDC_PROMPT_NOTE);
    if (SingleFileSelected(s.promptFileList)) OfferYesAndCancel(dialog);
}

} // namespace

BOOL PromptDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: OnInit(dialog); return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDYES:
                case IDNO:
                case IDCANCEL:
                case IDIGNORE:
                    // The answer is kept in the shared state, and AskOperationPrompt returns that
                    // instead of the dialog's result.
                    fileopsWindowState().promptAnswer = static_cast<int16_t>(wParam);
                    EndDialog(dialog, static_cast<int>(wParam));
                    return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

// The question is cut to 127 characters and ends with a zero. The answer starts as Cancel, so a
// dialog that ends without one of the four buttons reads as Cancel.
int AskOperationPrompt(const std::string& question, HWND fileList) {
    FileopsWindowState& s = fileopsWindowState();
    const std::size_t length = std::min(question.size(), s.promptText.size() - 1);
    std::copy_n(question.begin(), length, s.promptText.begin());
    s.promptText[length] = '\0';
    s.promptFileList = fileList;
    s.promptAnswer = IDCANCEL;
    // The owner is the open progress dialog or 0. A result of -1 means the dialog could not be
    // created.
    if (BWCCDialogBox(frameState().appInstance, MAKEINTRESOURCE(DLG_PROMPT), ProgressDialog(),
                      PromptDialogProc) == -1) {
        ReportDialogFailure();
        return IDCANCEL;
    }
    return s.promptAnswer;
}

} // namespace orvantex
