#include "core/profile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/ansi_case.h"
#include "core/core_state.h"
#include "core/debug.h"
#include "core/profile_document.h"
#include "win16/kernel.h"
#include "win16/profile_changes.h"

namespace orv::core {

namespace fs = std::filesystem;

namespace {

ProfileState& st() {
    return core_state().profile;
}

// Outside the module's state on purpose: a reset must not bring the count back to a value a
// program may have kept.
DWORD& change_count() {
    static DWORD count = 0;
    return count;
}

void note_change() {
    ++change_count();
}

std::optional<fs::path> default_resolve(std::string_view name) {
    if (!name.empty() && name.front() == '/') return fs::path(std::string(name));
    if (name.find_first_of("\\/:") != std::string_view::npos) {
        fixme("profile name with a directory (" + std::string(name) + ") needs the DOS layer's resolver");
        return std::nullopt;
    }
    if (st().windows_directory.empty() || name.empty()) return std::nullopt;
    // The folder is scanned for a case-insensitive match only when the name found last is gone.
    std::string key = ansi_fold(name);
    if (auto it = st().found_names.find(key); it != st().found_names.end()) {
        struct stat info {};
        if (::stat(it->second.c_str(), &info) == 0) return it->second;
        st().found_names.erase(it);
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(st().windows_directory, ec)) {
        if (ansi_equal_nocase(entry.path().filename().string(), name)) {
            st().found_names[key] = entry.path();
            return entry.path();
        }
    }
    return st().windows_directory / std::string(name);
}

// nullopt when the file exists but cannot be stated; a zero stamp when it does not exist.
std::optional<ProfileFileStamp> stamp_of(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ProfileFileStamp{};
        return std::nullopt;
    }
    ProfileFileStamp stamp;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.modified = info.st_mtim;
    return stamp;
}

// nullopt when the file exists but cannot be read; an empty text when it does not exist.
std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        return fs::exists(path, ec) ? std::nullopt : std::optional<std::string>(std::string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes beside the file and renames, so a failed write leaves the old file whole.
bool write_file(const fs::path& path, const std::string& text) {
    fs::path temp = path;
    temp += ".orv-tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Whether a file stamped so long ago cannot change again without its stamp changing.
bool old_enough(const ProfileFileStamp& stamp) {
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - stamp.modified.tv_sec > 1;
}

// The parsed file, reused while the file is unchanged; nullptr when it cannot be read.
const ProfileDocument* load_path(const fs::path& path) {
    static const ProfileDocument kEmpty{};
    auto stamp = stamp_of(path);
    if (!stamp) return nullptr;
    if (stamp->inode == 0) {
        st().parsed.erase(path);
        return &kEmpty; // no file yet: an empty profile
    }
    auto it = st().parsed.find(path);
    if (it != st().parsed.end() && it->second.trusted && it->second.stamp == *stamp)
        return &it->second.document;
    auto text = read_file(path);
    if (!text) return nullptr;
    CachedProfile& entry = st().parsed[path];
    entry = CachedProfile{*stamp, ProfileDocument::parse(*text), old_enough(*stamp)};
    return &entry.document;
}

const ProfileDocument* load(std::string_view name) {
    auto path = resolve_profile_path(name);
    if (!path) return nullptr;
    return load_path(*path);
}

// Copies a list of names, each ended by a zero, the list by one more. When it does not fit, the
// list is cut after size-2 characters and ended by two zeros, and the result is size-2.
int copy_list(const std::vector<std::string>& names, char* buffer, int size) {
    if (size <= 0) return 0;
    std::string list;
    for (const std::string& n : names) {
        list += n;
        list.push_back('\0');
    }
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t room = static_cast<std::size_t>(size) - 2;
    std::size_t n = list.size() <= room + 1 ? list.size() : room;
    std::memcpy(buffer, list.data(), n);
    buffer[n] = '\0';
    if (n < list.size()) buffer[n + 1] = '\0';
    return static_cast<int>(n);
}

int copy_value(std::string_view value, char* buffer, int size) {
    if (size <= 0) return 0;
    std::size_t n = std::min(value.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace

void set_profile_path_resolver(ProfilePathResolver resolver) {
    st().resolver = std::move(resolver);
    note_change();
}
void set_profile_change_listener(ProfileChangeListener listener) {
    st().listener = std::move(listener);
}
void set_windows_directory_host(fs::path folder) {
    st().windows_directory = std::move(folder);
    note_change();
}

std::optional<fs::path> resolve_profile_path(std::string_view name) {
    return st().resolver ? st().resolver(name) : default_resolve(name);
}

int get_profile_string(const char* section, const char* key, const char* def, char* buffer, int size,
                       std::string_view file) {
    if (!buffer || size <= 0) return 0;
    const ProfileDocument* doc = load(file);
    if (!section) return copy_list(doc ? doc->sections() : std::vector<std::string>{}, buffer, size);
    if (!key) {
        auto keys = doc ? doc->keys(section) : std::nullopt;
        return copy_list(keys ? *keys : std::vector<std::string>{}, buffer, size);
    }
    auto value = doc ? doc->value(section, key) : std::nullopt;
    return copy_value(value ? std::string_view(*value) : std::string_view(def ? def : ""), buffer, size);
}

UINT get_profile_int(const char* section, const char* key, int def, std::string_view file) {
    if (!section || !key) return static_cast<UINT>(def);
    const ProfileDocument* doc = load(file);
    auto value = doc ? doc->value(section, key) : std::nullopt;
    if (!value) return static_cast<UINT>(def);
    std::string_view v = *value;
    bool negative = !v.empty() && v.front() == '-';
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) v.remove_prefix(1);
    long long n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') break;
        n = std::min<long long>(n * 10 + (c - '0'), 0xFFFFFFFFll);
    }
    return static_cast<UINT>(negative ? -n : n);
}

BOOL write_profile_string(const char* section, const char* key, const char* value, std::string_view file,
                          bool announce) {
    if (!section) {
        // The target used a call with everything null to flush its cache; we keep none.
        if (!key && !value) note_change();
        if (!key && !value && announce && st().listener) st().listener(nullptr);
        return !key && !value ? TRUE : FALSE;
    }
    auto path = resolve_profile_path(file);
    if (!path) return FALSE;
    const ProfileDocument* loaded = load_path(*path);
    if (!loaded) return FALSE;
    ProfileDocument doc = *loaded;
    bool changed = !key     ? doc.remove_section(section)
                   : !value ? doc.remove_key(section, key)
                            : doc.set(section, key, value);
    if (!changed) return TRUE;
    if (!write_file(*path, doc.serialize())) {
        debug_log("profile", "cannot write " + path->string());
        return FALSE;
    }
    note_change();
    if (announce && st().listener) st().listener(section);
    return TRUE;
}

} // namespace orv::core

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size) {
    return orv::core::get_profile_string(section, key, default_value, buffer, size, orv::core::kWinIni);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value) {
    return orv::core::get_profile_int(section, key, default_value, orv::core::kWinIni);
}

DWORD GetProfileChangeCount() {
    return orv::core::change_count();
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return orv::core::write_profile_string(section, key, value, orv::core::kWinIni, true);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size,
                            LPCSTR file) {
    if (!file) return GetProfileString(section, key, default_value, buffer, size);
    return orv::core::get_profile_string(section, key, default_value, buffer, size, file);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file) {
    if (!file) return GetProfileInt(section, key, default_value);
    return orv::core::get_profile_int(section, key, default_value, file);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!file) return WriteProfileString(section, key, value);
    // WIN.INI named as a private profile is still WIN.INI.
    bool is_win_ini = orv::core::ansi_equal_nocase(file, orv::core::kWinIni);
    return orv::core::write_profile_string(section, key, value, file, is_win_ini);
}
