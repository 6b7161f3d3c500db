// The session log: one line when a session starts, one when it ends with its exit status, and the
// messages the orvantex command gives on the way. A session started from a desktop menu has no
// terminal, so these lines are what is left to read afterwards.
//
// The file is $XDG_STATE_HOME/orvantex/session.log (docs/packaging.md); when it grows past
// kSessionLogLimit bytes it becomes session.log.1 (replacing an older one) and a new file starts.
// A log that cannot be written is not an error: the session runs all the same.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace orv::session {

inline constexpr std::uintmax_t kSessionLogLimit = 256 * 1024;

std::filesystem::path session_log_path();

// Appends "YYYY-MM-DD HH:MM:SS [PID] TEXT" (host local time) to the log.
void log_session_line(std::string_view text);

} // namespace orv::session
