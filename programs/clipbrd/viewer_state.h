// The clipboard viewer's state. CLIPBRD runs once at most, so there is one, made with its window
// and gone with it.
#pragma once

#include <string>

#include "win16/windows.h"

namespace clipbrd {

inline constexpr const char* kViewerClass = "Clipboard";

struct Viewer {
    HINSTANCE instance = 0;
    HWND frame = 0;
    HWND next = 0;   // the window after this one in the clipboard viewer chain
    UINT chosen = 0; // the format the Display menu asks for; 0 picks the first one shown
    int scrollX = 0, scrollY = 0;
    SIZE content{0, 0}; // the size of what is shown, for the scroll bars
};

Viewer* TheViewer();
Viewer& MakeViewer();
void ForgetViewer();

// The format shown now: the chosen one while the clipboard has it, else the first text, bitmap
// or picture in the clipboard's order; 0 when there is none of them. The clipboard must be open.
UINT ShownFormat(const Viewer& v);

// Draws what the clipboard holds (WM_PAINT), and measures it for the scroll bars.
void PaintClipboard(Viewer& v, HDC dc, const RECT& client);
void UpdateScrollBars(Viewer& v);

std::string LoadText(HINSTANCE instance, UINT id);
std::string FormatText(HINSTANCE instance, UINT id, const std::string& name);
int Ask(const Viewer& v, const std::string& text, UINT style);

// The menu commands of the File and Edit menus.
void SaveAsCommand(Viewer& v);
void OpenCommand(Viewer& v);
void DeleteCommand(Viewer& v);

} // namespace clipbrd
