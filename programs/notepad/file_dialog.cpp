// The Open and Save As dialog: a file name, the current directory and a list of its text files,
// directories and drives. Choosing a directory or drive, or typing a pattern, lists it instead.
#include <string>

#include "commands.h"
#include "messages.h"
#include "notepad_ids.h"
#include "text_file.h"
#include "win16/program.h"

namespace notepad {

namespace {

// Directories and drives are listed whatever the pattern, after the files that match it.
constexpr UINT kFolderKinds = DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE;
constexpr int kSpecSize = 144;

std::string item_text(HWND dialog, int id) {
    char text[kSpecSize] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Lists `spec` ("*.TXT", "..\*.TXT", "A:"); the pattern it leaves goes into the name box.
bool list_directory(HWND dialog, const std::string& spec) {
    char buffer[kSpecSize] = {};
    lstrcpyn(buffer, spec.c_str(), sizeof buffer - 4);
    if (!DlgDirList(dialog, buffer, ID_FILE_LIST, ID_FILE_PATH, DDL_READWRITE)) return false;
    SendDlgItemMessage(dialog, ID_FILE_LIST, LB_DIR, kFolderKinds, reinterpret_cast<LPARAM>("*.*"));
    SetDlgItemText(dialog, ID_FILE_NAME, buffer);
    return true;
}

std::string pattern_of(HWND dialog, const Notepad& np) {
    const std::string typed = item_text(dialog, ID_FILE_NAME);
    if (typed.find_first_of("*?") != std::string::npos) return FileNamePart(typed);
    return LoadText(np.instance, STR_DEFAULT_PATTERN);
}

// The list's item chosen: a directory or drive is opened in the list, a file's name is taken.
void take_list_item(HWND dialog, const Notepad& np, bool open) {
    char item[128] = {};
    if (DlgDirSelect(dialog, item, ID_FILE_LIST)) {
        if (open) list_directory(dialog, std::string(item) + pattern_of(dialog, np));
        return;
    }
    SetDlgItemText(dialog, ID_FILE_NAME, item);
    if (open) PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

// OK: a pattern or a directory is listed; a name becomes a full path (".TXT" added when it has
// no extension) and ends the dialog.
void accept(HWND dialog, Notepad& np) {
    std::string typed = item_text(dialog, ID_FILE_NAME);
    while (!typed.empty() && typed.back() == ' ')
        typed.pop_back();
    if (typed.empty()) return;
    const std::string default_pattern = LoadText(np.instance, STR_DEFAULT_PATTERN);
    if (typed.find_first_of("*?") != std::string::npos || typed.back() == '\\' || typed.back() == ':') {
        const bool listed = list_directory(
            dialog, typed.back() == '\\' || typed.back() == ':' ? typed + default_pattern : typed);
        if (!listed) MessageBeep(0);
        return;
    }
    const std::string typed_path = FullPathOf(typed);
    if (!typed_path.empty() && IsDirectory(typed_path)) {
        list_directory(dialog, typed + "\\" + default_pattern);
        return;
    }
    if (FileNamePart(typed).find('.') == std::string::npos) typed += default_pattern.substr(1);
    const std::string path = FullPathOf(typed);
    if (path.empty()) {
        ShowMessage(dialog, STR_INVALID_NAME, typed, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    np.dialogChoice = path;
    EndDialog(dialog, IDOK);
}

BOOL init(HWND dialog, Notepad& np) {
    SetWindowText(dialog,
                  LoadText(np.instance, np.dialogSaves ? STR_SAVE_AS_CAPTION : STR_OPEN_CAPTION).c_str());
    list_directory(dialog, LoadText(np.instance, STR_DEFAULT_PATTERN));
    if (np.dialogSaves && !np.path.empty())
        SetDlgItemText(dialog, ID_FILE_NAME, FileNamePart(np.path).c_str());
    SendDlgItemMessage(dialog, ID_FILE_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    return TRUE;
}

BOOL file_dialog_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    Notepad* np = NotepadOf(dialog);
    if (!np) return FALSE;
    switch (msg) {
        case WM_INITDIALOG: return init(dialog, *np);
        case WM_COMMAND:
            switch (wParam) {
                case IDOK: accept(dialog, *np); return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
                case ID_FILE_LIST: {
                    const WORD code = HIWORD(lParam);
                    if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
                        take_list_item(dialog, *np, code == LBN_DBLCLK);
                    return TRUE;
                }
                default: return FALSE;
            }
        default: return FALSE;
    }
}

} // namespace

std::string AskFileName(Notepad& np, bool saves) {
    np.dialogSaves = saves;
    np.dialogChoice.clear();
    const int answer =
        DialogBox(np.instance, MAKEINTRESOURCE(NOTEPAD_FILE_DIALOG), np.frame, file_dialog_proc);
    ReactivateOwner(np.frame);
    if (answer == -1) DebugTrace("notepad", "the file dialog cannot be made");
    return answer == IDOK ? np.dialogChoice : std::string();
}

} // namespace notepad
