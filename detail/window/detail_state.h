// The detail window's state: its records, its totals and figures (one set, since at most one
// detail window exists), and the program-wide flags it shares with the main window. One place,
// reached through detailState(), so that a test can start afresh.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/types.h"

namespace orvantex {

inline constexpr std::size_t kDetailNameSize = 15; // 14 characters and the zero
inline constexpr std::size_t kDetailPathSize = 96; // 95 characters and the zero
inline constexpr std::size_t kFirstEntryRoom = 512;

// One listed entry. The list's item data is the record's index in the entry buffer, so that the
// buffer may move when it grows and the items still find their records.
struct DetailEntry {
    // Lower-case ANSI; a plain directory's name in square brackets.
    char name[kDetailNameSize];
    WORD time; // packed DOS time
    WORD date; // packed DOS date
    // A file's size; a plain directory's entry count less two. Wide, so that a file of 4 GiB or
    // more shows its real size.
    std::uint64_t size;
    BYTE attributes;
    char attributeLetters[5]; // "HRSA", a blank for each bit not set
    INT16 selected;           // always 0
};

// A plain directory carries exactly the directory bit; any other directory is listed as a file.
inline constexpr BYTE kPlainDirectory = 0x10;

struct DetailState {
    HWND window = 0;
    HWND list = 0;
    HWND buttonBar = 0;
    HWND attributesDialog = 0;

    // The entry buffer: a moveable block, locked while the window lives, grown by doubling.
    HGLOBAL entryBlock = 0;
    DetailEntry* entries = nullptr;
    std::size_t room = 0;
    std::size_t used = 0;

    char detailPath[kDetailPathSize] = {};
    INT16 fileCount = 0;
    INT16 directoryCount = 0;
    // Wide: the sum of a large directory's files must not wrap.
    std::uint64_t totalBytes = 0;
    int entriesAdded = 0;

    // Font figures taken at creation.
    int cx = 0;
    int cxCaps = 0;
    int cy = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    HBRUSH background = 0;

    // Program-wide: the Sel All toggle survives the window; the focus cycle's counter.
    bool selectAllState = false;
    int focusCounter = 0;
};

DetailState& detailState();

// Forgets everything, as at program start (the Sel All toggle included).
void ResetDetailState();

// The record behind a list item's data, or nullptr.
DetailEntry* EntryOf(std::intptr_t itemData);

} // namespace orvantex
