// Small helpers that nearly every part of the main program calls: character searches that step
// by whole characters, joining a directory and a name, hiding and showing dialog controls,
// string-table texts, the out-of-memory check, memory and file helpers, and the tests that tell
// programs and documents apart by their extension.
#pragma once

#include <cstddef>

#include "win16/types.h"

namespace orvantex {

// ---- Characters and paths ----

// The first character of `text` equal to `c`, stepping with AnsiNext; nullptr at the end. The
// terminating zero is never matched, so searching for 0 always gives nullptr.
LPSTR FindChar(LPCSTR text, char c);
// The last character of `text` equal to `c`. The terminating zero is tested first (so searching
// for 0 gives the end of the string); then AnsiPrev steps back, and the walk gives up when a step
// reaches the start: the first character is never tested.
LPSTR FindLastChar(LPCSTR text, char c);

// Appends "\" unless `path` already ends with one, then `name`. An empty path gives "\name", the
// root of the current drive. The result is cut to size - 1 characters; callers' buffers (80 or 96
// bytes) are large enough for every path the program builds.
LPSTR AppendPathPart(LPSTR path, std::size_t size, LPCSTR name);
template <std::size_t N> LPSTR AppendPathPart(char (&path)[N], LPCSTR name) {
    return AppendPathPart(path, N, name);
}

// ---- Dialog controls ----

// Hides and disables control `id` of `dialog`.
void HideItem(HWND dialog, int id);
// Shows and enables it.
void ShowItem(HWND dialog, int id);

// ---- Resources and messages ----

// String `id` of the program's string table (at most 255 characters) in one shared buffer that
// the next call overwrites; an id without a string gives an empty text.
LPCSTR ResourceText(UINT id);
// "Not enough Memory to Open Dialog Box" (string 17), a stop box with no owner. Called when a
// modal dialog call returned -1 or a modeless one no window.
void ReportDialogFailure();
// 0 when `handle` is not empty. For an empty handle: "Out of Memory", a system-modal stop box
// owned by the focus window, then the arrow cursor, and 1: the caller abandons its operation.
int CheckAllocation(HANDLE handle);

// ---- Memory and files ----

// Unlocks and frees a movable global block.
void FreeBlock(HGLOBAL handle);
// The 32-bit length of an open file; the file position is left where it was.
DWORD FileLength(HFILE file);

// ---- Extensions ----

// Reads the key names of WIN.INI's [Extensions] section (string 93) into a new 1024-byte block,
// lower case, replacing the previous list. 1, or 0 when no memory (the list is then missing).
int LoadExtensionList();
// The list: names each ended by a zero, ended by an empty name; nullptr when missing.
LPCSTR ExtensionList();
// Lower-cases `path` in place, then 1 when the text after its last dot is one of the listed
// extensions (exact comparison), 0 otherwise or when there is no dot after the first character.
int IsAssociatedFile(LPSTR path);
// 1 when the text after the last dot is "bat", "exe", "pif" or "com" (strings 95 to 98). When
// there is a dot the whole path is lower-cased in place; without one it is left as it was.
int IsProgramFile(LPSTR path);

} // namespace orvantex
