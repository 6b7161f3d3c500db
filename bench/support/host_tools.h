// Host tools that benchmarks time against ours, started as a user's shell would start them.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace bench_support {

// `ls -l` on `folder`, started as a user would start it (output thrown away); false when it
// cannot be started.
inline bool RunLs(const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-l"), const_cast<char*>(folder.c_str()),
                    nullptr};
    const bool started = posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

} // namespace bench_support
