// The fill of the detail list: one directory search with every attribute but the volume label,
// one record per entry in the growing entry buffer, and a count of each plain directory's
// entries.
#include "detail/window/detail_fill.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "detail/window/detail_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Read-only 0x01, hidden 0x02, system 0x04, directory 0x10 and archive 0x20; the volume label bit
// 0x08 is left out.
constexpr WORD kEveryEntry = 0x37;

// Doubles the room, 512 to 1024 to 2048. The block must be unlocked to move, and while it is,
// entries is null so EntryOf finds nothing. On failure the old block is locked again with its
// records intact and false is returned.
bool Grow() {
    DetailState& s = detailState();
    const std::size_t room = s.room * 2;
    GlobalUnlock(s.entryBlock);
    s.entries = nullptr;
    HGLOBAL grown = GlobalReAlloc(s.entryBlock, static_cast<DWORD>(room * sizeof(DetailEntry)),
                                  GMEM_MOVEABLE | GMEM_ZEROINIT);
    // CheckAllocation is true when the block could not be had.
    if (CheckAllocation(grown)) {
        s.entries = static_cast<DetailEntry*>(GlobalLock(s.entryBlock));
        return false;
    }
    s.entryBlock = grown;
    s.entries = static_cast<DetailEntry*>(GlobalLock(grown));
    s.room = room;
    return true;
}

// The entries of a subdirectory, "." and ".." included.
UINT CountEntries(const std::string& spec) {
    DOSFINDDATA find;
    UINT count = 0;
    // Counts results until the search reports an error, so a directory that cannot be searched
    // gives 0.
    for (WORD error = DosFindFirst(spec.c_str(), kEveryEntry, &find); error == 0; error = DosFindNext(&find))
        ++count;
    return count;
}

void FillRecord(DetailEntry& e, const DOSFINDDATA& found) {
    // Zeroing first leaves the name's last byte, the letters' fifth byte and selected at zero, so
    // the name and letters always end in a terminator.
    e = DetailEntry{};
    char ansi[sizeof found.name] = {};
    OemToAnsi(found.name, ansi);
    AnsiLower(ansi);
    std::strncpy(e.name, ansi, kDetailNameSize - 1);
    e.time = found.wr_time;
    e.date = found.wr_date;
    // The 64-bit size is used when the search filled it, otherwise the 32-bit one.
    e.size = found.size64 ? found.size64 : found.size;
    SetEntryAttributes(e, found.attrib);
}

// The directory part of a path spec, with its trailing backslash.
std::string DirectoryPart(LPCSTR pathSpec) {
    std::string spec = pathSpec;
    const std::size_t slash = spec.find_last_of('\\');
    // "C:\dos\*.*" gives "C:\dos\"; a spec without a backslash gives "", so subdirectories are
    // then counted relative to the current directory.
    return slash == std::string::npos ? std::string() : spec.substr(0, slash + 1);
}

// A found name has at most 12 characters, so the brackets fit the 14 the record holds.
void Bracket(char* name) {
    const std::string bracketed = std::string("[") + name + "]";
    std::memset(name, 0, kDetailNameSize);
    bracketed.copy(name, kDetailNameSize - 1);
}

} // namespace

void SetEntryAttributes(DetailEntry& e, BYTE attributes) {
    e.attributes = attributes;
    // Each letter keeps its place and shows a blank for a clear bit: attributes 0x23 give "HR A".
    e.attributeLetters[0] = (attributes & 0x02) ? 'H' : ' ';
    e.attributeLetters[1] = (attributes & 0x01) ? 'R' : ' ';
    e.attributeLetters[2] = (attributes & 0x04) ? 'S' : ' ';
    e.attributeLetters[3] = (attributes & 0x20) ? 'A' : ' ';
}

bool AllocateEntryBuffer() {
    DetailState& s = detailState();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kFirstEntryRoom * sizeof(DetailEntry));
    // On failure the state is left as it was.
    if (CheckAllocation(block)) return false;
    s.entryBlock = block;
    s.entries = static_cast<DetailEntry*>(GlobalLock(block));
    s.room = kFirstEntryRoom;
    s.used = 0;
    return true;
}

void ReleaseEntryBuffer() {
    DetailState& s = detailState();
    // Without a block only the fields are cleared, so a second call just clears them again.
    if (s.entryBlock) {
        GlobalUnlock(s.entryBlock);
        GlobalFree(s.entryBlock);
    }
    s.entryBlock = 0;
    s.entries = nullptr;
    s.room = s.used = 0;
}

bool IsRootSpec(LPCSTR pathSpec) {
    // The length test keeps the index reads inside the string; "C:\*.*" passes, "C:\dos\*.*" fails
    // at the fourth character.
    return std::strlen(pathSpec) >= 4 && pathSpec[1] == ':' && pathSpec[2] == '\\' && pathSpec[3] == '*';
}

int FillDetailList(LPCSTR pathSpec) {
    DetailState& s = detailState();
    HCURSOR kept = SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_WAIT)));
    s.fileCount = s.directoryCount = 0;
    s.totalBytes = 0;
    s.used = 0;
    // Redraw stays off while items are added, then one full repaint follows.
    SendMessage(s.list, WM_SETREDRAW, FALSE, 0);

    const std::string directory = DirectoryPart(pathSpec);
    int added = 0;
    bool complete = true;
    DOSFINDDATA found;
    for (WORD error = DosFindFirst(pathSpec, kEveryEntry, &found); error == 0; error = DosFindNext(&found)) {
        // A full buffer grows before the next record; if it cannot, the search stops and the fill
        // counts as incomplete.
        if (s.used == s.room && !Grow()) {
            complete = false;
            break;
        }
        DetailEntry& e = s.entries[s.used];
        FillRecord(e, found);
        if (e.attributes == kPlainDirectory) {
            const UINT count = CountEntries(directory + found.name + "\\" + ResourceText(IDS_PATTERN_ALL));
            // The count includes "." and "..", so a subdirectory holding three files shows 3; with
            // a count of 0 the size from the search stays.
            if (count != 0) e.size = count - 2;
            Bracket(e.name);
            ++s.directoryCount;
        } else {
            ++s.fileCount;
            s.totalBytes += e.size;
        }
        // The record counts as used before the list compares it with the others.
        const std::size_t record = s.used++;
        const LRESULT index = SendMessage(s.list, LB_ADDSTRING, 0, static_cast<LPARAM>(record));
        ++added;
        // LB_ADDSTRING returns the new item's position or a negative error; only a real position
        // gets its selection set.
        if (index >= 0) SendMessage(s.list, LB_SETSEL, e.selected, index);
    }
    // Outside a root the search also found "." and "..", which the totals leave out; a root has
    // neither. An incomplete fill keeps them in the count.
    if (complete && s.directoryCount >= 2 && !IsRootSpec(pathSpec)) s.directoryCount -= 2;

    SetCursor(kept);
    SendMessage(s.list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(s.list, nullptr, TRUE);
    s.entriesAdded = added;
    // entriesAdded keeps the real number even when an incomplete fill returns 0.
    return complete ? added : 0;
}

} // namespace orvantex
