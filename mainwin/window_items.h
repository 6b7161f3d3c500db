// Small operations on the main window's controls and menu that many handlers share: texts of
// bounded length, groups of buttons enabled together, menu items grayed together.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Copies at most size - 1 characters of `source` and a zero.
void CopyText(char* target, std::size_t size, const char* source);
template <std::size_t N> void CopyText(char (&target)[N], const char* source) {
    CopyText(target, N, source);
}

// The text of control `id`, at most `limit` characters (and never more than the buffer holds).
void ReadItemText(HWND dialog, int id, char* target, std::size_t size, int limit);
template <std::size_t N>
void ReadItemText(HWND dialog, int id, char (&target)[N], int limit = static_cast<int>(N) - 1) {
    ReadItemText(dialog, id, target, N, limit);
}

bool HasWildcard(const char* text);
// The last character of `text`, or 0 for an empty text.
char LastChar(const char* text);
// Removes one final dot (the one the directory selection adds to a name without extension).
void DropFinalDot(char* text);

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable);
// Grays (or enables) menu items of the window's menu by command.
void GrayMenuItems(HWND dialog, std::initializer_list<int> ids, bool gray);
void CheckMenuMark(HWND dialog, int id, bool check);

// The File box: its text set, with everything selected when `selectAll` is set.
void SetFileBox(HWND dialog, const char* text, bool selectAll = false);

// Sends the window command `id` (as a button click) to itself, and RefreshSelection.
void SendCommand(HWND dialog, int id);
void RefreshSelection(HWND dialog);

} // namespace mw

} // namespace orvantex
