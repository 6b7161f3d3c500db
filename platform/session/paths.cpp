// The session's host folders after the XDG base directory conventions.
#include "session/paths.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace orv::session {

namespace fs = std::filesystem;

namespace {

struct Convention {
    const char* variable;
    const char* under_home; // the default, relative to $HOME
};

Convention convention_of(HostFolder kind) {
    switch (kind) {
        case HostFolder::Config: return {"XDG_CONFIG_HOME", ".config"};
        case HostFolder::Data: return {"XDG_DATA_HOME", ".local/share"};
        case HostFolder::State: return {"XDG_STATE_HOME", ".local/state"};
        case HostFolder::Cache: return {"XDG_CACHE_HOME", ".cache"};
    }
    return {"XDG_DATA_HOME", ".local/share"};
}

// Only an absolute path counts: a relative one would move with the current folder.
const char* absolute_env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v == '/' ? v : nullptr;
}

} // namespace

fs::path xdg_base(HostFolder kind) {
    const Convention c = convention_of(kind);
    if (const char* set = absolute_env(c.variable)) return fs::path(set);
    if (const char* home = absolute_env("HOME")) return fs::path(home) / c.under_home;
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    // Not the runtime folder /tmp/orvantex-UID, which must stay private and holds only the locks.
    return temp / ("orvantex-home-" + std::to_string(::geteuid())) / c.under_home;
}

fs::path orvantex_folder(HostFolder kind) {
    return xdg_base(kind) / "orvantex";
}

} // namespace orv::session
