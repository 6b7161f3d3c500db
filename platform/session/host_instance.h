// One session per system drive on this host.
//
// A session claims its system drive (the host folder mounted as C:, which holds WIN.INI and the
// programs' settings files) with an exclusive lock file in the user's runtime folder. A second
// orvantex process for the same drive does not run a session of its own: it hands its command
// line to the running one through a Unix-domain socket beside the lock and ends. The running
// session starts the command line as WinExec would; a second ORVANTEX.EXE then finds the first
// copy, restores it and beeps. So two sessions never write the same settings file.
//
// The runtime folder is $XDG_RUNTIME_DIR/orvantex, else /tmp/orvantex-UID, created 0700 and
// refused when another user owns it or others may enter it. The socket is 0600, and the server
// answers only peers of its own user (SO_PEERCRED).
//
// Protocol: the client writes one line "EXEC <command line>\n"; the server answers
// "OK <WinExec result>\n" and closes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "win16/types.h"

namespace orv::session {

// A file descriptor that closes itself.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& o) noexcept : fd_(o.release()) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();
    int get() const { return fd_; }
    int release();
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

class HostInstance {
  public:
    enum class Outcome {
        First,      // this process holds the drive: run the session
        HandedOver, // the running session took the command line: end with status 0
        Busy,       // the drive is held and nothing could be handed over (scripts, no answer)
        Failed,     // the runtime folder or the lock could not be made
    };

    // Claims `system_drive` for this process. With First, *out holds the claim (keep it for the
    // session's life; it becomes the active instance that serve_requests_in_this_task() uses).
    // Otherwise, when `hand_over` is not empty, that command line is handed to the running
    // session. *message says what happened when the outcome is not First.
    static Outcome claim(const std::filesystem::path& system_drive, const std::string& hand_over,
                         std::unique_ptr<HostInstance>* out, std::string* message);

    // Serves every waiting request: `run` gets each command line and returns its WinExec result.
    // Returns the number of requests answered. With `wait_ms` 0 it never waits for a client to
    // come; otherwise it waits up to that long for the first. A client gets at most a second to
    // send its line.
    using Runner = std::function<UINT(const std::string&)>;
    int serve(const Runner& run, int wait_ms = 0);

    const std::filesystem::path& socket_path() const { return socket_path_; }
    ~HostInstance();
    HostInstance(const HostInstance&) = delete;
    HostInstance& operator=(const HostInstance&) = delete;

  private:
    HostInstance() = default;
    UniqueFd lock_;
    UniqueFd listener_;
    std::filesystem::path socket_path_;
};

// The runtime folder for the locks and sockets (created when missing); empty with *error set
// when it cannot be made or is not private to this user. $XDG_RUNTIME_DIR is read each call.
std::filesystem::path runtime_folder(std::string* error);

// The claim this process holds, or nullptr.
HostInstance* active_host_instance();

// In the calling program task: a task timer that serves the active claim's requests with
// WinExec every `period_ms`. Does nothing when this process holds no claim (tests).
void serve_requests_in_this_task(UINT period_ms = 250);

// The host folder that the session with this command line mounts as C: (the --drive option,
// the configuration file's [drives], or the first-run default); empty when the command line or
// the configuration is malformed (the session reports that itself). *program receives the
// command line the session would start (empty for --script sessions, --help and --version).
std::filesystem::path session_system_drive(int argc, char** argv, std::string* program);

// What app/main.cpp calls before it runs a session: claims the drive. Returns -1 when the
// session should run, otherwise the process exit status (0 handed over, 1 busy or when the
// lock cannot be made: without it two sessions could write the same files).
int claim_system_drive_or_hand_over(int argc, char** argv);

} // namespace orv::session
