// NOTEPAD.EXE's WinMain and its registration. The command line names the file to open, perhaps
// after blanks ("notepad.exe  C:\X.TXT" passes " C:\X.TXT"); an empty one starts untitled.
#include "notepad_module.h"

#include <orvrc/notepad.h>

#include <string>

#include "commands.h"
#include "main_window.h"
#include "notepad_ids.h"
#include "notepad_state.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace notepad {

namespace {

// Blanks and tabs are cut from both ends: "\t A.TXT " gives "A.TXT". A null pointer, or a line of
// nothing but blanks, gives "".
std::string trimmed(LPCSTR text) {
    std::string s = text ? text : "";
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

int notepad_main(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    // Only the first instance registers the class; later copies have a previous instance and skip
    // this step.
    if (!previous && !RegisterMainClass(instance)) return 1;
    HWND frame = CreateMainWindow(instance);
    Notepad* np = frame ? NotepadOf(frame) : nullptr;
    if (!np) return 1;
    HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(NOTEPAD_ACCELERATORS));
    ShowWindow(frame, show);
    UpdateWindow(frame);
    const std::string file = trimmed(commandLine);
    // The window is already shown here, so any message raised while opening the file has a visible
    // owner to go back to.
    if (!file.empty()) OpenFromCommandLine(*np, file);

    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        // Accelerator keys become WM_COMMAND to the frame and skip TranslateMessage; without a
        // table, every message takes the plain path.
        if (accelerators && TranslateAccelerator(frame, accelerators, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // This is the WM_QUIT's wParam, which is 0 from the main window's PostQuitMessage(0).
    return static_cast<int>(m.wParam);
}

} // namespace

void RegisterNotepadModule() {
    ProgramModule module;
    module.name = "NOTEPAD";
    module.entry = notepad_main;
    module.resources = orv::resources::notepad();
    RegisterProgram(module);
}

} // namespace notepad
