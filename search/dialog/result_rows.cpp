/*
 * Lays search hits out in a list box as rows of directory levels, each followed by its files.
 * AddHit inserts at fixed offsets that depend on group_depth_ and last_directory_, which Clear
 * resets together with the list.
 */
#include "search/dialog/result_rows.h"

#include <cstdio>

#include "win16/windows.h"

namespace orvantex::search {

// For example, `true`, 2, "b" gives "[>02b]"; `false`, 0, "c:" gives "[<00c:\]".
std::string LevelRow(bool last, int level, const std::string& name) {
    char number[8];
    std::snprintf(number, sizeof number, "%02i", level);
    std::string row = std::string(last ? "[>" : "[<") + number + name;
    if (name.find(':') != std::string::npos) row += '\\';
    return row + "]";
}

void ResultRows::Clear() {
    SendMessage(list_, LB_RESETCONTENT, 0, 0);
    last_directory_.clear();
    group_depth_ = 0;
}

void ResultRows::Insert(int row, const std::string& text, const char* full_path) {
    const LRESULT index =
        SendMessage(list_, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.c_str()));
    // On a failed insert no item data is set.
    if (index < 0) return;
    SendMessage(list_, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(full_path));
}

void ResultRows::AddHit(const char* full_path) {
    const std::string path(full_path);
    const std::size_t slash = path.rfind('\\');
    // A path without a backslash becomes a single top row and leaves the current group as it is.
    if (slash == std::string::npos) {
        Insert(0, LevelRow(true, 0, path), full_path);
        return;
    }
    const std::string directory = path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    const bool empty = SendMessage(list_, LB_GETCOUNT, 0, 0) <= 0;
    if (!empty && directory == last_directory_) {
        // Row group_depth_ + 1 holds the group's first hit, so this goes just below it.
        Insert(group_depth_ + 2, name, full_path);
        return;
    }
    Insert(0, name, full_path);
    last_directory_ = directory;
    group_depth_ = 0;
    std::size_t start = 0;
    // For "c:\a\b" this inserts "[<00c:\]" then "[<01a]", leaving group_depth_ at 2 for "[>02b]".
    for (std::size_t cut = directory.find('\\'); cut != std::string::npos;
         cut = directory.find('\\', start)) {
        Insert(group_depth_, LevelRow(false, group_depth_, directory.substr(start, cut - start)), full_path);
        ++group_depth_;
        start = cut + 1;
    }
    const std::string last = directory.substr(start);
    if (!last.empty()) {
        Insert(group_depth_, LevelRow(true, group_depth_, last), full_path);
    } else {
        SendMessage(list_, LB_DELETESTRING, 0, 0);
        Insert(0, LevelRow(true, 0, directory), full_path);
    }
    // LB_FINDSTRING matches a prefix and removes only the first such row.
    const LRESULT parent =
        SendMessage(list_, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[..]"));
    if (parent >= 0) SendMessage(list_, LB_DELETESTRING, static_cast<WPARAM>(parent), 0);
}

} // namespace orvantex::search
