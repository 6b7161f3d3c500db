// WinHelp requests travel to the help program as WM_WINHELP with a HELPREQUEST, sent, so that
// the help window answers before WinHelp returns.
#include "session/help_program.h"

#include "session/modules.h"
#include "shell/shell_state.h"
#include "win16/shell.h"
#include "win16/windows.h"

namespace orv::session {

namespace {

BOOL hand_to_help_program(const shell::HelpCall& call) {
    HWND help = FindWindow(HELP_WINDOW_CLASS, nullptr);
    if (!help) {
        if (call.command == HELP_QUIT) return TRUE; // no help open: nothing to end
        if (!find_module("WINHELP")) return TRUE;
        if (WinExec("WINHELP.EXE", SW_SHOWNORMAL) < 32) return FALSE;
        help = FindWindow(HELP_WINDOW_CLASS, nullptr);
        if (!help) return FALSE;
    }
    HELPREQUEST request{};
    request.command = call.command;
    request.data = call.text.empty() ? call.data : 0;
    request.caller = call.hwnd;
    lstrcpyn(request.file, call.file.c_str(), sizeof request.file);
    lstrcpyn(request.text, call.text.c_str(), sizeof request.text);
    return SendMessage(help, WM_WINHELP, static_cast<WPARAM>(call.hwnd), reinterpret_cast<LPARAM>(&request))
               ? TRUE
               : FALSE;
}

} // namespace

void install_help_program_link() {
    shell::set_help_handler(hand_to_help_program);
}

} // namespace orv::session
