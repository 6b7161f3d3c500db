// The trash folder and its index. Window-free, so that tests can drive it on temporary drives.
//
// Files put in the trash are moved into C:\WINDOWS\TRASH under names of their own
// ("TR000001.DAT", numbered on), and the index C:\WINDOWS\TRASH\TRASH.IDX, a text file of CR LF
// lines, remembers where each came from, in the order they came:
//     TRASH 1
//     TR000001.DAT=C:\DOCS\README.TXT
// A file of the system drive is moved by renaming it; a file of another drive is copied (with its
// date and time) and then deleted.
#pragma once

#include <string>
#include <vector>

namespace trash {

struct TrashEntry {
    std::string stored;   // the name in the trash folder, "TR000001.DAT"
    std::string original; // the full path it came from, "C:\DOCS\README.TXT"
};

enum class TrashResult {
    Ok,
    NotFound,    // the file (or the trashed copy) is missing
    IsDirectory, // directories are not put in the trash
    InTrash,     // the file is in the trash folder already
    Exists,      // restoring: a file of that name is at the original place
    NoDirectory, // restoring: the original directory is gone
    Failed,      // the move itself failed (a write error, a refused open)
};

inline constexpr const char* kIndexMark = "TRASH 1";

std::string TrashFolder(); // "C:\WINDOWS\TRASH"

// What the index lists; empty when there is no index yet.
std::vector<TrashEntry> LoadTrash();

TrashResult PutInTrash(const std::string& path);
// Puts entry `index` of the index back where it came from.
TrashResult RestoreFromTrash(std::size_t index);
// Deletes every file of the index for good and empties it; the number deleted.
int EmptyTrash();

} // namespace trash
