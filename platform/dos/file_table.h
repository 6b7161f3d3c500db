// Open files: the small-integer handles (HFILE) of the session, their host descriptors and
// 64-bit positions, and the share-mode rules between them.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dos/dos_time.h"
#include "win16/types.h"

namespace orv::dos {

// Owns a host file descriptor.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false when the host reported an error.
    bool close();

  private:
    int fd_ = -1;
};

// How a handle uses a file and what it lets others do, for the sharing rules.
struct ShareUse {
    int access = 0; // 0 read, 1 write, 2 read and write
    int share = 0;  // 0x00 compatibility, 0x10 exclusive, 0x20 deny write, 0x30 deny read, 0x40 deny none
    bool read_only_file = false; // the file has the read-only attribute
};

// Whether a new open may share a file with an existing one. Sharing modes are checked both ways
// (the new access against the old denial and the old access against the new denial);
// compatibility-mode opens share only with each other, except that a read in compatibility mode
// of a read-only file counts as deny-write, as DOS had it.
bool share_allows(const ShareUse& existing, const ShareUse& incoming);

struct OpenFileState {
    UniqueFd fd;
    dev_t dev = 0;
    ino_t ino = 0;
    ShareUse use;
    int drive = 0;
    std::string dos_path; // canonical, upper case
    std::string host_path;
    std::uint64_t bytes_read = 0;
    // The file is known to show the archive bit, so a write need not set it: after a write through
    // this handle, or from the create that made it (a created file always has it).
    bool archive_marked = false;
    std::optional<DosStamp> pinned_stamp; // a time set by handle, applied again at close
    bool written_since_pin = false;       // a write moved the time after it was set
};

class FileTable {
  public:
    // DOS gave handles 0 to 4 to the standard devices; files start at 5.
    static constexpr int kFirstHandle = 5;
    static constexpr int kHandleLimit = 255;

    // The lowest free handle, or HFILE_ERROR when all are in use.
    HFILE add(std::unique_ptr<OpenFileState> file);
    OpenFileState* get(HFILE h) const;
    std::unique_ptr<OpenFileState> take(HFILE h);
    // Whether an open with `use` may share the file with every handle that has it open.
    bool may_share(dev_t dev, ino_t ino, const ShareUse& use) const;
    bool is_open(dev_t dev, ino_t ino) const;
    // A write moved the file's time: handles that set it apply it again when they close.
    void time_moved(dev_t dev, ino_t ino);
    // The file's attributes were replaced: its handles must set the archive bit again on a write.
    void attributes_replaced(dev_t dev, ino_t ino);
    void clear();

  private:
    std::array<std::unique_ptr<OpenFileState>, kHandleLimit> files_;
};

} // namespace orv::dos
