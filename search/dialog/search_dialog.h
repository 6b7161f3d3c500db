// The search dialog (dialog 50, class bordlg_search), modeless and owned by the main window: the
// pattern, the place and an optional text; the hits grouped under their directories. A click on
// a hit selects that file in the main window, a double click opens it there, View shows it.
#pragma once

#include "win16/types.h"

namespace orvantex::search {

// The procedure of the class bordlg_search: the dialog's own messages, the rest to the toolkit's
// dialog procedure. The main window makes the dialog from its template with no dialog procedure.
LRESULT SearchDialogWindowProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex::search
