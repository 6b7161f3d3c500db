// Runs a host command line through the shell and gives its exit status and standard output.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace orv_test {

struct CommandResult {
    int status = -1; // the exit status, or -1 when the command did not end normally
    std::string out;
};

inline CommandResult run_command(const std::string& line) {
    CommandResult r;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        r.out.append(buffer, n);
    int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The text in single quotes for the shell.
inline std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace orv_test
