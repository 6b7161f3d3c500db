// The shell module's process-wide state, in one place so that reset_module() can renew it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/program_stub.h"
#include "win16/types.h"

namespace orv::shell {

// One WinHelp call, as the program made it.
struct HelpCall {
    HWND hwnd = 0;
    std::string file;
    UINT command = 0;
    LPARAM data = 0;
    std::string text; // the keyword or command of HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND
};

// Receives each help request once a help program exists; its answer is WinHelp's.
using HelpHandler = std::function<BOOL(const HelpCall&)>;

struct ShellState {
    std::vector<HelpCall> help_log;
    HelpHandler help_handler;
};

ShellState& shell_state();

// Forgets the help log and handler, and frees the clipboard's data (call it before the memory and
// drawing modules are reset). The module-resource lookup, installed once by the session, stays.
void reset_module();

const std::vector<HelpCall>& help_log();
void set_help_handler(HelpHandler handler);

} // namespace orv::shell
