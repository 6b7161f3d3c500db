#include "frame/program_messages.h"

#include <cstdio>
#include <set>
#include <string>

#include "win16/windows.h"

namespace {

// Says once per text that a layer service is missing, so that the gap is visible and greppable.
void report_missing(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) std::fprintf(stderr, "FIXME: %s\n", what.c_str());
}

}  // namespace

#ifdef ORV_LAYER_HAS_MESSAGEBOX
int ShowSystemMessage(HWND owner, LPCSTR text, UINT style) {
    return MessageBox(owner, text, kProgramCaption, style);
}
#else
// The layer has no MessageBox yet: the box cannot be shown. The text is printed instead, and a
// question is answered No, which keeps what the user has (no file is reinitialised).
int ShowSystemMessage(HWND, LPCSTR text, UINT style) {
    report_missing("MessageBox is missing from the layer; box not shown");
    std::fprintf(stderr, "FIXME: message box not shown: %s\n", text ? text : "");
    return (style & 0x000F) == box::YesNo ? box::AnswerNo : box::AnswerOk;
}
#endif

#ifdef ORV_LAYER_HAS_TOOLKIT_BOX
int ShowToolkitMessage(HWND owner, LPCSTR text, UINT style) {
    return BWCCMessageBox(owner, text, kProgramCaption, style);
}
#else
// Until the toolkit's box is in the layer, the system's box (or its stand-in above) shows it.
int ShowToolkitMessage(HWND owner, LPCSTR text, UINT style) {
    report_missing("BWCCMessageBox is missing from the layer; the system box is used");
    return ShowSystemMessage(owner, text, style);
}
#endif

#ifdef ORV_LAYER_HAS_LOADCURSOR
void ShowHourglass() { SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_WAIT))); }
void ShowArrow() { SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW))); }
#else
void ShowHourglass() { report_missing("LoadCursor is missing from the layer; no hourglass"); }
void ShowArrow() { report_missing("LoadCursor is missing from the layer; no arrow cursor"); }
#endif
