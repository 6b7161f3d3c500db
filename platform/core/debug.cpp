#include "core/debug.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/core_state.h"

namespace orv::core {

namespace {

// Splits on commas and trims blanks at both ends of each item. Empty items are skipped, and "all"
// sets the flag instead of joining the set: " msg, ,all" gives channels {msg} with all on.
void parse_channels(DebugState& st, std::string_view list) {
    st.channels.clear();
    st.all = false;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (item == "all")
            st.all = true;
        else if (!item.empty())
            st.channels.emplace(item);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    // Marking the state loaded also keeps a later first query from replacing an explicit list with
    // the environment.
    st.loaded = true;
}

DebugState& loaded_state() {
    DebugState& st = core_state().debug;
    if (!st.loaded) {
        const char* env = std::getenv("ORVANTEX_DEBUG");
        parse_channels(st, env ? env : "");
    }
    return st;
}

} // namespace

bool debug_enabled(std::string_view channel) {
    const DebugState& st = loaded_state();
    return st.all || st.channels.find(channel) != st.channels.end();
}

void debug_log(std::string_view channel, std::string_view text) {
    if (!debug_enabled(channel)) return;
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(channel.size()), channel.data(),
                 static_cast<int>(text.size()), text.data());
}

void fixme(std::string_view what) {
    DebugState& st = loaded_state();
    // emplace reports false for a text already in the set, so each distinct text prints once until
    // reset_module replaces the state.
    if (!st.fixmes_seen.emplace(what).second) return;
    std::fprintf(stderr, "FIXME: %.*s\n", static_cast<int>(what.size()), what.data());
}

void set_debug_channels(std::string_view comma_separated) {
    parse_channels(core_state().debug, comma_separated);
}

std::size_t fixme_count() {
    return core_state().debug.fixmes_seen.size();
}

} // namespace orv::core
