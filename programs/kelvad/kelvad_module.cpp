// KELVAD.EXE's WinMain and its registration. The file manager starts it at every start whether or
// not it runs, and takes a failed start for "Unable to Load Kelvad": so a second start succeeds,
// brings the running copy's icon forward and ends, and there is never a second icon.
#include "kelvad_module.h"

#include <orvrc/kelvad.h>

#include "kelvad_window.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace kelvad {

namespace {

int KelvadMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (previous) {
        if (HWND running = FindWindow(kKelvadClass, nullptr)) BringWindowToTop(running);
        return 0;
    }
    if (!RegisterKelvadClass(instance)) return 1;
    HWND window = CreateKelvadWindow(instance);
    if (!window) return 1;
    // It always stands on the desktop as an icon; opening it shows the settings.
    ShowWindow(window, show == SW_HIDE ? SW_HIDE : SW_SHOWMINNOACTIVE);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        if (HWND settings = SettingsWindow(); settings && IsDialogMessage(settings, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

} // namespace

void RegisterKelvadModule() {
    ProgramModule module;
    module.name = "KELVAD";
    module.entry = KelvadMain;
    module.resources = orv::resources::kelvad();
    RegisterProgram(module);
}

} // namespace kelvad
