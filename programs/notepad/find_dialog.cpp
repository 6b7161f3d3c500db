// Find and Find Next: the small Find dialog asks for the text and whether case must match; the
// match found is selected in the edit.
#include <string>

#include "commands.h"
#include "messages.h"
#include "notepad_ids.h"
#include "text_search.h"
#include "win16/program.h"

namespace notepad {

namespace {

// The box is filled from the last search and all of its text is selected (0 to 0x7FFF), so typing
// replaces the old pattern. TRUE lets the dialog manager set the first focus.
BOOL init(HWND dialog, const Notepad& np) {
    SetDlgItemText(dialog, ID_FIND_TEXT, np.findText.c_str());
    CheckDlgButton(dialog, ID_FIND_CASE, np.matchCase ? 1 : 0);
    SendDlgItemMessage(dialog, ID_FIND_TEXT, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    return TRUE;
}

// An empty box only beeps and keeps the dialog open, so OK never leaves findText empty. Text
// longer than 255 characters is cut by the 256-byte buffer.
void accept(HWND dialog, Notepad& np) {
    char text[256] = {};
    GetDlgItemText(dialog, ID_FIND_TEXT, text, sizeof text);
    if (!text[0]) {
        MessageBeep(0);
        return;
    }
    np.findText = text;
    np.matchCase = IsDlgButtonChecked(dialog, ID_FIND_CASE) != 0;
    EndDialog(dialog, IDOK);
}

// FALSE leaves a message to the dialog manager, as for every message that comes while no Notepad
// record can be found through the owner.
BOOL find_dialog_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    Notepad* np = NotepadOf(dialog);
    if (!np) return FALSE;
    switch (msg) {
        case WM_INITDIALOG: return init(dialog, *np);
        case WM_COMMAND:
            if (wParam == IDOK)
                accept(dialog, *np);
            else if (wParam == IDCANCEL)
                EndDialog(dialog, IDCANCEL);
            else
                return FALSE;
            return TRUE;
        default: return FALSE;
    }
}

} // namespace

// The owner is reactivated after the modal box closes, whatever the answer. An answer of -1 means
// the dialog could not be made, and it counts as not accepted.
bool AskFindText(Notepad& np) {
    const int answer =
        DialogBox(np.instance, MAKEINTRESOURCE(NOTEPAD_FIND_DIALOG), np.frame, find_dialog_proc);
    ReactivateOwner(np.frame);
    if (answer == -1) DebugTrace("notepad", "the Find dialog cannot be made");
    return answer == IDOK;
}

void FindCommand(Notepad& np) {
    if (AskFindText(np)) FindNextCommand(np);
}

// An empty pattern opens the Find dialog instead. accept refuses empty text, so FindCommand comes
// back here only with a pattern, and the two never loop.
void FindNextCommand(Notepad& np) {
    if (np.findText.empty()) {
        FindCommand(np);
        return;
    }
    std::string text(static_cast<std::size_t>(GetWindowTextLength(np.edit)), '\0');
    GetWindowText(np.edit, text.data(), static_cast<int>(text.size() + 1));
    // The search starts after the selection, so that Find Next moves on from a match.
    const auto selection = static_cast<DWORD>(SendMessage(np.edit, EM_GETSEL, 0, 0));
    // The search begins at the selection's end (HIWORD): with "cat" selected at 4..7 it starts at
    // 7. It never wraps to the start; a miss only shows the message.
    const auto found = FindText(text, np.findText, HIWORD(selection), np.matchCase);
    if (!found) {
        ShowMessage(np.frame, STR_CANNOT_FIND, np.findText, MB_OK | MB_ICONASTERISK);
        return;
    }
    // A match at 7 for "cat" selects 7..10. The edit's limit of 65535 characters keeps both ends
    // within a WORD.
    const auto start = static_cast<WORD>(*found);
    const auto end = static_cast<WORD>(*found + np.findText.size());
    SendMessage(np.edit, EM_SETSEL, 0, MAKELPARAM(start, end));
}

} // namespace notepad
