// TRASH.EXE's WinMain and its registration. The file manager starts it minimized, and only when
// no window of the class "Trash" exists; it runs once at most.
#include "trash_module.h"

#include <orvrc/trash.h>

#include "trash_window.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace trash {

namespace {

int TrashMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (!previous && !RegisterTrashClass(instance)) return 1;
    HWND window = CreateTrashWindow(instance);
    if (!window) return 1;
    // It always stands on the desktop as an icon; opening the icon shows what the trash holds.
    ShowWindow(window, show == SW_HIDE ? SW_HIDE : SW_SHOWMINNOACTIVE);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

} // namespace

void RegisterTrashModule() {
    ProgramModule module;
    module.name = "TRASH";
    module.entry = TrashMain;
    module.resources = orv::resources::trash();
    module.singleInstance = true;
    RegisterProgram(module);
}

} // namespace trash
