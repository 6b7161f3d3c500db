// Profile files (WIN.INI and private .INI files) and their hooks into the layers above.
//
// Core sits below the DOS layer, so it does not know drive letters. A profile name is turned
// into a host path by a resolver that the DOS layer installs; until then, a name without a
// directory is looked up in the host folder set as the Windows directory (matching an existing
// file's name case-insensitively), and a host path starting with '/' is used as it is.
// Every call checks the file, so a change made by anyone is seen at once: a parsed file is reused
// only while its size, inode and modification time are unchanged, and only once that time lies
// more than a second before the read (the host's file times move in coarse steps, so a file
// changed within the same step could otherwise look unchanged). Every write replaces the file as
// a whole (a new file renamed over the old one).
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/profile_document.h"

namespace orv::core {

using ProfilePathResolver = std::function<std::optional<std::filesystem::path>(std::string_view name)>;
using ProfileChangeListener = std::function<void(const char* section)>;

void set_profile_path_resolver(ProfilePathResolver resolver); // an empty function restores the default
// Called after a write has changed WIN.INI, with the section name (nullptr when a whole file
// was flushed); the windowing layer broadcasts WM_WININICHANGE from it. Private profiles are not
// announced, as on the target, where the writing program broadcast what it wanted.
void set_profile_change_listener(ProfileChangeListener listener);
void set_windows_directory_host(std::filesystem::path folder);
std::optional<std::filesystem::path> resolve_profile_path(std::string_view name);

inline constexpr const char* kWinIni = "WIN.INI";

struct ProfileFileStamp {
    std::uint64_t size = 0;
    std::uint64_t inode = 0;
    std::timespec modified{};
    bool operator==(const ProfileFileStamp& o) const {
        return size == o.size && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct CachedProfile {
    ProfileFileStamp stamp;
    ProfileDocument document;
    bool trusted = false; // the file was already old when read
};

struct ProfileState {
    ProfilePathResolver resolver;
    ProfileChangeListener listener;
    std::filesystem::path windows_directory;
    std::map<std::string, std::filesystem::path> found_names; // folded name -> host path found
    std::map<std::filesystem::path, CachedProfile> parsed;
};

} // namespace orv::core
