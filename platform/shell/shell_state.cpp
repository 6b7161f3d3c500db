/*
 * Holds the shell's process-wide state in a singleton made on first use; shell_state() creates it,
 * and reset_module() frees the clipboard's data and then drops the state so the next call starts
 * fresh.
 */
#include "shell/shell_state.h"

#include <memory>

#include "user/clipboard.h"

namespace orv::shell {

namespace {

std::unique_ptr<ShellState>& slot() {
    static std::unique_ptr<ShellState> s;
    return s;
}

} // namespace

ShellState& shell_state() {
    auto& s = slot();
    if (!s) s = std::make_unique<ShellState>();
    return *s;
}

void reset_module() {
    user::reset_clipboard();
    slot().reset();
}

const std::vector<HelpCall>& help_log() {
    return shell_state().help_log;
}
void set_help_handler(HelpHandler handler) {
    shell_state().help_handler = std::move(handler);
}

} // namespace orv::shell
