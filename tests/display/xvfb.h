// A private X server for one test, and host programs (xclip) run beside it, each stopped by its
// own process id. A test that needs them fails with a clear message when they are missing: the
// host integration is never skipped silently.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace display_test {

// An Xvfb server on a free display (the server picks it and writes it to us when ready).
class Xvfb {
  public:
    explicit Xvfb(const char* screen = "1024x768x24") {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            // Nothing of the test's own output stays open in the server (a pipe reader would wait
            // for it).
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number and a newline when it is ready; read up to the newline,
        // or the server fails writing the rest.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty() && c == '\n') display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    // Empty when the server could not be started.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Why a host tool the test needs cannot run; empty when it can.
inline std::string missing_tool(const char* path) {
    return access(path, X_OK) == 0 ? std::string()
                                   : std::string(path) + " is missing: run scripts/install-deps.sh";
}

// A host program started with its standard output going to a file (or nowhere); stopped by its
// process id when the test is done with it.
class Peer {
  public:
    Peer(std::vector<std::string> argv, const std::filesystem::path& output = "/dev/null") {
        pid_ = fork();
        if (pid_ == 0) {
            int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) dup2(out, 1);
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 2);
            std::vector<char*> args;
            for (std::string& a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Peer() { stop(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // True once the program has ended by itself; its exit status is in status().
    bool ended() {
        if (pid_ <= 0) return true;
        int st = 0;
        if (waitpid(pid_, &st, WNOHANG) == pid_) {
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            pid_ = -1;
            return true;
        }
        return false;
    }
    int status() const { return status_; }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int status_ = -1;
};

} // namespace display_test
