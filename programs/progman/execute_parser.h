// The command language of Program Manager's DDE execute: "[Name(arg,arg,...)][Name2(...)]".
// Window-free, so that a client's tests can parse what it sends with the server's own reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct ExecuteCommand {
    std::string name;              // as written; commands are matched without case
    std::vector<std::string> args; // quotes removed; unquoted arguments trimmed of blanks
};

struct ParsedExecute {
    std::vector<ExecuteCommand> commands;
    std::string error; // empty when the whole text was read; otherwise what is wrong, and where

    bool ok() const { return error.empty(); }
};

// Reads every command of an execute text (which ends at its first zero, if any). An argument in
// double quotes may hold commas, brackets, parentheses and blanks; it has no escape for a double
// quote. An unquoted argument ends at a comma or the closing parenthesis and may hold none of
// "[]()". "[Name]" and "[Name()]" have no arguments; "[Name(,)]" has two empty ones. Blanks may
// stand between the parts. A text with no command, or with anything else between or after the
// bracketed commands, is malformed as a whole: no command of it is returned.
ParsedExecute ParseExecute(std::string_view text);

} // namespace progman
