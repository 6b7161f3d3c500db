// The session log in the user's state folder.
#include "session/session_log.h"

#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "session/paths.h"

namespace orv::session {

namespace fs = std::filesystem;

namespace {

// The stamp is 19 characters plus its zero, which fits the 32-byte buffer; localtime_r keeps this
// from touching shared tm storage.
std::string host_time_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void rotate_when_full(const fs::path& log) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(log, ec);
    // A missing or unreadable log is left alone. At 262144 bytes or more it is renamed to
    // session.log.1, replacing any earlier one. A failed rename is ignored, and the line is then
    // appended to the old file.
    if (ec || size < kSessionLogLimit) return;
    fs::rename(log, fs::path(log.string() + ".1"), ec);
}

} // namespace

fs::path session_log_path() {
    return orvantex_folder(HostFolder::State) / "session.log";
}

void log_session_line(std::string_view text) {
    const fs::path log = session_log_path();
    std::error_code ec;
    // Errors are ignored here: if the folder cannot be made, the open below fails and the line is
    // dropped.
    fs::create_directories(log.parent_path(), ec);
    rotate_when_full(log);
    std::ofstream out(log, std::ios::app);
    if (!out) return;
    out << host_time_stamp() << " [" << ::getpid() << "] " << text << '\n';
}

} // namespace orv::session
