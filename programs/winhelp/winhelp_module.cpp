// WINHELP.EXE's WinMain and its registration. Programs start it through WinHelp; a user may start
// it with a help file on the command line ("winhelp orvantex.hlp"), which opens at its contents.
#include "winhelp_module.h"

#include <orvrc/winhelp.h>

#include <string>

#include "help_state.h"
#include "help_window.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace winhelp {

namespace {

std::string Trimmed(LPCSTR text) {
    std::string s = text ? text : "";
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

int WinHelpMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    if (!previous && !RegisterHelpClasses(instance)) return 1;
    HWND frame = CreateHelpWindow(instance);
    if (!frame) return 1;
    ShowWindow(frame, show);
    UpdateWindow(frame);
    const std::string file = Trimmed(commandLine);
    if (HelpWindow* h = Help(); h && !file.empty() && OpenHelpFile(*h, file, 0)) ShowContents(*h);

    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

constexpr ProgramFile kFiles[] = {
    {"ORVANTEX.HLP", "HELPFILE", "ORVANTEX"},
    {"WINHELP.HLP", "HELPFILE", "WINHELP"},
};

} // namespace

void RegisterWinHelpModule() {
    ProgramModule module;
    module.name = "WINHELP";
    module.entry = WinHelpMain;
    module.resources = orv::resources::winhelp();
    module.singleInstance = true;
    module.files = kFiles;
    RegisterProgram(module);
}

} // namespace winhelp
