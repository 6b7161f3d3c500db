// Debug output by channel.
//
// Channels are switched on with ORVANTEX_DEBUG in the environment, a comma-separated list such as
// "msg,dos,heap" ("all" turns every channel on). Everything is off by default, so a normal run
// prints nothing. FIXME lines are different: they always print, once per distinct text, so that
// a path the layer does not implement yet is visible and greppable.
#pragma once

#include <string_view>

namespace orv::core {

bool debug_enabled(std::string_view channel);
// Prints "channel: text" to stderr when the channel is on.
void debug_log(std::string_view channel, std::string_view text);
// Prints "FIXME: what" to stderr the first time this text is seen.
void fixme(std::string_view what);

// Replaces the channel list read from the environment (tests and the session's command line).
void set_debug_channels(std::string_view comma_separated);
// How many FIXME lines have been printed since the last reset (tests check that a path is marked).
std::size_t fixme_count();

} // namespace orv::core
