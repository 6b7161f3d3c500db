/*
 * Implements the descriptor owner, the share-mode test and the handle table. The table is a fixed
 * array indexed by handle: add fills the lowest empty slot from kFirstHandle, get lends the state,
 * and take moves it out and frees the slot. may_share, is_open, time_moved and attributes_replaced
 * scan every slot for the same device and inode, so handles opened under different names of one
 * file still meet.
 */
#include "dos/file_table.h"

#include <unistd.h>

#include "win16/dos.h"

namespace orv::dos {

UniqueFd::~UniqueFd() {
    close();
}

// The self check keeps a self-move from closing the descriptor it would keep; closing first keeps
// the old descriptor from leaking.
UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

// fd_ becomes -1 even when close fails, so a later close or the destructor never closes that
// number a second time.
bool UniqueFd::close() {
    if (fd_ < 0) return true;
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
}

namespace {

bool reads(int access) {
    return access == OF_READ || access == OF_READWRITE;
}
bool writes(int access) {
    return access == OF_WRITE || access == OF_READWRITE;
}

// Worked case: two compatibility-mode reads of a read-only file both become deny-write, and
// neither writes, so share_allows lets them share.
int effective_share(const ShareUse& u) {
    if (u.share == OF_SHARE_COMPAT && u.access == OF_READ && u.read_only_file) return OF_SHARE_DENY_WRITE;
    return u.share;
}

// Compatibility and deny-none deny nothing here; compatibility is settled in share_allows before
// this is reached.
bool denies(int share, int access) {
    switch (share) {
        case OF_SHARE_EXCLUSIVE: return true;
        case OF_SHARE_DENY_WRITE: return writes(access);
        case OF_SHARE_DENY_READ: return reads(access);
        default: return false;
    }
}

} // namespace

bool share_allows(const ShareUse& existing, const ShareUse& incoming) {
    int old_share = effective_share(existing);
    int new_share = effective_share(incoming);
    bool old_compat = old_share == OF_SHARE_COMPAT;
    bool new_compat = new_share == OF_SHARE_COMPAT;
    // Compatibility on one side only refuses: an existing compatibility read-write open against an
    // incoming deny-none read gives false.
    if (old_compat || new_compat) return old_compat && new_compat;
    return !denies(old_share, incoming.access) && !denies(new_share, existing.access);
}

// Slots below kFirstHandle stay empty, so with kHandleLimit 255 the handles run from 5 to 254, at
// most 250 files.
HFILE FileTable::add(std::unique_ptr<OpenFileState> file) {
    for (int h = kFirstHandle; h < kHandleLimit; ++h) {
        if (!files_[h]) {
            files_[h] = std::move(file);
            return h;
        }
    }
    return HFILE_ERROR;
}

OpenFileState* FileTable::get(HFILE h) const {
    if (h < kFirstHandle || h >= kHandleLimit) return nullptr;
    return files_[h].get();
}

// A handle out of range gives null just as an empty slot does, so close_file reports an invalid
// handle for both.
std::unique_ptr<OpenFileState> FileTable::take(HFILE h) {
    if (h < kFirstHandle || h >= kHandleLimit) return nullptr;
    return std::move(files_[h]);
}

// open_file and create_file call this before register_file, so the new open is never compared with
// itself.
bool FileTable::may_share(dev_t dev, ino_t ino, const ShareUse& use) const {
    for (const auto& f : files_) {
        if (f && f->dev == dev && f->ino == ino && !share_allows(f->use, use)) return false;
    }
    return true;
}

bool FileTable::is_open(dev_t dev, ino_t ino) const {
    for (const auto& f : files_) {
        if (f && f->dev == dev && f->ino == ino) return true;
    }
    return false;
}

// Only handles with a pinned time are flagged; close_file applies that time again when the flag is
// set.
void FileTable::time_moved(dev_t dev, ino_t ino) {
    for (auto& f : files_) {
        if (f && f->pinned_stamp && f->dev == dev && f->ino == ino) f->written_since_pin = true;
    }
}

void FileTable::attributes_replaced(dev_t dev, ino_t ino) {
    for (auto& f : files_) {
        if (f && f->dev == dev && f->ino == ino) f->archive_marked = false;
    }
}

void FileTable::clear() {
    for (auto& f : files_)
        f.reset();
}

} // namespace orv::dos
