// The README window: the readme file of INSTALL.INF, from the destination directory, in a
// resizable window whose one multi-line edit fills the client area. The text can be scrolled,
// selected and copied, never changed: typed characters are dropped and the edit is read-only, so
// Delete, Shift+Insert, Ctrl+X and Ctrl+V change nothing either.
#pragma once

#include "win16/windows.h"

namespace install {

inline constexpr const char* kReadMeClass = "ReadMeWnd";
inline constexpr DWORD kReadMeLimit = 32000;

// Shows the file and runs the window's message loop until the user closes it.
void ShowReadMe(const char* path);

LRESULT ReadMeWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace install
