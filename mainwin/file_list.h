// The file list (302, with its hidden twin 902) and the target list (349): listing, the
// selection rules, the marking of names in the target list, and the list's own procedure.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Lists `spec` (a writable text holding at least kSelectSize bytes, or the pattern alone) into
// list `listId` with the settings' list attributes; with `pathControl` the current directory
// goes into PathControl. Returns the platform listing's result (0 when the drive or directory
// cannot be listed).
// `extraAttributes` widen the listing beyond the settings' (directories for the tree).
int ListFiles(HWND dialog, char* spec, int listId, bool pathControl, UINT extraAttributes = 0);

// Operation modes: selects in `target` the first entry that begins with each selected name of
// `source`; the same with exact names; keeps only the selected entries of `list`.
void MarkTargetMatches(HWND dialog, int source, int target);
void MarkTargetNames(HWND dialog, int source, int target);
void KeepSelectedOnly(HWND dialog, int list);
// Marks the target list as the running mode wants: matches, same names, or differing files.
void MarkTargetList(HWND dialog);

// WM_COMMAND from the file list or its twin.
void OnFileList(HWND dialog, WORD code);
// Re-reads the file list's selection into the File box, the buttons and the selection lines.
void ReReadSelection(HWND dialog);

// The procedure of the main window's file lists: a typed character opens File List Zoom; the
// mouse selects and drags (detail/drag/list_procs.h).
LRESULT FileListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);
void SubclassFileLists(HWND dialog);

} // namespace mw

} // namespace orvantex
