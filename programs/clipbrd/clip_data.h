// The clipboard's text, bitmap and metafile picture as plain bytes (ClipItem) and back.
#pragma once

#include <vector>

#include "clip_file.h"
#include "win16/windows.h"

namespace clipbrd {

// The formats the viewer shows, in the clipboard's own order. The clipboard must be open.
std::vector<ClipItem> ReadClipboardItems();
// Empties the clipboard for `owner` and puts the items on it; items of other formats, or whose
// bytes do not make a bitmap or picture, are left out. False when the clipboard cannot be opened.
bool PutClipboardItems(HWND owner, const std::vector<ClipItem>& items);

} // namespace clipbrd
