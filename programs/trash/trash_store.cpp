// Moving files in and out of the trash folder through the runtime's file calls.
#include "trash_store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "win16/windows.h"

namespace trash {

namespace {

// The attribute bit of a directory, tested by PutInTrash on the source and by Move on the target's
// directory.
constexpr WORD kDirectoryAttribute = 0x10;
// Values returned by DosRename and DosDelete, which Move and EmptyTrash turn into TrashResult
// values or decisions.
constexpr WORD kErrorFileNotFound = 2;
constexpr WORD kErrorPathNotFound = 3;

// Used for the case-insensitive prefix test in PutInTrash and for the original path stored in the
// index.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string IndexPath() {
    return TrashFolder() + "\\TRASH.IDX";
}

std::string StoredPath(const std::string& stored) {
    return TrashFolder() + "\\" + stored;
}

// A path exists when DosGetFileAttr returns 0; when `attrib` is given, the attributes read are
// written through it.
bool Exists(const std::string& path, WORD* attrib = nullptr) {
    WORD a = 0;
    const bool there = DosGetFileAttr(path.c_str(), &a) == 0;
    if (attrib) *attrib = a;
    return there;
}

// Both paths need a drive letter and a colon, compared without case: "C:\A" and "c:\B" match. A
// path without "X:" never matches, so Move copies it.
bool SameDrive(const std::string& a, const std::string& b) {
    return a.size() > 1 && b.size() > 1 && a[1] == ':' && b[1] == ':' &&
           std::toupper(static_cast<unsigned char>(a[0])) == std::toupper(static_cast<unsigned char>(b[0]));
}

// The text is the mark line and then one "stored=original" line per entry, e.g. "TRASH
// 1\r\nTR000001.DAT=C:\DOCS\README.TXT\r\n".
bool SaveIndex(const std::vector<TrashEntry>& entries) {
    std::string text = std::string(kIndexMark) + "\r\n";
    for (const TrashEntry& e : entries)
        text += e.stored + "=" + e.original + "\r\n";
    // Written beside the index and put in its place only when whole: a full disk keeps the old one.
    const std::string temporary = TrashFolder() + "\\TRASH.$$$";
    HFILE f = _lcreat(temporary.c_str(), 0);
    if (f == HFILE_ERROR) return false;
    const UINT wrote = _lwrite(f, text.data(), static_cast<UINT>(text.size()));
    _lclose(f);
    if (wrote != text.size()) {
        DosDelete(temporary.c_str());
        return false;
    }
    // The old index is removed before the rename so that the name is free; if it cannot be
    // removed, the old index stays and the temporary file goes.
    if (Exists(IndexPath()) && DosDelete(IndexPath().c_str()) != 0) {
        DosDelete(temporary.c_str());
        return false;
    }
    return DosRename(temporary.c_str(), IndexPath().c_str()) == 0;
}

// The number is read after the first two characters, and atoi stops at the dot, so "TR000041.DAT"
// gives 41 and the search starts at TR000042.DAT. Numbers whose file is already present are
// skipped.
std::string NextStoredName(const std::vector<TrashEntry>& entries) {
    int highest = 0;
    for (const TrashEntry& e : entries)
        highest = std::max(highest, std::atoi(e.stored.c_str() + std::min<std::size_t>(2, e.stored.size())));
    for (int n = highest + 1;; ++n) {
        char name[16];
        // The modulo keeps the number to six digits, so the name stays in the 8.3 form.
        std::snprintf(name, sizeof name, "TR%06d.DAT", n % 1000000);
        if (!Exists(StoredPath(name))) return name;
    }
}

// Copies `from` to `to` with its date and time; on failure `to` is removed again.
bool CopyFile(const std::string& from, const std::string& to) {
    HFILE in = _lopen(from.c_str(), OF_READ);
    if (in == HFILE_ERROR) return false;
    WORD date = 0, time = 0;
    // The source's date and time are read here and set on the copy only after every byte has been
    // written.
    DosGetFileTime(in, &date, &time);
    HFILE out = _lcreat(to.c_str(), 0);
    if (out == HFILE_ERROR) {
        _lclose(in);
        return false;
    }
    bool ok = true;
    std::vector<char> buffer(32768);
    for (;;) {
        const UINT got = _lread(in, buffer.data(), static_cast<UINT>(buffer.size()));
        // _lread reports an error as HFILE_ERROR seen as a UINT, and reports the end of the file
        // as 0.
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        if (_lwrite(out, buffer.data(), got) != got) {
            ok = false;
            break;
        }
    }
    if (ok) DosSetFileTime(out, date, time);
    _lclose(out);
    _lclose(in);
    if (!ok) DosDelete(to.c_str());
    return ok;
}

// Moves a file by renaming it on one drive, or by copying and deleting across drives.
TrashResult Move(const std::string& from, const std::string& to) {
    // One rename on the same drive. Path-not-found becomes NoDirectory, file-not-found becomes
    // NotFound, and any other error becomes Failed.
    if (SameDrive(from, to)) {
        const WORD error = DosRename(from.c_str(), to.c_str());
        if (error == 0) return TrashResult::Ok;
        if (error == kErrorPathNotFound) return TrashResult::NoDirectory;
        return error == kErrorFileNotFound ? TrashResult::NotFound : TrashResult::Failed;
    }
    if (!CopyFile(from, to)) {
        // The directory is the text before the last backslash: "C:\DOCS\README.TXT" gives
        // "C:\DOCS". A drive root such as "C:" is too short to test and falls to Failed.
        const std::string dir = to.substr(0, to.find_last_of('\\'));
        WORD attrib = 0;
        if (dir.size() > 2 && !(Exists(dir, &attrib) && (attrib & kDirectoryAttribute)))
            return TrashResult::NoDirectory;
        return TrashResult::Failed;
    }
    // If the source cannot be deleted, the copy is removed so that the file is not in both places.
    if (DosDelete(from.c_str()) != 0) {
        DosDelete(to.c_str());
        return TrashResult::Failed;
    }
    return TrashResult::Ok;
}

} // namespace

std::string TrashFolder() {
    char dir[144] = {};
    GetWindowsDirectory(dir, sizeof dir);
    return std::string(dir) + "\\TRASH";
}

// The whole index is read in 4096-byte chunks. If the first line is not the mark, the whole list
// is empty. Lines lacking '=' or a side of it, such as "=C:\X", are skipped.
std::vector<TrashEntry> LoadTrash() {
    std::vector<TrashEntry> entries;
    HFILE f = _lopen(IndexPath().c_str(), OF_READ);
    if (f == HFILE_ERROR) return entries;
    std::string text;
    char chunk[4096];
    for (;;) {
        const UINT got = _lread(f, chunk, sizeof chunk);
        if (got == 0 || got == static_cast<UINT>(HFILE_ERROR)) break;
        text.append(chunk, got);
    }
    _lclose(f);
    std::size_t start = 0;
    bool marked = false;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline is still taken.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!marked) {
            if (line != kIndexMark) return {};
            marked = true;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == line.size()) continue;
        entries.push_back(TrashEntry{line.substr(0, eq), line.substr(eq + 1)});
    }
    return entries;
}

TrashResult PutInTrash(const std::string& path) {
    WORD attrib = 0;
    if (!Exists(path, &attrib)) return TrashResult::NotFound;
    if (attrib & kDirectoryAttribute) return TrashResult::IsDirectory;
    const std::string folder = TrashFolder();
    // Both sides are upper-cased, so "c:\windows\trash\TR000001.DAT" counts as InTrash.
    if (Upper(path).rfind(Upper(folder) + "\\", 0) == 0) return TrashResult::InTrash;
    if (!Exists(folder)) DosMkDir(folder.c_str());
    std::vector<TrashEntry> entries = LoadTrash();
    const TrashEntry entry{NextStoredName(entries), Upper(path)};
    const TrashResult moved = Move(path, StoredPath(entry.stored));
    // Here NoDirectory would mean the trash folder is missing, and NoDirectory describes the
    // restore case, so it is reported as Failed.
    if (moved != TrashResult::Ok) return moved == TrashResult::NoDirectory ? TrashResult::Failed : moved;
    // The index is written only after the move succeeds, so a new line always names a file that
    // has arrived.
    entries.push_back(entry);
    if (!SaveIndex(entries)) {
        // Without its line in the index the file could never come back: put it back at once.
        Move(StoredPath(entry.stored), path);
        return TrashResult::Failed;
    }
    return TrashResult::Ok;
}

// `index` is a position in LoadTrash's order, which is also the list box's order. A file already
// at the original path is never overwritten.
TrashResult RestoreFromTrash(std::size_t index) {
    std::vector<TrashEntry> entries = LoadTrash();
    if (index >= entries.size()) return TrashResult::NotFound;
    const TrashEntry entry = entries[index];
    if (Exists(entry.original)) return TrashResult::Exists;
    const TrashResult moved = Move(StoredPath(entry.stored), entry.original);
    // The line is dropped and NotFound is still returned, so the caller reports the missing copy.
    if (moved == TrashResult::NotFound) {
        // The trashed copy is gone: its line has nothing left to restore.
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        SaveIndex(entries);
        return moved;
    }
    if (moved != TrashResult::Ok) return moved;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    SaveIndex(entries);
    return TrashResult::Ok;
}

// Entries whose file is already gone leave the index without being counted; entries with any other
// delete error stay listed. Example: one deleted, one missing and one refused gives a return of 1
// and an index holding only the refused entry.
int EmptyTrash() {
    const std::vector<TrashEntry> entries = LoadTrash();
    int deleted = 0;
    std::vector<TrashEntry> kept;
    for (const TrashEntry& e : entries) {
        const WORD error = DosDelete(StoredPath(e.stored).c_str());
        if (error == 0)
            ++deleted;
        else if (error != kErrorFileNotFound)
            kept.push_back(e); // a file that could not go stays listed
    }
    SaveIndex(kept);
    return deleted;
}

} // namespace trash
