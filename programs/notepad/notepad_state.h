// One Notepad's state, kept behind its main window's window word: every copy of the program has
// its own, and the dialogs reach it through their owner.
#pragma once

#include <string>

#include "win16/windows.h"

namespace notepad {

struct Notepad {
    HINSTANCE instance = 0;
    HWND frame = 0;
    HWND edit = 0;
    // The document's full ANSI path ("C:\DOCS\README.TXT"); empty while it is untitled.
    std::string path;
    // Find: the last text searched for and whether case must match.
    std::string findText;
    bool matchCase = false;
    // The Open and Save As dialog: whether it saves, and the full path it chose.
    bool dialogSaves = false;
    std::string dialogChoice;
};

// The main window's extra bytes: the handle of the global block that holds its Notepad.
inline constexpr int kNotepadWord = 0;
inline constexpr int kWindowExtraBytes = 2;

// Makes the record when the main window is created; nullptr when memory runs out.
Notepad* AttachNotepad(HWND frame);
// The record of a main window, or of the main window that owns a dialog; nullptr for others.
Notepad* NotepadOf(HWND window);
void DetachNotepad(HWND frame);

} // namespace notepad
