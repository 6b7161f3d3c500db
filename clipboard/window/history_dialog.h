// The clipboard history dialog (46): the stack's entries one per line, the selected text in an
// edit box (or a picture in the picture window laid over it), Delete, and OK / OK && View, which
// put the selected entry (or its edited text) back on the clipboard.
#pragma once

#include "clipboard/clip_stack.h"
#include "win16/types.h"

namespace orvantex {

// Runs the history dialog modally over `mainWindow` on the given stack (the settings record's
// ClipStackOf). Delete changes the stack at once; the put-back itself reaches the stack later,
// through the main window's capture of the clipboard change. Returns the dialog's result: 1 for
// OK, 375 for OK && View, 2 for Cancel or close, -1 when the dialog could not be made; 0 when
// there was no memory for the selection copy ("Out of Memory" shown).
int ClipboardHistoryDialog(HWND mainWindow, ClipStackRef stack);

} // namespace orvantex
