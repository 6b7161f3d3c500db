#include "clipboard/window/history_dialog.h"

#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

int ClipboardHistoryDialog(HWND, ClipStackRef) {
    DebugFixme("the clipboard history dialog is being built");
    return -1;
}

} // namespace orvantex
