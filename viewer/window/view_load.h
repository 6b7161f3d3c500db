// Loading the main window's selected file into the view: the file's first bytes as text lines or
// hexadecimal rows, or a ZIP archive's listing.
#pragma once

#include "win16/types.h"

namespace orvantex {

enum class LoadKind {
    NewSelection, // ViewLoadFile: the automatic choice of display
    Reload,       // ViewReloadFile: the display the Text, Hex or Image command set
};

void LoadViewFile(HWND view, LoadKind kind);

// Splits the buffer's first `bytes` + 1 bytes into zero-ended lines in place (CR, LF, CR LF and
// LF CR each end one line; the second byte of a pair becomes a blank) and counts the lines and
// the bytes that are no printable ASCII. Exposed for the view's own tests.
struct LineScan {
    WORD lines = 0;
    WORD odd = 0;
};
LineScan ScanLines(char* buffer, WORD bytes);
// Whether a buffer of `bytes` with `odd` unprintable bytes reads as text.
bool LooksLikeText(WORD bytes, WORD odd);

} // namespace orvantex
