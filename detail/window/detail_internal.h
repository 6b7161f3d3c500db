// The detail window's parts as its procedure calls them; private to this folder.
#pragma once

#include "win16/types.h"

namespace orvantex {

// Shows `pathSpec` (command 1027): caption, path, refill, repaint, layout.
void ShowDetailPath(HWND window, LPCSTR pathSpec);
// Empties the list and fills it again from the path now shown.
void RefillDetailList();
// Lays out the list and the bar in the kept client size; the focus goes to the list.
void LayOutDetailWindow();

// The detail window's commands (WM_COMMAND).
void DetailCommand(HWND window, int id, WORD code, LPARAM lParam);

// The list's notifications (command 509) and the transfer of command 1.
void DetailSelectionChanged();
void DetailDoubleClick();
void TransferSelection();

// The button bar (template 508) and the list's keys.
HWND CreateDetailButtonBar(HWND window);
void HookDetailListKeys(HWND list);

// The Filter dialog (template 909), modeless, owned by the detail window.
HWND OpenFilterDialog(HWND window);

} // namespace orvantex
