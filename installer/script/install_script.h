// The install script INSTALL.INF, read once at start into fixed tables, and the questions the
// install flow and the Program Manager client ask of it. Window-free: the reader needs only the
// DOS file calls and the global allocator.
//
// The script is plain text of at most 10,240 bytes (the rest is ignored), lines ending in CR LF.
// Sections [Application], [Disks] and [Dirs] hold "key = value" lines, [Files] and [PM Info] lists
// of comma-separated fields; [End] stops the reading. Every table has the capacity the installer
// has always had; lines beyond a table's capacity, lines with too few fields and lines without
// "=" are ignored.
//
// Paths that the script gives (DefDir, ReadMeFile, [Dirs] paths, the file names of [Files] and
// [PM Info] and the icon files) must stay inside the destination and the distribution directory:
// a drive, a leading backslash or a ".." makes the script unsafe, and the installer refuses it
// whole (`unsafeLine` names the first such line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace install {

inline constexpr std::size_t kScriptBytes = 10240;
inline constexpr std::size_t kLineChars = 99;

// Capacities of the tables and of their texts, in characters.
inline constexpr std::size_t kAppNameChars = 39;
inline constexpr std::size_t kDefaultDirChars = 65;
inline constexpr std::size_t kFileNameChars = 13;
inline constexpr std::size_t kGroupNameChars = 29;
inline constexpr std::size_t kLabelChars = 49;
inline constexpr std::size_t kDirPathChars = 29;
inline constexpr std::size_t kTitleChars = 49;
inline constexpr std::size_t kItemTitleChars = 29;
inline constexpr std::size_t kMaxDisks = 10;
inline constexpr std::size_t kMaxDirs = 25;
inline constexpr std::size_t kMaxFiles = 200;
inline constexpr std::size_t kMaxItems = 20;

struct DiskEntry {
    WORD number = 0;
    std::string label;
};

struct DirEntry {
    WORD number = 0;
    std::string path; // relative to the destination directory (and to the diskette's root)
};

struct FileEntry {
    std::string title;
    std::string name;
    WORD dir = 0;  // a [Dirs] number; one that names no entry means the directory itself
    WORD disk = 0; // a [Disks] number
    bool skip = false;
};

struct ItemEntry {
    std::string file;
    std::string title;
    std::string iconFile; // empty: the program file itself
    WORD iconIndex = 0;
};

struct InstallScript {
    std::string appName;
    std::string defaultDir; // Windows directory, "\", DefDir
    std::string readmeFile;
    WORD spaceNeeded = 0; // kilobytes
    std::string groupFile;
    std::string groupName;
    std::vector<DiskEntry> disks;
    std::vector<DirEntry> dirs;
    std::vector<FileEntry> files;
    std::vector<ItemEntry> items;

    // The first line (1-based) whose path would lead outside the destination or the
    // distribution directory, and its trimmed text; 0 when the script is safe.
    int unsafeLine = 0;
    std::string unsafeText;

    // Index of the last entry with that number, or -1.
    int DiskIndex(WORD number) const;
    int DirIndex(WORD number) const;
    // The path of the file's directory; empty when its number names no [Dirs] entry.
    std::string FileDirPath(int file) const;
    // The label of the file's diskette; empty when its number names no [Disks] entry.
    std::string FileDiskLabel(int file) const;
    // Directory index of the first file entry of that name (case ignored), or -1; -1 also when
    // the file exists but its directory number names no entry.
    int DirOfFileName(std::string_view name) const;
    // The directory path of the first [Files] entry of that name; empty when there is none.
    std::string DirPathOfFileName(std::string_view name) const;
    // The item's icon file: its own, or the program file when it gives none.
    std::string ItemIconFile(int item) const;
};

// Parses the text of a script (already cut to kScriptBytes). `windowsDir` is the Windows
// directory the default directory is formed under.
InstallScript ParseInstallScript(std::string_view text, std::string_view windowsDir);

enum class ReadResult { Read = 0, NoMemory = 1, CannotOpen = 2 };

// Reads the script at the DOS path through a 10,240-byte zero-filled global block (freed before
// returning) and parses it with GetWindowsDirectory's answer.
ReadResult ReadInstallScript(const char* path, InstallScript* script);

// True when a path from the script stays below the directory it is joined to: not empty of
// meaning, no drive, no leading backslash or slash, no ".." (nor any name of dots only).
bool IsContainedPath(std::string_view path);

// The leading decimal digits of the text as a 16-bit number (0 when it starts with none).
WORD ReadNumber(std::string_view text);

} // namespace install
