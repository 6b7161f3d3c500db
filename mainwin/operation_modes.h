// The operation modes of the main window: entering a copy, move, delete or compare mode, the
// target pane, running the operation with the file engines, and Cancel, which ends any mode.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// The kinds of operation, as the commands and other windows name them.
enum class OperationKind : int {
    Compare = 16,
    Move = 32,
    Copy = 64,
    Delete = 128,
};

// Freezes the current directory as the source and prepares the window for the kind: the target
// pane for copy, move and compare, the delete review otherwise. Returns 1, the new
// operationMode.
int EnterOperationMode(HWND dialog, OperationKind kind);
// Runs a copy, move or delete of the file list's selected items and returns the window to
// browsing (in the source directory after a copy or move). Returns 0, the new operationMode.
int RunOperation(HWND dialog, OperationKind kind);
// The source beside "Source:", the full layout, and the current directory in the target list.
void ShowTargetPane(HWND dialog);

// Command 2: ends the mode and lists the source directory again.
void CancelOperationMode(HWND dialog);
// Commands 330/512 and 332/511: start a copy or move mode, or run it.
void CopyOrMoveCommand(HWND dialog, OperationKind kind);
// Commands 345/530 (notification code 0 only): delete one item at once, start a delete mode for
// any other number, or run the delete in a mode.
void DeleteCommand(HWND dialog);
// Commands 783/3783: copy with a new name for each file in a mode; rename while browsing.
void RenameCommand(HWND dialog);
// Commands 323/3784: same names, then differing files, alternately.
void CompareCommand(HWND dialog);
// Command 1032: Show Selected Only applied again after the options changed.
void ReapplySelectedOnly(HWND dialog);

} // namespace mw

} // namespace orvantex
