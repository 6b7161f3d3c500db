// The search dialog's "Where" box: the current directory, the local or all hard drives, and the
// subdirectories and drives as the directory lists show them ("[..]", "[sub]", "[-c-]").
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex::search {

enum class FillTime { Opening, Refill };

// Lists the directories and drives, adds the three search places and selects "current directory".
// The two drive choices stand at the top at opening and at the end after a refill.
void FillWhereBox(HWND dialog, FillTime when);

// The user picked another entry: the parent or a subdirectory changes the main window's directory
// (and the box is filled again); the other choices wait for the search.
void WhereSelectionChanged(HWND dialog);

// Which drives a choice of the box searches.
enum class DriveChoice { None, LocalHardDrives, AllHardDrives };
DriveChoice DriveChoiceOf(const std::string& entry);

// The place the engine searches for an entry of the box; `current_directory` is the main
// window's ("c:\a"): "[c:\a]" for the current directory and "[c:\a\sub]" for "[sub]", "c:[]"
// for the drive entry "[-c-]".
std::string PlaceOf(const std::string& entry, const std::string& current_directory);

} // namespace orvantex::search
