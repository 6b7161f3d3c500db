// WinHelp: recorded, and handed to the desktop's help program once one is installed.
#include "shell/shell_state.h"
#include "win16/shell.h"

using namespace orv::shell;

BOOL WinHelp(HWND hwnd, LPCSTR help_file, UINT command, LPARAM data) {
    HelpCall call;
    call.hwnd = hwnd;
    call.file = help_file ? help_file : "";
    call.command = command;
    call.data = data;
    if ((command == HELP_KEY || command == HELP_PARTIALKEY || command == HELP_COMMAND) && data != 0)
        call.text = reinterpret_cast<const char*>(data);
    ShellState& s = shell_state();
    s.help_log.push_back(call);
    // No help program yet: the request succeeds without showing anything.
    return s.help_handler ? s.help_handler(call) : TRUE;
}
