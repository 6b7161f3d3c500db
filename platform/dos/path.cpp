/*
 * Turns DOS path text into drive-relative components and maps them to host folders and entries.
 * parse_dos_path works only on the text, the current drive and that drive's directory; resolve_dir
 * walks the components through the names lookup from the drive's host root, checking that links
 * stay inside, and keeps walked folders in one cache shared by all drives, keyed to keep them
 * apart. locate resolves all but the last component and looks that one up through a fresh
 * directory index or the names lookup.
 */
#include "dos/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/codepage.h"
#include "dos/names.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace orv::dos {

std::string DosPath::text(std::size_t n) const {
    n = std::min(n, parts.size());
    std::string out;
    out += static_cast<char>('A' + drive);
    out += ':';
    // The root alone is "C:\"; otherwise each component brings its own backslash: drive 2 with
    // parts {"dir","a.txt"} gives "C:\DIR\A.TXT".
    if (n == 0) out += '\\';
    for (std::size_t i = 0; i < n; ++i) {
        out += '\\';
        out += oem_upper(parts[i]);
    }
    return out;
}

std::size_t DosPath::chars_after_drive(std::size_t n) const {
    n = std::min(n, parts.size());
    // The root counts 1 for its backslash; otherwise each component counts itself plus one
    // backslash, so "\DIR\SUB" counts 8.
    if (n == 0) return 1;
    std::size_t total = 0;
    for (std::size_t i = 0; i < n; ++i)
        total += 1 + parts[i].size();
    return total;
}

Result<DosPath> parse_dos_path(std::string_view oem, bool allow_pattern) {
    auto& st = dos_state();
    DosPath path;
    if (oem.empty()) return DosError{ERROR_PATH_NOT_FOUND};
    if (oem.size() >= 2 && oem[1] == ':') {
        // The letter is upper-cased first, so "c:" names drive 2; a non-letter before the colon
        // fails with ERROR_INVALID_DRIVE.
        char letter = static_cast<char>(oem_upper(static_cast<std::uint8_t>(oem[0])));
        if (letter < 'A' || letter > 'Z') return DosError{ERROR_INVALID_DRIVE};
        path.drive = letter - 'A';
        oem.remove_prefix(2);
    } else {
        path.drive = st.current_drive;
    }
    Drive* drive = find_drive(path.drive);
    if (!drive) return DosError{ERROR_INVALID_DRIVE};

    // Both separators are accepted; a relative path starts from a copy of the drive's current
    // directory components.
    bool absolute = !oem.empty() && (oem[0] == '\\' || oem[0] == '/');
    if (!absolute)
        path.parts = drive->cwd;
    else
        oem.remove_prefix(1);

    std::vector<std::string_view> tokens;
    while (!oem.empty()) {
        auto sep = oem.find_first_of("\\/");
        tokens.push_back(oem.substr(0, sep));
        if (sep == std::string_view::npos) break;
        oem.remove_prefix(sep + 1);
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string_view t = tokens[i];
        bool last = i + 1 == tokens.size();
        // An empty component, as between the two separators of "A\\B", fails; one trailing
        // separator leaves no empty token, since the loop stops when nothing follows it.
        if (t.empty()) return DosError{ERROR_PATH_NOT_FOUND};
        if (t == ".") continue;
        if (t == "..") {
            if (path.parts.empty()) return DosError{ERROR_PATH_NOT_FOUND};
            path.parts.pop_back();
            continue;
        }
        // Only the last component may stay a pattern, unnormalized; elsewhere '*' and '?' fail
        // normalize_83, as they are no name characters.
        if (last && allow_pattern && has_wildcards(t)) {
            path.parts.emplace_back(t);
            continue;
        }
        auto name = normalize_83(t);
        if (!name) return DosError{ERROR_PATH_NOT_FOUND};
        path.parts.push_back(std::move(*name));
    }
    return path;
}

WORD check_ready(const Drive& drive) {
    return drive_ready(drive) ? 0 : ERROR_NOT_READY;
}

bool inside_drive(const Drive& drive, const std::string& host_path) {
    if (drive.options.allow_outside_links) return true;
    // realpath follows every link; a dangling link or missing path yields null and counts as
    // outside.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(host_path.c_str(), nullptr), &std::free);
    if (!real) return false;
    std::string_view r(real.get());
    std::string root = drive.real_root.string();
    if (r == root) return true;
    // A root ending in '/', such as "/", needs only the prefix; otherwise the next character must
    // be '/', so "/data/c2" is not inside a root "/data/c".
    if (!root.empty() && root.back() == '/') return r.starts_with(root);
    return r.starts_with(root) && r.size() > root.size() && r[root.size()] == '/';
}

namespace {

// Directories resolved before, by drive and upper-case DOS path. A hit is trusted after one stat of
// the host folder: it must still be a directory with the same device and inode. A folder renamed,
// removed or replaced (also by a link) fails that check, and the walk runs again, checking every
// component and link. An entry is walked again after kResolvedLifetime in any case, so that a
// name taken over in a folder above it by another program (a host name written exactly as the
// DOS name) is seen within that time.
struct ResolvedDir {
    std::string host;
    dev_t dev = 0;
    ino_t ino = 0;
    // Taken from steady_clock, so changes to the wall clock neither stretch nor cut the lifetime.
    std::chrono::steady_clock::time_point walked;
};

constexpr auto kResolvedLifetime = std::chrono::seconds(1);
constexpr std::size_t kMaxResolvedDirs = 1024;

std::unordered_map<std::string, ResolvedDir>& resolved_dirs() {
    static std::unordered_map<std::string, ResolvedDir> cache;
    return cache;
}

// The drive's folder and its link rule are part of the key, so that a drive mounted again
// elsewhere or with other rules never meets the entries of the old one.
std::string resolved_key(const Drive& drive, const DosPath& path, std::size_t n) {
    return drive.root.string() + (drive.options.allow_outside_links ? "|+|" : "|-|") + path.text(n);
}

std::optional<std::string> cached_dir(const Drive& drive, const std::string& key, struct stat& st) {
    auto& cache = resolved_dirs();
    auto it = cache.find(key);
    if (it == cache.end()) return std::nullopt;
    const ResolvedDir& r = it->second;
    // A drive marked not ready drops the entry, so the walk runs check_ready again; on a hit, st
    // holds the fresh stat for resolve_dir to hand on.
    if (drive.options.not_ready || std::chrono::steady_clock::now() - r.walked > kResolvedLifetime ||
        stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev != r.dev || st.st_ino != r.ino) {
        cache.erase(it);
        return std::nullopt;
    }
    return r.host;
}

bool remember_dir(const std::string& key, const std::string& host, struct stat& st) {
    // If the stat fails the folder is not kept and the caller gets no stat.
    if (stat(host.c_str(), &st) != 0) return false;
    auto& cache = resolved_dirs();
    // When full, the whole cache is dropped at once instead of one entry.
    if (cache.size() >= kMaxResolvedDirs) cache.clear();
    cache[key] = ResolvedDir{host, st.st_dev, st.st_ino, std::chrono::steady_clock::now()};
    return true;
}

} // namespace

void forget_resolved_dirs() {
    resolved_dirs().clear();
}

Result<std::string> resolve_dir(const DosPath& path, std::size_t n, std::optional<struct stat>* dir_stat) {
    Drive* drive = find_drive(path.drive);
    if (!drive) return DosError{ERROR_INVALID_DRIVE};
    n = std::min(n, path.parts.size());
    // The root (n 0) is neither cached nor stat'ed: it is the drive's host folder itself, and
    // dir_stat stays empty.
    const bool cacheable = n > 0;
    std::string key;
    struct stat st {};
    if (cacheable) {
        key = resolved_key(*drive, path, n);
        if (auto hit = cached_dir(*drive, key, st)) {
            if (dir_stat) *dir_stat = st;
            return std::move(*hit);
        }
    }
    // Readiness is checked only when the walk runs; a cache hit skips it.
    if (WORD e = check_ready(*drive)) return DosError{e};
    auto& names = dos_state().names;
    std::string dir = drive->root.string();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& part = path.parts[i];
        if (has_wildcards(part)) return DosError{ERROR_PATH_NOT_FOUND};
        auto e = names.lookup(dir, oem_upper(part));
        if (!e) return DosError{ERROR_PATH_NOT_FOUND};
        std::string next = dir + "/" + e->host;
        if (e->type == DT_LNK && !inside_drive(*drive, next)) return DosError{ERROR_PATH_NOT_FOUND};
        // Entries not reported as directories, links and unknown types included, get a stat that
        // follows links and must turn out to be directories.
        if (e->type != DT_DIR) {
            struct stat st {};
            if (stat(next.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DosError{ERROR_PATH_NOT_FOUND};
        }
        dir = std::move(next);
    }
    if (cacheable && remember_dir(key, dir, st) && dir_stat) *dir_stat = st;
    return dir;
}

bool Located::target_stat(struct stat& st) const {
    // A non-link lstat already describes the target; a link needs a stat that follows it.
    if (leaf_lstat && !S_ISLNK(leaf_lstat->st_mode)) {
        st = *leaf_lstat;
        return true;
    }
    return stat(host_path().c_str(), &st) == 0;
}

Result<Located> locate(const DosPath& path, Lookup how) {
    std::optional<struct stat> dir_stat;
    // The path needs at least one component, since all but the last are resolved and leaf() takes
    // the last.
    auto dir = resolve_dir(path, path.parts.size() - 1, &dir_stat);
    if (!dir) return DosError{dir.error()};
    Located loc;
    loc.drive = find_drive(path.drive);
    loc.host_dir = std::move(*dir);
    auto& names = dos_state().names;
    const DirIndex* fresh =
        how == Lookup::Indexed && dir_stat ? names.fresh_index(loc.host_dir, *dir_stat) : nullptr;
    if (fresh) {
        loc.from_index = true;
        // A fresh index without the name leaves entry empty, with no host call.
        if (const IndexEntry* e = fresh->find(oem_upper(path.leaf()))) loc.entry = *e;
    } else {
        // The lookup may store its lstat of the leaf in leaf_lstat, which target_stat reuses.
        loc.entry = names.lookup(loc.host_dir, oem_upper(path.leaf()), dir_stat ? &*dir_stat : nullptr,
                                 &loc.leaf_lstat);
    }
    if (loc.entry) {
        loc.host_name = loc.entry->host;
        // A link leading outside the drive or nowhere is marked refused, while its entry is kept.
        if (loc.entry->type == DT_LNK) loc.refused = !inside_drive(*loc.drive, loc.host_path());
    } else {
        // A name not found keeps the caller's leaf, converted from OEM to UTF-8, as the host name
        // to create.
        loc.host_name = core::oem_to_utf8(path.leaf());
    }
    return loc;
}

} // namespace orv::dos
