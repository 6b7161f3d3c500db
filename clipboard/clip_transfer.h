// Between the system clipboard and the history: what a clipboard change puts on the stack, and an
// entry (or any text) put back on the clipboard.
#pragma once

#include <cstddef>

#include "clipboard/clip_stack.h"
#include "win16/types.h"

namespace orvantex {

// The largest bitmap bits or metafile taken into the history: every entry fits one block and the
// settings file's five-digit length.
inline constexpr std::size_t kLargestCapture = 65535;

// Replaces the clipboard's contents with `data` laid out as a history entry of `format` (a
// bitmap's description at 0 and its bits at 32, a metafile picture's record at 0 and its metafile
// at 8, anything else as it is, with one zero byte added). "Problem Emptying Clipboard" when the
// clipboard cannot be emptied; the data goes on it anyway.
void PutOnClipboard(HWND owner, const void* data, std::size_t length, int format);

// With the clipboard open: every text, bitmap and metafile picture on it, in the clipboard's own
// order, becomes a new entry on top (the last one enumerated ends on top). Bitmaps and metafiles
// above kLargestCapture bytes are left out. `mainWindow` owns the message boxes.
void CaptureClipboard(ClipStackRef stack, HWND mainWindow);

} // namespace orvantex
