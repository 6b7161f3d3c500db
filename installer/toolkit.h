// BWCC.DLL as the installer uses it: loaded at run time from the distribution directory, its
// calls found by name. The installer's dialogs and message boxes go through these.
#pragma once

#include <string>

#include "win16/windows.h"

namespace install {

// Loads BWCC.DLL from `directory` (a backslash is put between them when needed) and makes its
// start-up call. FALSE (and nothing loaded) when LoadLibrary answers below 32.
BOOL LoadToolkit(const std::string& directory);
void FreeToolkit();

// The toolkit's modal dialog call with a start parameter: -1 when the dialog cannot be made.
int ToolkitDialogBox(LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
// The toolkit's modeless dialog call: the dialog or 0.
HWND ToolkitCreateDialog(LPCSTR templateName, HWND owner, DLGPROC proc);
// BWCCMessageBox when the toolkit is loaded and has it, else the system's MessageBox.
int ToolkitMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

} // namespace install
