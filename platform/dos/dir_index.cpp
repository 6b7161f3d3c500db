/*
 * Turns host directory listings into DOS 8.3 names and caches them per directory. NameCache::index
 * returns a cached DirIndex while its device, inode and modification time still match and it was
 * built safely after that time. Otherwise build reads the directory and assigns names in four
 * passes. Every name not owned by its own spelling is recorded in given_, so rebuilds hand it out
 * again. added and removed patch a cached index after the layer's own changes and mark its new
 * time as trusted, and lookup answers an exact 8.3 spelling with one lstat before it touches the
 * index.
 */
#include "dos/dir_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "core/codepage.h"
#include "dos/names.h"

namespace orv::dos {

namespace {

// Lets unique_ptr close the directory stream on every return path of build.
struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

std::int64_t to_ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// File times come from a coarse kernel clock. A directory changed within this margin of the
// moment its index was read might change again without a new time, so such an index is not
// trusted.
constexpr std::int64_t kTimeMarginNs = 50'000'000;

// Cached indexes kept at most; past it the cache starts again.
constexpr std::size_t kMaxCachedDirs = 512;

} // namespace

// Creates the shared memos on first use. A copy of the entry shares them only if it was made after
// this call; an earlier copy keeps a null pointer and makes its own.
EntryMemos& IndexEntry::memo() const {
    if (!memos) memos = std::make_shared<EntryMemos>();
    return *memos;
}

const IndexEntry* DirIndex::find(std::string_view dos_upper) const {
    auto it = by_dos.find(dos_upper);
    return it == by_dos.end() ? nullptr : &it->second;
}

// When the DOS name is already present, the existing entry stays and the new one is dropped. The
// by_host key views the host string inside the map node, which never moves, so it can only be
// added after the emplace.
void DirIndex::insert(IndexEntry entry) {
    std::string key = entry.dos;
    auto [it, inserted] = by_dos.emplace(std::move(key), std::move(entry));
    if (inserted) by_host[it->second.host] = &it->second;
}

// by_host is erased first, while the node that owns its key's string still exists. insert adds
// both maps together, so the matching by_dos node is there.
void DirIndex::erase_host(std::string_view host_name) {
    auto h = by_host.find(host_name);
    if (h == by_host.end()) return;
    const IndexEntry* e = h->second;
    by_host.erase(h);
    by_dos.erase(by_dos.find(e->dos));
}

// The layer's own change is trusted at once. Otherwise the index must have been built more than 50
// ms after the directory's last change; an index built 30 ms after it is rebuilt on its next use.
bool NameCache::fresh(const Cached& c, const struct stat& st) const {
    return c.dev == st.st_dev && c.ino == st.st_ino && to_ns(c.mtime) == to_ns(st.st_mtim) &&
           (c.own_change || to_ns(c.built) - to_ns(c.mtime) > kTimeMarginNs);
}

// A failed stat or a non-directory gives nullptr. A stale entry is rebuilt and replaced in place.
// When a new directory arrives while 512 are cached, the cache is emptied first, but given_
// survives, so names stay the same.
const DirIndex* NameCache::index(const std::string& host_dir, const struct stat* dir_st) {
    struct stat st {};
    if (dir_st)
        st = *dir_st;
    else if (stat(host_dir.c_str(), &st) != 0)
        return nullptr;
    if (!S_ISDIR(st.st_mode)) return nullptr;
    auto it = cache_.find(host_dir);
    if (it != cache_.end() && fresh(it->second, st)) return &it->second.index;

    Cached c;
    clock_gettime(CLOCK_REALTIME, &c.built);
    c.dev = st.st_dev;
    c.ino = st.st_ino;
    c.mtime = st.st_mtim;
    c.index = build(host_dir);
    if (cache_.size() >= kMaxCachedDirs && it == cache_.end()) cache_.clear();
    auto& slot = cache_[host_dir];
    slot = std::move(c);
    return &slot.index;
}

// An entry with no type from readdir is classified by fstatat without following links. Sorting by
// host bytes makes the passes deterministic, so the same content always gets the same names.
DirIndex NameCache::build(const std::string& host_dir) {
    std::vector<IndexEntry> found;
    std::unique_ptr<DIR, DirCloser> dir(opendir(host_dir.c_str()));
    if (!dir) return {};
    while (dirent* d = readdir(dir.get())) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = d->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (fstatat(dirfd(dir.get()), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        found.push_back({std::string(name), {}, type, {}});
    }
    std::sort(found.begin(), found.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.host < b.host; });

    auto& given = given_[host_dir];
    std::unordered_set<std::string> taken;
    std::vector<std::optional<std::string>> natural(found.size());
    auto assign = [&](IndexEntry& e, const std::string& dos) {
        e.dos = dos;
        taken.insert(dos);
    };
    // Pass 1: a host name that converts back from its DOS name unchanged owns that name, e.g.
    // "README.TXT".
    for (std::size_t i = 0; i < found.size(); ++i) {
        natural[i] = natural_dos_name(found[i].host);
        if (natural[i] && core::oem_to_utf8(*natural[i]) == found[i].host) assign(found[i], *natural[i]);
    }
    // Pass 2: a name given earlier in this session, if it is still free.
    for (auto& e : found) {
        if (!e.dos.empty()) continue;
        auto g = given.find(e.host);
        if (g != given.end() && !taken.count(g->second)) assign(e, g->second);
    }
    // Pass 3: the remaining valid 8.3 names take their upper-case form in byte order. Of the twins
    // "Readme.txt" and "readme.txt", "Readme.txt" sorts first ('R' is below 'r') and wins, and the
    // other falls to an alias.
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].dos.empty() && natural[i] && !taken.count(*natural[i])) assign(found[i], *natural[i]);
    }
    // The next number to try per alias stem, so that many names of one stem stay linear.
    std::map<std::pair<std::string, std::string>, unsigned> next_number;
    // Pass 4: one counter per stem. It starts at 1, skips taken aliases and is left one past the
    // number used, so the next name with the same stem does not retry the lower numbers.
    for (auto& e : found) {
        if (!e.dos.empty()) continue;
        AliasStem stem = alias_stem(e.host);
        unsigned& n = next_number[{stem.base, stem.ext}];
        if (n == 0) n = 1;
        std::string alias = make_alias(stem, n);
        while (taken.count(alias))
            alias = make_alias(stem, ++n);
        ++n;
        assign(e, alias);
    }
    DirIndex index;
    index.by_host.reserve(found.size());
    // Names owned by their spelling are not recorded. A name such as README.TXT for host
    // readme.txt is recorded, so a later rebuild gives it back even if a twin has appeared.
    for (std::size_t i = 0; i < found.size(); ++i) {
        // A name owned by its spelling gets it again at every reading: nothing to remember.
        if (!(natural[i] && *natural[i] == found[i].dos && core::oem_to_utf8(found[i].dos) == found[i].host))
            given[found[i].host] = found[i].dos;
        index.insert(std::move(found[i]));
    }
    return index;
}

// Takes the directory's new modification time as the layer's own change. A failed stat drops the
// cached index.
void NameCache::after_own_change(const std::string& host_dir, Cached& c) {
    struct stat st {};
    if (stat(host_dir.c_str(), &st) != 0) {
        cache_.erase(host_dir);
        return;
    }
    c.mtime = st.st_mtim;
    c.own_change = true;
}

// Applies the same freshness test as index, without rebuilding.
const DirIndex* NameCache::fresh_index(const std::string& host_dir, const struct stat& dir_st) const {
    if (!S_ISDIR(dir_st.st_mode)) return nullptr;
    auto it = cache_.find(host_dir);
    return it != cache_.end() && fresh(it->second, dir_st) ? &it->second.index : nullptr;
}

// The attribute memo is left as it is; only what the listing saw is forgotten.
void NameCache::forget_listing(const std::string& host_dir, const std::string& host_name) {
    auto it = cache_.find(host_dir);
    if (it == cache_.end()) return;
    DirIndex& idx = it->second.index;
    auto h = idx.by_host.find(host_name);
    if (h != idx.by_host.end() && h->second->memos) h->second->memos->listed = {};
}

// Does nothing when the directory is not cached, since a later build names every entry. An
// existing host name means its file was replaced: its memos are dropped and its DOS name is kept.
// Otherwise the name comes from given_, then from the natural name, then as the lowest free alias
// from 1, and it is recorded unless its spelling owns it.
void NameCache::added(const std::string& host_dir, const std::string& host_name, unsigned char type) {
    auto it = cache_.find(host_dir);
    if (it == cache_.end()) return;
    DirIndex& idx = it->second.index;
    if (auto h = idx.by_host.find(host_name); h != idx.by_host.end()) {
        // Another file now has the name (a rename over it): what a listing saw was the old one.
        h->second->memos.reset();
        h->second->type = type;
        after_own_change(host_dir, it->second);
        return;
    }
    // The caller looked the name up first, so a natural name is free here; an alias takes the
    // lowest free number.
    std::string dos;
    auto& given = given_[host_dir];
    auto before = given.find(host_name);
    auto natural = natural_dos_name(host_name);
    if (before != given.end() && !idx.by_dos.count(before->second)) {
        dos = before->second;
    } else if (natural && !idx.by_dos.count(*natural)) {
        dos = *natural;
    } else {
        AliasStem stem = alias_stem(host_name);
        unsigned n = 1;
        do
            dos = make_alias(stem, n++);
        while (idx.by_dos.count(dos));
    }
    if (core::oem_to_utf8(dos) != host_name) given[host_name] = dos;
    idx.insert(IndexEntry{host_name, dos, type, {}});
    after_own_change(host_dir, it->second);
}

// Frees the entry's DOS name in the index. given_ still holds it, so a file made again under that
// host name gets it back while it is free.
void NameCache::removed(const std::string& host_dir, const std::string& host_name) {
    auto it = cache_.find(host_dir);
    if (it == cache_.end()) return;
    it->second.index.erase_host(host_name);
    after_own_change(host_dir, it->second);
}

// The fast path builds an entry with no memos and fills leaf_lstat. Otherwise the index is read or
// reused, and its entry is copied along with the shared memos.
std::optional<IndexEntry> NameCache::lookup(const std::string& host_dir, std::string_view dos_upper,
                                            const struct stat* dir_st,
                                            std::optional<struct stat>* leaf_lstat) {
    // A host name written exactly as the DOS name always owns it: no need to read the directory.
    if (is_valid_83(dos_upper)) {
        std::string host = core::oem_to_utf8(dos_upper);
        struct stat st {};
        if (lstat((host_dir + "/" + host).c_str(), &st) == 0) {
            unsigned char type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
            if (leaf_lstat) *leaf_lstat = st;
            return IndexEntry{host, std::string(dos_upper), type, {}};
        }
    }
    const DirIndex* idx = index(host_dir, dir_st);
    if (!idx) return std::nullopt;
    const IndexEntry* e = idx->find(dos_upper);
    if (!e) return std::nullopt;
    return *e;
}

// Drops only the cached index; the names given in this session are kept.
void NameCache::invalidate(const std::string& host_dir) {
    cache_.erase(host_dir);
}

// Forgets the remembered names as well, so the next reading may hand out different aliases.
void NameCache::clear() {
    cache_.clear();
    given_.clear();
}

} // namespace orv::dos
