// The few menu commands the lists need from the command set: Select All, the list attributes,
// mini icons and Copy to Clipboard.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Command 3490: selects every item of the file list, or deselects them all.
void SelectAllCommand(HWND dialog);
// Commands 347 and 325: the file list's attribute mask follows their check marks.
void ToggleListAttributes(HWND dialog, int id);
// Command 588: the programs' own small icons in the lists, on or off.
void ToggleMiniIcons(HWND dialog);
// Command 500: the path of the File box onto the clipboard.
void CopyPathToClipboard(HWND dialog);

} // namespace mw

} // namespace orvantex
