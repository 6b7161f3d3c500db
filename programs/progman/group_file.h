// Program groups and the files that keep them on the system drive. Window-free.
//
// PROGMAN.INI in the Windows directory lists the groups in their order:
//     [Groups]
//     Group1=C:\WINDOWS\ORVANTEX.GRP
// and each group is a text file of "Key=Value" lines (CR LF), its first line the format's mark:
//     PMGROUP 1
//     Name=Orvantex
//     Item=Orvantex               one Item line starts each item, its title
//     Command=C:\ORVANTEX\ORVANTEX.EXE
//     IconPath=C:\ORVANTEX\ORVANTEX.EXE
//     IconIndex=0
// A value runs to the end of its line as written; unknown keys are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct ProgramItem {
    std::string title;
    std::string command;  // the command line WinExec gets
    std::string iconPath; // the file whose icon is shown
    int iconIndex = 0;
};

struct ProgramGroup {
    std::string name;
    std::string file; // its full ANSI path, "C:\WINDOWS\ORVANTEX.GRP"
    std::vector<ProgramItem> items;
};

inline constexpr const char* kGroupFileMark = "PMGROUP 1";

std::string SerializeGroup(const ProgramGroup& group);
// Nothing when the text lacks the mark or a name, or holds a line break inside a value's place.
std::optional<ProgramGroup> ParseGroup(std::string_view text);

// The Windows directory's PROGMAN.INI.
std::string ProgmanIniPath();
// The groups PROGMAN.INI lists, in order; a listed file that is missing or damaged is skipped.
std::vector<ProgramGroup> LoadGroups();
// Writes the group's file (false when it cannot be written whole).
bool SaveGroupFile(const ProgramGroup& group);
// Writes the [Groups] list in this order.
void SaveGroupList(const std::vector<const ProgramGroup*>& groups);
void DeleteGroupFile(const ProgramGroup& group);

// The file for a new group: `requested` (a name, put into the Windows directory, ".GRP" added when
// it has no extension; or a full path with drive and root and no ".." step) or, when empty, a name
// made from the group's name that no group in `taken` uses. Empty when `requested` is not usable.
std::string GroupFileFor(const std::string& groupName, const std::string& requested,
                         const std::vector<std::string>& taken);

} // namespace progman
