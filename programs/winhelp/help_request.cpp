// The requests of WinHelp: which topic each command shows, and when the help window goes away.
#include <algorithm>

#include "help_state.h"
#include "help_window.h"
#include "win16/program.h"
#include "winhelp_ids.h"

namespace winhelp {

namespace {

constexpr const char* kHelpOnHelpFile = "WINHELP.HLP";

std::string Lower(std::string s) {
    AnsiLowerBuff(s.data(), static_cast<UINT>(s.size()));
    return s;
}

void Remember(HelpWindow& h, HWND caller) {
    if (std::find(h.callers.begin(), h.callers.end(), caller) == h.callers.end()) h.callers.push_back(caller);
}

// A program is done with help: the window closes when no program that asked still needs it.
BOOL Quit(HelpWindow& h, HWND caller) {
    const auto it = std::find(h.callers.begin(), h.callers.end(), caller);
    if (it == h.callers.end()) return TRUE;
    h.callers.erase(it);
    // DestroyWindow ends in WM_NCDESTROY, which frees the state through ForgetHelp, so nothing
    // reads h after this line.
    if (h.callers.empty()) DestroyWindow(h.frame);
    return TRUE;
}

// The topic of the first keyword equal to `key` (or, for a partial key, beginning with it).
bool ShowKeyword(HelpWindow& h, const std::string& key, bool partial) {
    // Both sides are lowered with AnsiLowerBuff, so the match ignores case.
    const std::string wanted = Lower(key);
    // Keywords() is sorted without case, so the first match in that order wins: the partial key
    // "pri" finds "Print" before "Printer".
    for (const auto& [word, context] : h.file->Keywords()) {
        const std::string w = Lower(word);
        if (w == wanted || (partial && w.rfind(wanted, 0) == 0)) return ShowTopic(h, context);
    }
    // An unknown keyword still leaves a topic on screen, the contents.
    QueueMessage(h, FormatText(h.instance, STR_NO_KEYWORD, key));
    ShowContents(h);
    return false;
}

BOOL Dispatch(HelpWindow& h, const HELPREQUEST& r) {
    switch (r.command) {
        // Help on help opens WINHELP.HLP and ignores the file named in the request.
        case HELP_HELPONHELP: return OpenHelpFile(h, kHelpOnHelpFile, r.caller) && ShowContents(h);
        case HELP_CONTEXT:
        case HELP_CONTEXTPOPUP:
            if (!OpenHelpFile(h, r.file, r.caller)) return FALSE;
            if (ShowTopic(h, static_cast<long>(r.data))) return TRUE;
            QueueMessage(h, LoadText(h.instance, STR_NO_TOPIC));
            // The contents are shown only when no topic is showing, as after a new file was just
            // opened; otherwise the old topic stays.
            if (h.current < 0) ShowContents(h);
            return FALSE;
        case HELP_INDEX:
        case HELP_FORCEFILE: return OpenHelpFile(h, r.file, r.caller) && ShowContents(h);
        case HELP_SETINDEX:
            // The contents topic changes only when the file has that context, and only in the
            // loaded copy, so reading the file again restores it.
            if (!OpenHelpFile(h, r.file, r.caller) || !h.file->Find(static_cast<long>(r.data))) return FALSE;
            h.file->contents = static_cast<long>(r.data);
            return TRUE;
        case HELP_KEY:
        case HELP_PARTIALKEY:
            return OpenHelpFile(h, r.file, r.caller) && ShowKeyword(h, r.text, r.command == HELP_PARTIALKEY);
        default:
            DebugFixme("WINHELP: help macros, multi-keys and window positions are not supported");
            QueueMessage(h, LoadText(h.instance, STR_NOT_SUPPORTED));
            return FALSE;
    }
}

} // namespace

BOOL HandleRequest(const HELPREQUEST& r) {
    HelpWindow* h = Help();
    if (!h) return FALSE;
    // Quitting is answered before Remember, so a quit never adds a caller, and the window is not
    // raised for it.
    if (r.command == HELP_QUIT) return Quit(*h, r.caller);
    Remember(*h, r.caller);
    const BOOL answer = Dispatch(*h, r);
    // The window is raised and activated after every other request, whether or not it succeeded.
    if (IsIconic(h->frame)) ShowWindow(h->frame, SW_RESTORE);
    ShowWindow(h->frame, SW_SHOWNORMAL);
    SetActiveWindow(h->frame);
    return answer;
}

} // namespace winhelp
