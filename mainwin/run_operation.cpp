// Running a copy, move or delete over the file list's selection.
#include "mainwin/operation_modes.h"

#include "win16/program.h"

namespace orvantex {

namespace mw {

int RunOperation(HWND, OperationKind) {
    DebugFixme("RunOperation waits for the progress dialog and the operation interface");
    return 0;
}

void RenameCommand(HWND) {
    DebugFixme("Rename waits for the rename dialog");
}

} // namespace mw

} // namespace orvantex
