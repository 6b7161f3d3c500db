// One session per system drive: the lock, the hand-over socket and the request timer.
#include "session/host_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "session/options.h"
#include "session/paths.h"
#include "win16/session.h"
#include "win16/user.h"

namespace orv::session {

namespace fs = std::filesystem;

namespace {

// Caps what read_line will collect: a request that reaches 4096 bytes without a line feed fails
// instead of growing the string further.
constexpr std::size_t kLongestRequest = 4096;
constexpr int kClientSendMs = 1000;  // a client has this long to send its line
constexpr int kConnectAttempts = 50; // the running session may still be binding its socket
constexpr int kConnectPauseMs = 100;
// hand_over waits this long for the "OK" answer, because the holding session only accepts
// connections when its timer calls serve between messages.
constexpr int kAnswerWaitMs = 5000; // the running session serves requests between messages

// The HostInstance that serve_tick serves; claim sets it and the destructor clears it only while
// it still points at that instance.
HostInstance*& active_slot() {
    static HostInstance* active = nullptr;
    return active;
}

// Keeps the claim made at start-up alive until the process exits, so the lock and the listening
// socket stay held for the whole session.
std::unique_ptr<HostInstance>& process_claim() {
    static std::unique_ptr<HostInstance> claim;
    return claim;
}

// FNV-1a over the drive's canonical path: one lock and one socket per drive folder.
std::string drive_key(const fs::path& drive) {
    // weakly_canonical makes different spellings of one folder give the same key; if it fails, the
    // path is hashed as given. The result is always 16 zero-padded hex digits.
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(drive, ec);
    std::string text = (ec ? drive : canonical).string();
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// A folder that only this user may enter, made when missing.
bool private_folder(const fs::path& folder, std::string* error) {
    // EEXIST is accepted so that an existing folder still goes through the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    // lstat rather than stat, so a symbolic link at this path fails the S_ISDIR test instead of
    // being followed.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = folder.string() + " is not a folder";
        return false;
    }
    // Any group or other permission bit refuses the folder: mode 0755 gives 0755 & 077 = 055,
    // which is not zero.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        *error = folder.string() + " is not private to this user (owner and mode 0700 expected)";
        return false;
    }
    return true;
}

bool socket_address(const fs::path& path, sockaddr_un* addr) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    std::string p = path.string();
    // sun_path must also hold the terminating zero, so a path whose length equals the size of
    // sun_path is refused.
    if (p.size() >= sizeof addr->sun_path) return false;
    std::memcpy(addr->sun_path, p.c_str(), p.size() + 1);
    return true;
}

// Waits up to `ms` for `events` on `fd`; false on timeout or error.
bool wait_for(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    for (;;) {
        // An interrupted poll starts over with the full `ms`, so the total wait can be longer than
        // `ms`.
        int r = ::poll(&p, 1, ms);
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL makes a closed peer fail the send with EPIPE instead of raising SIGPIPE in
        // this process.
        ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // On EAGAIN it waits up to kClientSendMs for room and then retries; a return of 0 or any
        // other error ends with false.
        if (n < 0 && errno == EAGAIN && wait_for(fd, POLLOUT, kClientSendMs)) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One line (without its line feed), at most kLongestRequest bytes, within `ms`.
bool read_line(int fd, int ms, std::string* line) {
    line->clear();
    char c;
    while (line->size() < kLongestRequest) {
        if (!wait_for(fd, POLLIN, ms)) return false;
        // Reads one byte at a time so that nothing after the line feed is taken from the socket;
        // each byte gets its own `ms` window.
        ssize_t n = ::recv(fd, &c, 1, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        line->push_back(c);
    }
    return false;
}

std::string holder_of(int lock_fd) {
    char pid[32] = {};
    // Reads from offset 0 without moving the file position, at most 31 bytes, so the array keeps
    // its terminating zero.
    ssize_t n = ::pread(lock_fd, pid, sizeof pid - 1, 0);
    std::string text = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    // An empty lock file, for example while the holder has not yet written its pid, gives a
    // generic holder name.
    return text.empty() ? "another orvantex session" : "the orvantex session of process " + text;
}

// Hands `command_line` to the session listening on `socket_path`.
HostInstance::Outcome hand_over(const fs::path& socket_path, const std::string& command_line,
                                const std::string& holder, std::string* message) {
    sockaddr_un addr;
    if (!socket_address(socket_path, &addr)) {
        *message = "the socket path " + socket_path.string() + " is too long";
        return HostInstance::Outcome::Failed;
    }
    // connect fails while the holder sits between taking the lock and calling listen. 50 tries
    // with 100 ms pauses give it about five seconds.
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        UniqueFd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // If no socket can be created, the loop ends and the fall-through message reports Busy.
        if (!s) break;
        if (::connect(s.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::poll(nullptr, 0, kConnectPauseMs); // the running session may still be starting
            continue;
        }
        std::string answer;
        // The exchange is "EXEC <line>\n" answered by "OK <number>\n"; substr(3) takes WinExec's
        // result from the answer.
        if (!write_all(s.get(), "EXEC " + command_line + "\n") ||
            !read_line(s.get(), kAnswerWaitMs, &answer) || answer.rfind("OK ", 0) != 0) {
            *message = holder + " did not take the command line";
            return HostInstance::Outcome::Busy;
        }
        *message =
            "handed \"" + command_line + "\" to " + holder + " (WinExec answered " + answer.substr(3) + ")";
        return HostInstance::Outcome::HandedOver;
    }
    *message = holder + " uses this system drive and does not take command lines";
    return HostInstance::Outcome::Busy;
}

// Timer procedure: on each tick it runs every pending EXEC request through WinExec inside the
// session and answers with the result.
void serve_tick(HWND, UINT, UINT, DWORD) {
    if (HostInstance* h = active_host_instance())
        h->serve([](const std::string& line) { return WinExec(line.c_str(), SW_SHOWNORMAL); });
}

} // namespace

// The self-move guard stops the descriptor from being closed and then taken back; any descriptor
// already owned is closed before the other's is taken.
UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

// Gives up ownership without closing, so the destructor leaves the returned descriptor open.
int UniqueFd::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

fs::path runtime_folder(std::string* error) {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    fs::path folder;
    // XDG_RUNTIME_DIR is used only when it is absolute; otherwise the folder is
    // /tmp/orvantex-<euid>, for example /tmp/orvantex-1000.
    if (xdg && *xdg == '/') {
        folder = fs::path(xdg) / "orvantex";
    } else {
        folder = fs::path("/tmp") / ("orvantex-" + std::to_string(::geteuid()));
    }
    if (!private_folder(folder, error)) return {};
    return folder;
}

HostInstance::Outcome HostInstance::claim(const fs::path& system_drive, const std::string& hand_over_line,
                                          std::unique_ptr<HostInstance>* out, std::string* message) {
    std::string error;
    fs::path folder = runtime_folder(&error);
    if (folder.empty()) {
        *message = error;
        return Outcome::Failed;
    }
    std::string key = drive_key(system_drive);
    fs::path lock_path = folder / (key + ".lock");
    fs::path socket_path = folder / (key + ".sock");
    // O_NOFOLLOW makes open fail on a symbolic link. The lock file is never removed; the flock
    // lasts as long as this descriptor stays open.
    UniqueFd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock) {
        *message = "cannot open " + lock_path.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    // LOCK_NB returns EWOULDBLOCK at once when another process holds the lock, instead of
    // blocking.
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            *message = "cannot lock " + lock_path.string() + ": " + std::strerror(errno);
            return Outcome::Failed;
        }
        std::string holder = holder_of(lock.get());
        // An empty hand-over line, as for a script run, means nothing can be passed on, so the
        // result is just Busy.
        if (hand_over_line.empty()) {
            *message = holder + " uses this system drive (" + system_drive.string() + ")";
            return Outcome::Busy;
        }
        return hand_over(socket_path, hand_over_line, holder, message);
    }

    // This process holds the drive: a fresh socket replaces whatever a crashed holder left.
    sockaddr_un addr;
    if (!socket_address(socket_path, &addr)) {
        *message = "the socket path " + socket_path.string() + " is too long";
        return Outcome::Failed;
    }
    ::unlink(socket_path.c_str());
    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // Each step reports through the same message, with errno from whichever step failed; the
    // listen backlog is 8.
    if (!listener || ::bind(listener.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(socket_path.c_str(), 0600) != 0 || ::listen(listener.get(), 8) != 0) {
        *message = "cannot listen on " + socket_path.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first matters: writing "987\n" over an old "12345\n" would leave "987\n5\n",
    // which holder_of would report as "987\n5".
    if (::ftruncate(lock.get(), 0) != 0 || ::pwrite(lock.get(), pid.data(), pid.size(), 0) < 0) {
        // The pid only improves the second process's message; the lock itself holds.
    }
    auto h = std::unique_ptr<HostInstance>(new HostInstance());
    h->lock_ = std::move(lock);
    h->listener_ = std::move(listener);
    h->socket_path_ = socket_path;
    // Set before returning so that serve_tick finds this instance as soon as a timer is running.
    active_slot() = h.get();
    *out = std::move(h);
    return Outcome::First;
}

int HostInstance::serve(const Runner& run, int wait_ms) {
    int answered = 0;
    // A positive wait_ms blocks until a first client arrives; the loop then drains every pending
    // connection, since the listener is non-blocking.
    if (wait_ms > 0) wait_for(listener_.get(), POLLIN, wait_ms);
    for (;;) {
        UniqueFd peer(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!peer) {
            if (errno == EINTR) continue;
            return answered; // EAGAIN: nobody waiting
        }
        ucred cred{};
        socklen_t len = sizeof cred;
        // SO_PEERCRED gives the connecting process's uid as the kernel reports it; a connection
        // from any other uid is closed unanswered.
        if (::getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid()) {
            std::fprintf(stderr, "orvantex: refused a hand-over from another user (uid %u)\n",
                         static_cast<unsigned>(cred.uid));
            continue;
        }
        std::string line;
        // A slow or malformed request is dropped without an answer; the client's read_line then
        // fails and it reports Busy.
        if (!read_line(peer.get(), kClientSendMs, &line) || line.rfind("EXEC ", 0) != 0) continue;
        UINT result = run(line.substr(5));
        write_all(peer.get(), "OK " + std::to_string(result) + "\n");
        ++answered;
    }
}

// The socket file is removed only when this instance owns a listener; the lock is released when
// lock_ closes.
HostInstance::~HostInstance() {
    if (active_slot() == this) active_slot() = nullptr;
    if (listener_) ::unlink(socket_path_.c_str());
    // The lock goes with its descriptor.
}

HostInstance* active_host_instance() {
    return active_slot();
}

void serve_requests_in_this_task(UINT period_ms) {
    if (!active_host_instance()) return;
    // A timer with no window: serve_tick runs from the message loop every period_ms.
    SetTimer(0, 0, period_ms, serve_tick);
}

fs::path session_system_drive(int argc, char** argv, std::string* program) {
    program->clear();
    // The command line is parsed twice: the first pass only finds the config file, and the second,
    // applied after the config is loaded, lets the command line override it.
    std::vector<std::string> args(argv + 1, argv + argc);
    Options first;
    std::string error;
    // Help, version or a parse failure gives an empty path, which the caller takes as "start the
    // session normally".
    if (!parse_command_line(args, &first, &error) || first.help || first.version) return {};
    Options o;
    if (!load_config(first.config ? *first.config : default_config_path(), &o, &error)) return {};
    if (!parse_command_line(args, &o, &error)) return {};
    if (!o.script) { // a script needs a session of its own: nothing to hand over
        *program = o.program;
        for (const std::string& a : o.args)
            *program += " " + a;
    }
    // Walks the drives from the end, so the last mapping of C wins when there is more than one.
    for (auto it = o.drives.rbegin(); it != o.drives.rend(); ++it)
        if (it->letter == 'C' || it->letter == 'c') return fs::path(it->host);
    // The first-run system drive, as the session mounts it.
    return orvantex_folder(HostFolder::Data) / "drive_c";
}

// Returns -1 to go on as the session, or the exit code of this process: 0 after a hand-over, 1
// when busy or failed.
int claim_system_drive_or_hand_over(int argc, char** argv) {
    std::string program;
    fs::path drive = session_system_drive(argc, argv, &program);
    if (drive.empty()) return -1; // help, version or a bad command line: the session says so
    std::string message;
    switch (HostInstance::claim(drive, program, &process_claim(), &message)) {
        case HostInstance::Outcome::First: return -1;
        case HostInstance::Outcome::HandedOver: return 0;
        case HostInstance::Outcome::Busy: std::fprintf(stderr, "orvantex: %s\n", message.c_str()); return 1;
        case HostInstance::Outcome::Failed:
            // Without its lock a second session could write the same settings file: refuse.
            std::fprintf(stderr, "orvantex: %s\n", message.c_str());
            return 1;
    }
    // Reached only for a value outside the four outcomes; it goes on as the session.
    return -1;
}

} // namespace orv::session
