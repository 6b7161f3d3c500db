/*
 * Keeps the single help-window state and moves it: OpenHelpFile finds a file through FindHelpFile,
 * reads it with ReadWhole, parses it with ParseHelpFile and replaces the open file, and ShowTopic,
 * GoBack and Browse choose a topic and hand it to Show, which resets the view and calls Relayout
 * and UpdateButtons. Every path here writes the same HelpWindow, which lives in a function-local
 * static and is reached through Help(). A successful OpenHelpFile that loads a new file leaves
 * current at -1, so a topic must be shown after it. Errors are queued with QueueMessage rather
 * than shown, so a request returns before the user sees anything.
 */
#include "help_state.h"

#include <memory>

#include "winhelp_ids.h"

namespace winhelp {

namespace {

// A function-local static, so the state exists only between MakeHelp and ForgetHelp.
std::unique_ptr<HelpWindow>& Slot() {
    static std::unique_ptr<HelpWindow> h;
    return h;
}

// OpenFile with OF_EXIST resolves a relative name against the current directory and fills
// szPathName with the full path.
bool Exists(const std::string& path, std::string* full) {
    OFSTRUCT of;
    if (OpenFile(path.c_str(), &of, OF_EXIST) == HFILE_ERROR) return false;
    *full = of.szPathName;
    return true;
}

// The trailing separator is kept so a name can be appended: "C:\APPS\EDIT.EXE" gives "C:\APPS\",
// "A:X.EXE" gives "A:", and a bare name gives "".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\:");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Empty when there is no instance or its module file name cannot be read; FindHelpFile then skips
// that folder.
std::string ProgramFolder(HINSTANCE instance) {
    char file[OFS_MAXPATHNAME] = {};
    if (!instance || GetModuleFileName(instance, file, sizeof file) <= 0) return "";
    return FolderOf(file);
}

// Reads in 4096-byte blocks until a short one; a file of exactly 8192 bytes needs a third read
// that returns 0.
std::optional<std::string> ReadWhole(const std::string& path) {
    HFILE f = _lopen(path.c_str(), READ);
    if (f == HFILE_ERROR) return std::nullopt;
    std::string bytes;
    char block[4096];
    for (;;) {
        const UINT got = _lread(f, block, sizeof block);
        // 0xFFFF is the error return of _lread; the file is closed before giving up.
        if (got == 0xFFFF) {
            _lclose(f);
            return std::nullopt;
        }
        bytes.append(block, got);
        if (got < sizeof block) break;
    }
    _lclose(f);
    return bytes;
}

// The file's own title wins; otherwise the caption is the program name plus the file name. When
// the path has no backslash, npos + 1 wraps to 0 and the whole path is used.
void SetCaption(HelpWindow& h) {
    std::string caption = LoadText(h.instance, STR_APP_NAME);
    if (h.file && !h.file->title.empty())
        caption = h.file->title;
    else if (!h.path.empty())
        caption += " - " + h.path.substr(h.path.find_last_of('\\') + 1);
    SetWindowText(h.frame, caption.c_str());
}

} // namespace

HelpWindow* Help() {
    return Slot().get();
}

// Any earlier state in the slot is destroyed and replaced.
HelpWindow& MakeHelp() {
    Slot() = std::make_unique<HelpWindow>();
    return *Slot();
}

void ForgetHelp() {
    Slot().reset();
}

std::string FindHelpFile(const std::string& name, HWND caller) {
    if (name.empty()) return "";
    std::string full;
    if (Exists(name, &full)) return full;
    // A name with a drive or folder is not searched for elsewhere.
    if (name.find_first_of("\\:") != std::string::npos) return ""; // a path is taken as it is
    char windows[OFS_MAXPATHNAME] = {};
    GetWindowsDirectory(windows, sizeof windows);
    std::vector<std::string> folders = {std::string(windows) + "\\"};
    // The caller's instance comes from its window, so the folder of the program that asked is
    // searched after the Windows directory.
    if (caller && IsWindow(caller))
        folders.push_back(ProgramFolder(static_cast<HINSTANCE>(GetWindowWord(caller, GWW_HINSTANCE))));
    if (const HelpWindow* h = Help()) folders.push_back(ProgramFolder(h->instance));
    for (const std::string& folder : folders)
        if (!folder.empty() && Exists(folder + name, &full)) return full;
    return "";
}

bool OpenHelpFile(HelpWindow& h, const std::string& name, HWND caller) {
    const std::string path = FindHelpFile(name, caller);
    if (path.empty()) {
        QueueMessage(h, FormatText(h.instance, STR_CANNOT_OPEN, name));
        return false;
    }
    // Paths are compared without case, so the same file named differently is not read again and
    // the current topic and Back list stay.
    if (h.file && lstrcmpi(path.c_str(), h.path.c_str()) == 0) return true;
    const auto text = ReadWhole(path);
    if (!text) {
        QueueMessage(h, FormatText(h.instance, STR_CANNOT_OPEN, name));
        return false;
    }
    ParseResult parsed = ParseHelpFile(*text);
    // On any failure the file open before stays open and unchanged.
    if (!parsed.file) {
        QueueMessage(h, FormatText(h.instance, STR_BAD_FILE, name, parsed.error));
        return false;
    }
    // The way back leads into the file that was open before.
    if (h.file && h.current >= 0)
        h.back.push_back(Place{h.path, h.file->topics[static_cast<std::size_t>(h.current)].context});
    h.path = path;
    h.file = std::move(*parsed.file);
    // No topic of the new file is shown yet; the caller must show one, and ShowTopic pushes
    // nothing while current is -1.
    h.current = -1;
    SetCaption(h);
    return true;
}

namespace {

// A new topic starts at its top with no link highlighted; Relayout must run before drawing because
// the layout belongs to the old topic.
void Show(HelpWindow& h, int index) {
    h.current = index;
    h.scroll = 0;
    h.focusLink = -1;
    Relayout(h);
    UpdateButtons(h);
}

} // namespace

bool ShowTopic(HelpWindow& h, long context) {
    if (!h.file) return false;
    const int index = h.file->IndexOf(context);
    if (index < 0) return false;
    // Showing the topic already shown adds nothing to the Back list.
    if (h.current >= 0 && h.current != index)
        h.back.push_back(Place{h.path, h.file->topics[static_cast<std::size_t>(h.current)].context});
    Show(h, index);
    return true;
}

bool ShowContents(HelpWindow& h) {
    return h.file && ShowTopic(h, h.file->contents);
}

bool GoBack(HelpWindow& h) {
    if (h.back.empty()) return false;
    const Place place = h.back.back();
    h.back.pop_back();
    // When the place is in another file, that file is reopened; OpenHelpFile pushes the current
    // place, which resize(depth) removes again.
    if (lstrcmpi(place.path.c_str(), h.path.c_str()) != 0) {
        const std::size_t depth = h.back.size();
        if (!OpenHelpFile(h, place.path, 0)) return false;
        h.back.resize(depth); // opening does not count as a step here
    }
    const int index = h.file ? h.file->IndexOf(place.context) : -1;
    if (index < 0) return false;
    // Show rather than ShowTopic, so going back does not push the topic being left.
    Show(h, index);
    return true;
}

// Step -1 or 1 moves through topics in file order; at either end it returns false. Moving uses
// ShowTopic, so Back returns along the browse path.
bool Browse(HelpWindow& h, int step) {
    if (!h.file || h.current < 0) return false;
    const int index = h.current + step;
    if (index < 0 || index >= static_cast<int>(h.file->topics.size())) return false;
    return ShowTopic(h, h.file->topics[static_cast<std::size_t>(index)].context);
}

void UpdateButtons(HelpWindow& h) {
    const bool open = h.file.has_value();
    const int count = open ? static_cast<int>(h.file->topics.size()) : 0;
    EnableWindow(GetDlgItem(h.frame, ID_CONTENTS), open);
    // Keywords() builds a fresh sorted list on each call.
    EnableWindow(GetDlgItem(h.frame, ID_SEARCH), open && !h.file->Keywords().empty());
    EnableWindow(GetDlgItem(h.frame, ID_BACK), !h.back.empty());
    EnableWindow(GetDlgItem(h.frame, ID_PREVIOUS), open && h.current > 0);
    EnableWindow(GetDlgItem(h.frame, ID_NEXT), open && h.current >= 0 && h.current + 1 < count);
}

// A message queued before the last one was shown replaces it; each call posts one
// kShowPendingMessage.
void QueueMessage(HelpWindow& h, std::string text) {
    h.pendingMessage = std::move(text);
    PostMessage(h.frame, kShowPendingMessage, 0, 0);
}

// Text longer than 255 characters is cut off; a missing string gives "" because the buffer starts
// zeroed.
std::string LoadText(HINSTANCE instance, UINT id) {
    char text[256] = {};
    LoadString(instance, id, text, sizeof text);
    return text;
}

std::string FormatText(HINSTANCE instance, UINT id, const std::string& a, const std::string& b) {
    std::string text = LoadText(instance, id);
    // The first "%s" gets `a` and the next gets `b`; a string with fewer marks simply ignores the
    // rest.
    for (const std::string* value : {&a, &b}) {
        const std::size_t mark = text.find("%s");
        if (mark == std::string::npos) break;
        text.replace(mark, 2, *value);
    }
    return text;
}

} // namespace winhelp
