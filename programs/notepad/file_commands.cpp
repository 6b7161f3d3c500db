// New, Open, Save and Save As, and the question before changes are dropped.
#include "commands.h"
#include "messages.h"
#include "notepad_ids.h"
#include "text_file.h"

namespace notepad {

namespace {

// Titles and prompts show the path's file part, or the Untitled string when the document has no
// path.
std::string document_name(const Notepad& np) {
    return np.path.empty() ? LoadText(np.instance, STR_UNTITLED) : FileNamePart(np.path);
}

std::string edit_text(const Notepad& np) {
    // The length excludes the terminator, so GetWindowText gets one byte more to fit all the text
    // plus its terminator.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(np.edit)), '\0');
    GetWindowText(np.edit, text.data(), static_cast<int>(text.size() + 1));
    return text;
}

void show_text(Notepad& np, const std::string& text, const std::string& path) {
    SetWindowText(np.edit, text.c_str());
    // Shown text counts as unchanged, so QuerySave does not ask about text just loaded or cleared.
    SendMessage(np.edit, EM_SETMODIFY, FALSE, 0);
    np.path = path;
    UpdateTitle(np);
}

bool write_document(Notepad& np, const std::string& path) {
    if (!SaveTextFile(path, edit_text(np))) {
        ShowMessage(np.frame, STR_CANNOT_SAVE, FileNamePart(path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Only a successful write clears the flag; after a failed one the document still counts as
    // changed.
    SendMessage(np.edit, EM_SETMODIFY, FALSE, 0);
    return true;
}

// Reads `path` into the edit; a refusal is reported and leaves the document as it was.
bool load_document(Notepad& np, const std::string& path) {
    const ReadResult read = ReadTextFile(path);
    const std::string name = FileNamePart(path);
    // NotFound and CannotOpen share one message; each case but Ok returns false with text and path
    // untouched.
    switch (read.status) {
        case ReadStatus::Ok: show_text(np, read.text, path); return true;
        case ReadStatus::TooLarge:
            ShowMessage(np.frame, STR_TOO_LARGE, name, MB_OK | MB_ICONEXCLAMATION);
            break;
        case ReadStatus::ReadFailed:
            ShowMessage(np.frame, STR_CANNOT_READ, name, MB_OK | MB_ICONEXCLAMATION);
            break;
        case ReadStatus::NotFound:
        case ReadStatus::CannotOpen:
            ShowMessage(np.frame, STR_CANNOT_OPEN, name, MB_OK | MB_ICONEXCLAMATION);
            break;
    }
    return false;
}

} // namespace

void UpdateTitle(Notepad& np) {
    SetWindowText(np.frame, FormatText(np.instance, STR_TITLE, document_name(np)).c_str());
}

bool QuerySave(Notepad& np) {
    if (!SendMessage(np.edit, EM_GETMODIFY, 0, 0)) return true;
    switch (ShowMessage(np.frame, STR_SAVE_CHANGES, document_name(np), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        // Returns SaveDocument's result, so a cancelled Save As or a failed write also stops the
        // caller.
        case IDYES: return SaveDocument(np);
        case IDNO: return true;
        default: return false;
    }
}

void NewDocument(Notepad& np) {
    if (QuerySave(np)) show_text(np, "", "");
}

void OpenCommand(Notepad& np) {
    if (!QuerySave(np)) return;
    const std::string path = AskFileName(np, false);
    // A cancelled dialog keeps the current document, though QuerySave has already saved it or
    // agreed to drop its changes.
    if (!path.empty()) load_document(np, path);
}

void OpenFromCommandLine(Notepad& np, const std::string& name) {
    const std::string path = FullPathOf(name);
    // An empty result means FullPathOf could not make a path of the name.
    if (path.empty()) {
        ShowMessage(np.frame, STR_INVALID_NAME, name, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // An existing directory also goes to load_document, so ReadTextFile's result decides and a
    // refusal is reported there.
    if (FileExists(path) || IsDirectory(path)) {
        load_document(np, path);
        return;
    }
    if (ShowMessage(np.frame, STR_NOT_FOUND_CREATE, FileNamePart(path), MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
        // Yes only names the document; the file is made by the first save.
        np.path = path;
        UpdateTitle(np);
    }
}

bool SaveDocument(Notepad& np) {
    // A document without a path goes through Save As.
    if (np.path.empty()) return SaveDocumentAs(np);
    return write_document(np, np.path);
}

bool SaveDocumentAs(Notepad& np) {
    const std::string path = AskFileName(np, true);
    if (path.empty()) return false;
    // Asks only when the chosen path differs, ignoring case, from the current one and that file
    // exists; saving again under the same name does not ask.
    if (lstrcmpi(path.c_str(), np.path.c_str()) != 0 && FileExists(path) &&
        ShowMessage(np.frame, STR_REPLACE_EXISTING, FileNamePart(path), MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES)
        return false;
    if (!write_document(np, path)) return false;
    // Path and title change only after a successful write, so a failed Save As keeps the old name.
    np.path = path;
    UpdateTitle(np);
    return true;
}

} // namespace notepad
