// File > Open and Save As (a Clipboard file, or plain text for a name ending in .TXT) and
// Edit > Delete.
#include <string>

#include "clip_data.h"
#include "clipbrd_ids.h"
#include "viewer_state.h"

namespace clipbrd {

namespace {

// Carries what the file dialog needs across its messages: whether it saves, and the full path on
// OK.
struct FileDialog {
    bool saves = false;
    std::string choice; // the full path chosen
};
// DialogBox passes no pointer, so FileDialogProc reaches the caller's FileDialog only through
// this; it is set only while AskFileName runs the dialog.
FileDialog* gDialog = nullptr; // the one file dialog open (it is modal)

std::string FullPath(const std::string& typed) {
    OFSTRUCT of;
    // OF_PARSE builds the full path without opening the file; a name that cannot be parsed gives
    // an empty string.
    if (OpenFile(typed.c_str(), &of, OF_PARSE) == HFILE_ERROR) return "";
    return of.szPathName;
}

bool Exists(const std::string& path) {
    OFSTRUCT of;
    return OpenFile(path.c_str(), &of, OF_EXIST) != HFILE_ERROR;
}

std::string NameOf(const std::string& path) {
    // With no backslash or colon, npos + 1 wraps to 0 and the whole path is the name;
    // "C:\DATA\A.CLP" gives "A.CLP".
    return path.substr(path.find_last_of("\\:") + 1);
}

bool EndsWithText(const std::string& path) {
    // A name shorter than four characters is compared whole, so it never matches.
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    AnsiUpperBuff(tail.data(), static_cast<UINT>(tail.size()));
    return tail == ".TXT";
}

BOOL FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    // Messages that arrive while no file dialog is running get the default handling.
    if (!gDialog) return FALSE;
    switch (msg) {
        case WM_INITDIALOG: {
            const auto instance = static_cast<HINSTANCE>(GetWindowWord(dialog, GWW_HINSTANCE));
            SetWindowText(
                dialog, LoadText(instance, gDialog->saves ? STR_SAVE_AS_CAPTION : STR_OPEN_CAPTION).c_str());
            char directory[64] = {};
            DosGetCurDir(0, directory);
            // The drive number counts from 0, so 0 shows as "a:\" followed by the current
            // directory.
            const std::string shown =
                std::string(1, static_cast<char>('a' + DosGetDrive())) + ":\\" + directory;
            SetDlgItemText(dialog, ID_FILE_PATH, shown.c_str());
            SetDlgItemText(dialog, ID_FILE_NAME, "CLIPBRD.CLP");
            // Selects all of the suggested name so that typing replaces it.
            SendDlgItemMessage(dialog, ID_FILE_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK) {
                char typed[144] = {};
                GetDlgItemText(dialog, ID_FILE_NAME, typed, sizeof typed);
                const std::string path = FullPath(typed);
                // A name that cannot be parsed beeps and keeps the dialog open for another try.
                if (path.empty()) {
                    MessageBeep(0);
                    return TRUE;
                }
                gDialog->choice = path;
                EndDialog(dialog, IDOK);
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

std::string AskFileName(Viewer& v, bool saves) {
    FileDialog d;
    d.saves = saves;
    gDialog = &d;
    const int answer = DialogBox(v.instance, MAKEINTRESOURCE(CLIPBRD_FILE_DIALOG), v.frame, FileDialogProc);
    gDialog = nullptr;
    // If closing the modal dialog left no window active, the frame takes activation back; IsWindow
    // guards against a frame already gone.
    if (IsWindow(v.frame) && GetActiveWindow() == 0) SetActiveWindow(v.frame);
    return answer == IDOK ? d.choice : std::string();
}

// Writes the bytes whole or not at all: a failed write leaves no partial file behind.
bool WriteFile(const std::string& path, const std::string& bytes) {
    HFILE f = _lcreat(path.c_str(), 0);
    if (f == HFILE_ERROR) return false;
    const long written = _hwrite(f, bytes.data(), static_cast<long>(bytes.size()));
    const bool closed = _lclose(f) != HFILE_ERROR;
    // Both the full write and the close must succeed; otherwise the file is deleted.
    if (written == static_cast<long>(bytes.size()) && closed) return true;
    OFSTRUCT of;
    OpenFile(path.c_str(), &of, OF_DELETE);
    return false;
}

std::optional<std::string> ReadFile(const std::string& path) {
    HFILE f = _lopen(path.c_str(), READ);
    if (f == HFILE_ERROR) return std::nullopt;
    // Seeking to the end gives the size, and the second seek returns to the start; an empty file
    // reads nothing and yields an empty string.
    const LONG size = _llseek(f, 0, 2);
    _llseek(f, 0, 0);
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    const long got = bytes.empty() ? 0 : _hread(f, bytes.data(), static_cast<long>(bytes.size()));
    _lclose(f);
    if (size < 0 || got != size) return std::nullopt;
    return bytes;
}

} // namespace

void SaveAsCommand(Viewer& v) {
    // The clipboard is read and closed before any dialog, so it is not held while the user
    // answers.
    if (!OpenClipboard(v.frame)) return;
    std::vector<ClipItem> items = ReadClipboardItems();
    CloseClipboard();
    if (items.empty()) {
        Ask(v, LoadText(v.instance, STR_NOTHING_TO_SAVE), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string path = AskFileName(v, true);
    if (path.empty()) return;
    if (Exists(path) &&
        Ask(v, FormatText(v.instance, STR_REPLACE, NameOf(path)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A .TXT name keeps the text alone, when there is one; anything else is a Clipboard file.
    const ClipItem* text = nullptr;
    for (const ClipItem& item : items)
        if (item.format == CF_TEXT) text = &item;
    // A .TXT name with no text item still gets a Clipboard file.
    const std::string bytes = EndsWithText(path) && text ? text->bytes : EncodeClipFile(items);
    if (!WriteFile(path, bytes))
        Ask(v, FormatText(v.instance, STR_CANNOT_SAVE, NameOf(path)), MB_OK | MB_ICONSTOP);
}

void OpenCommand(Viewer& v) {
    const std::string path = AskFileName(v, false);
    if (path.empty()) return;
    const auto bytes = ReadFile(path);
    if (!bytes) {
        Ask(v, FormatText(v.instance, STR_CANNOT_OPEN, NameOf(path)), MB_OK | MB_ICONSTOP);
        return;
    }
    const auto items = DecodeClipFile(*bytes);
    if (!items) {
        Ask(v, FormatText(v.instance, STR_NOT_CLIP_FILE, NameOf(path)), MB_OK | MB_ICONSTOP);
        return;
    }
    // The user is asked to confirm only when there is clipboard content to lose.
    if (CountClipboardFormats() > 0 && Ask(v, FormatText(v.instance, STR_REPLACE_CONTENT, NameOf(path)),
                                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Items whose bytes do not convert are left out without a message.
    PutClipboardItems(v.frame, *items);
}

void DeleteCommand(Viewer& v) {
    if (CountClipboardFormats() == 0) return;
    if (Ask(v, LoadText(v.instance, STR_CLEAR_QUESTION), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The count check and the question come before opening, so the clipboard is not held while the
    // message box waits.
    if (!OpenClipboard(v.frame)) return;
    EmptyClipboard();
    CloseClipboard();
}

std::string LoadText(HINSTANCE instance, UINT id) {
    char text[256] = {};
    // Text longer than the buffer is cut, and an id with no string gives an empty string.
    LoadString(instance, id, text, sizeof text);
    return text;
}

std::string FormatText(HINSTANCE instance, UINT id, const std::string& name) {
    std::string text = LoadText(instance, id);
    // Only the first %s is replaced; a string without one is returned as loaded.
    const std::size_t mark = text.find("%s");
    if (mark != std::string::npos) text.replace(mark, 2, name);
    return text;
}

int Ask(const Viewer& v, const std::string& text, UINT style) {
    const HWND frame = v.frame;
    const int answer = MessageBox(frame, text.c_str(), LoadText(v.instance, STR_APP_NAME).c_str(), style);
    // As in AskFileName, activation returns to the frame if closing the box left no window active.
    if (IsWindow(frame) && GetActiveWindow() == 0) SetActiveWindow(frame);
    return answer;
}

} // namespace clipbrd
