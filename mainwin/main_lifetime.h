// The main window's creation (WM_INITDIALOG) and its closing (WM_CLOSE).
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

BOOL InitMainWindow(HWND dialog);
void CloseMainWindow(HWND dialog);

// The clipboard viewer chain: the main window sits in it from its creation to its closing.
void OnChangeClipboardChain(HWND dialog, HWND removed, HWND next);
void OnDrawClipboard(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace mw

} // namespace orvantex
