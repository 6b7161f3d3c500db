// CLIPBRD.EXE's WinMain and its registration. It runs once at most: the file manager looks for
// its window (class "Clipboard") before it starts another.
#include "clipbrd_module.h"

#include <orvrc/clipbrd.h>

#include "clipbrd_ids.h"
#include "viewer_window.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace clipbrd {

namespace {

int ClipbrdMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (!previous && !RegisterViewerClass(instance)) return 1;
    HWND frame = CreateViewerWindow(instance);
    if (!frame) return 1;
    HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(CLIPBRD_ACCELERATORS));
    ShowWindow(frame, show);
    UpdateWindow(frame);

    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        if (accelerators && TranslateAccelerator(frame, accelerators, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

} // namespace

void RegisterClipbrdModule() {
    ProgramModule module;
    module.name = "CLIPBRD";
    module.entry = ClipbrdMain;
    module.resources = orv::resources::clipbrd();
    module.singleInstance = true;
    RegisterProgram(module);
}

} // namespace clipbrd
