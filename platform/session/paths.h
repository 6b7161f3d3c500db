// Where the session keeps its files on the host, after the XDG base directory conventions.
//
//   configuration  $XDG_CONFIG_HOME/orvantex   (~/.config/orvantex)       session.ini
//   data           $XDG_DATA_HOME/orvantex     (~/.local/share/orvantex)  drive_c, drive_a, drive_b
//   state          $XDG_STATE_HOME/orvantex    (~/.local/state/orvantex)  session.log
//   cache          $XDG_CACHE_HOME/orvantex    (~/.cache/orvantex)        nothing kept yet
//
// A variable that is unset, empty or not an absolute path is ignored, as the conventions ask; the
// default under $HOME applies then. Without a HOME either, the folders go under the system's
// temporary folder (/tmp/orvantex-home-UID/...). The environment is read at each
// call, so tests can point the session elsewhere.
#pragma once

#include <filesystem>

namespace orv::session {

enum class HostFolder { Config, Data, State, Cache };

// The base folder ($XDG_..._HOME or its default), without the program's own sub-folder.
std::filesystem::path xdg_base(HostFolder kind);

// The program's folder inside it: xdg_base(kind) / "orvantex". Nothing is created.
std::filesystem::path orvantex_folder(HostFolder kind);

} // namespace orv::session
