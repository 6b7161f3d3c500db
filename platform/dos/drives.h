// Drive letters mapped to host folders, each with its kind, volume label and current directory,
// and the one current drive.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::dos {

enum class DriveKind {
    Floppy35,  // removable, 3.5-inch (1.44 MB)
    Floppy525, // removable, 5.25-inch (1.2 MB)
    Fixed,
    Remote,  // a network drive
    CdRom,   // read-only; reports itself as remote, as CD-ROM drives did
    RamDisk, // reports itself as fixed, with one FAT copy
};

struct MountOptions {
    // The drive exists but has no disk: every access fails quietly with ERROR_NOT_READY. A drive
    // whose host folder is missing is not ready as well.
    bool not_ready = false;
    // Every change fails with ERROR_ACCESS_DENIED (always so for a CD-ROM).
    bool read_only = false;
    // The disk is full: no free space, and every write moves 0 bytes.
    bool full = false;
    // Symbolic links that lead outside the drive's folder are followed; by default they are
    // refused (access denied, and left out of directory searches).
    bool allow_outside_links = false;
    // The free space the drive reports instead of the host's, in 512-byte clusters (for tests
    // of free-space checks; a full drive still reports none).
    std::optional<std::uint64_t> free_bytes;
};

struct Drive {
    int index = 0;                   // 0 = A:
    std::filesystem::path root;      // the host folder as given
    std::filesystem::path real_root; // the same with symbolic links resolved
    DriveKind kind = DriveKind::Fixed;
    std::string label; // OEM, upper case, at most 11 characters; empty for none
    MountOptions options;
    std::vector<std::string> cwd; // the current directory, upper-case OEM components
    // What the extended-attribute probe found; probed on first use while the folder exists, so
    // that a floppy folder made after mounting is probed too.
    mutable std::optional<bool> xattr_supported;

    char letter() const { return static_cast<char>('A' + index); }
    bool removable() const { return kind == DriveKind::Floppy35 || kind == DriveKind::Floppy525; }
    bool writable() const { return !options.read_only && kind != DriveKind::CdRom; }
};

// Maps a drive letter (A to Z, either case) to a host folder; replaces an earlier mount of the
// letter (its open files stay open). The folder need not exist: the drive is then not ready.
// The label is cut to 11 characters and upper-cased. Mounting C: makes sure it holds the
// Windows directory. Returns false for a letter outside A to Z.
bool mount(char letter, const std::filesystem::path& host_folder, DriveKind kind,
           const std::string& label = {}, const MountOptions& options = {});
bool unmount(char letter);
void set_not_ready(char letter, bool not_ready);

// The drive of an index (0 = A:), or nullptr when no drive is mounted there.
Drive* find_drive(int index);
// Mounted and with its folder present.
bool drive_ready(const Drive& drive);
// The current drive (0 = A:), -1 when no drive is mounted.
int current_drive_index();

// The first-run drives: C: a per-user system drive under data_folder (holding C:\WINDOWS with a
// default WIN.INI and C:\WINDOWS\SYSTEM), D: the home folder, A: (3.5-inch) and B: (5.25-inch)
// floppy folders under data_folder. C: becomes the current drive. The folders are created when
// missing. Also installs the profile path resolver so that WIN.INI and private profile names
// resolve through the drives.
void mount_defaults(const std::filesystem::path& data_folder, const std::filesystem::path& home_folder);

// Creates C:\WINDOWS, C:\WINDOWS\SYSTEM and a default C:\WINDOWS\WIN.INI where they are missing
// (an existing WIN.INI is left alone). Does nothing without a ready C: drive.
void ensure_windows_directory();
// Lets the profile calls find WIN.INI and private profile files through the drives: a name
// without a directory is in C:\WINDOWS, other names are DOS paths (ANSI, converted to OEM).
void install_profile_resolver();
// What that resolver answers, for a name as a program passes it; nullopt when the name does not
// lead to a host path.
std::optional<std::filesystem::path> resolve_profile_name(std::string_view ansi_name);

// The text of the default WIN.INI (CR LF line ends).
const char* default_win_ini();

// The host path a DOS path (OEM) names, for the session and the other modules of the layer.
// Resolves aliases; the last component need not exist. Empty when the drive or directory is
// missing or the path is not valid.
std::filesystem::path host_path_of(const std::string& dos_path);

} // namespace orv::dos
