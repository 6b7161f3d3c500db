// PatternBox (315): the five built-in patterns, then the ones the user typed, newest first.
#include "frame/helpers.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// Typed patterns go right after the five built-in ones.
constexpr WPARAM kFirstTypedPattern = 5;

} // namespace

// Returns 1 only for text with a second dot, such as "a.b.c"; otherwise 0, including when there is
// no dot at all.
int CheckFileSpecText(HWND dialog, const char* text) {
    LRESULT found = SendDlgItemMessage(dialog, IDC_PATTERN_BOX, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text));
    const char* dot = FindChar(text, '.');
    if (!dot) return 0;
    const bool secondDot = FindChar(dot + 1, '.') != nullptr;
    // Only a bare pattern enters the box: one dot, no drive or directory part, and a wildcard;
    // "*.txt" qualifies, "c:\*.txt" does not.
    if (!FindChar(text, ':') && !FindChar(text, '\\') && !secondDot && HasWildcard(text)) {
        // A pattern not listed yet goes in at index 5, ahead of earlier typed ones, and the index
        // the insert returns is the one selected.
        if (found == CB_ERR)
            found = SendDlgItemMessage(dialog, IDC_PATTERN_BOX, CB_INSERTSTRING, kFirstTypedPattern,
                                       reinterpret_cast<LPARAM>(text));
        SendDlgItemMessage(dialog, IDC_PATTERN_BOX, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    }
    return secondDot ? 1 : 0;
}

// A picked pattern becomes the file spec and the directory is listed again through OK; a text too
// long for the buffer is ignored.
void OnPatternBox(HWND dialog, WORD code) {
    if (code != CBN_SELCHANGE) return;
    MainState& s = mainState();
    LRESULT index = SendDlgItemMessage(dialog, IDC_PATTERN_BOX, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return;
    char chosen[kSelectSize] = {};
    if (SendDlgItemMessage(dialog, IDC_PATTERN_BOX, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >=
        kSelectSize)
        return;
    SendDlgItemMessage(dialog, IDC_PATTERN_BOX, CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(chosen));
    CopyText(s.fileSpec, chosen);
    SetFileBox(dialog, s.fileSpec);
    SelectAllReset(dialog);
    SendCommand(dialog, IDC_OK);
    RefreshSelection(dialog);
}

} // namespace mw

} // namespace orvantex
