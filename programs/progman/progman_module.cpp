// PROGMAN.EXE's WinMain and its registration. It runs once at most: a client that finds no
// server starts it and asks again.
#include "progman_module.h"

#include <orvrc/progman.h>

#include "frame_window.h"
#include "group_window.h"
#include "progman_state.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace progman {

namespace {

int ProgmanMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (!previous && (!RegisterFrameClass(instance) || !RegisterGroupClass(instance))) return 1;
    HWND frame = CreateFrameWindow(instance, show);
    if (!frame) return 1;
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    ForgetProgman();
    return static_cast<int>(m.wParam);
}

} // namespace

void RegisterProgmanModule() {
    ProgramModule module;
    module.name = "PROGMAN";
    module.entry = ProgmanMain;
    module.resources = orv::resources::progman();
    module.singleInstance = true;
    RegisterProgram(module);
}

} // namespace progman
