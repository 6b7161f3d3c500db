// The clipboard history: a doubly linked list of entries, headed by its owner's list head (the
// settings record's stackHead). List order is the order in which entries were created; stack order is given
// only by `number` (1 is the newest), and the entries numbered 1 to stackDepth are the visible stack.
//
// Every entry lives in a memory block of its own (`block`, kept locked while the entry exists)
// and owns its `data` and `source` blocks. A data block always ends with one extra zero byte
// that AddLoadedEntry (and the capture, later) add to what they are given.
#pragma once

#include <cstddef>
#include <span>

#include "win16/types.h"

namespace orvantex {

inline constexpr INT16 kClipText = 1;
inline constexpr INT16 kClipBitmap = 2;
inline constexpr INT16 kClipMetafilePicture = 3;

struct ClipEntry {
    ClipEntry* next = nullptr;
    ClipEntry* prev = nullptr;
    HGLOBAL data = 0;   // the captured bytes, laid out by format, plus one zero byte
    HGLOBAL source = 0; // the source text, zero-terminated
    HGLOBAL block = 0;  // the memory of this entry
    INT16 number = 0;
    INT16 format = 0;
};

// The list as its owner keeps it: the head, and the depth of the visible stack (1 to 99).
struct ClipStackRef {
    ClipEntry*& head;
    INT16 depth;
};

// Puts a copy of `data` (all of its GlobalSize bytes, then one added zero byte) on top as entry 1:
// every entry moves up by one, and the one that moves to stackDepth + 1 is recycled in its list
// place; otherwise a new entry goes to the end of the list. The source text is made from `owner`
// (see ClipSourceText). 1, or 0 when memory ran out ("Out of Memory" is shown and the stack is
// left as it was).
int PushEntry(ClipStackRef stack, HWND owner, HGLOBAL data, int format);
// One block to push, and its format.
struct CapturedData {
    HGLOBAL block = 0;
    int format = 0;
};
// Pushes every block in order as PushEntry does (the last ends as entry 1), all or none: every
// block the new entries need is had before anything changes, so that without memory ("Out of
// Memory" is shown) nothing is added, no entry is recycled and 0 is returned; 1 otherwise.
int PushEntries(ClipStackRef stack, HWND owner, std::span<const CapturedData> captured);
// Where a clipboard change came from: the title of `owner` or of its nearest titled ancestor W,
// then "<<" and the title (at most 47 characters) of W's nearest titled ancestor, if any.
// "Unknown" when no window up the chain has a title, or there is no owner.
// Examples: "Notepad - A.TXT<<", "Detail<<Orvantex".
void ClipSourceText(HWND owner, char* out, std::size_t size);
std::size_t ClipSourceLength(HWND owner);

// Appends an entry with the given number at the end of the list: `data` is `length` bytes
// followed by one added zero byte, `source` a zero-terminated copy of `source_text`. 1, or 0 when
// memory ran out ("Out of Memory" is shown and the stack is left as it was).
int AddLoadedEntry(ClipStackRef stack, int number, const void* data, std::size_t length, LPCSTR source_text,
                   int format);

// The entry numbered n, or nullptr. A number below 1 or above stackDepth shows "Illegal Entry
// Number" and gives nullptr.
ClipEntry* EntryByNumber(ClipStackRef stack, int n);
// The data block and the format of entry n: 0 and 0 when there is none.
HGLOBAL EntryData(ClipStackRef stack, int n);
int EntryFormat(ClipStackRef stack, int n);
// Deletes entry n; every entry numbered above n moves down by one.
void RemoveEntry(ClipStackRef stack, int n);
// Inserts the history list's line for entry n into `listBox` at index n - 1:
// "[ n] description[source]", the description being the text (cut to what fits in the list's
// width, tabs shown as blanks) or the format's name, followed by a tab. 1, or 0 when there is no
// entry n.
int FormatEntryLine(ClipStackRef stack, HWND listBox, int n);
// Releases the data and source blocks of one entry (the entry stays in the list).
void ReleaseEntryBlocks(ClipEntry& entry);
// Releases every entry of the list and empties it.
void ReleaseAllEntries(ClipStackRef stack);

} // namespace orvantex
