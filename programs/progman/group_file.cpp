// Reading and writing the group files and PROGMAN.INI through the runtime's file calls.
#include "group_file.h"

#include <algorithm>
#include <cctype>

#include "win16/windows.h"

namespace progman {

namespace {

// Compares without case by toupper, so "c:\windows\a.grp" matches "C:\WINDOWS\A.GRP".
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string WindowsDirectory() {
    char dir[144] = {};
    GetWindowsDirectory(dir, sizeof dir);
    return dir;
}

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Reads 4096-byte chunks until _lread returns 0. A read error closes the file and yields nothing,
// so a partly read group is never parsed.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    HFILE f = _lopen(path.c_str(), OF_READ);
    if (f == HFILE_ERROR) return std::nullopt;
    std::string text;
    char chunk[4096];
    for (;;) {
        const UINT got = _lread(f, chunk, sizeof chunk);
        // _lread returns a UINT, so its error value is compared as HFILE_ERROR converted to UINT.
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            _lclose(f);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(chunk, got);
    }
    _lclose(f);
    return text;
}

// Writes `text` beside `path` first and puts it in the file's place only when it was written
// whole, so that a full disk leaves the old file as it was.
bool ReplaceFile(const std::string& path, const std::string& text) {
    // The temporary name replaces the extension with ".$$$": "C:\WINDOWS\A.GRP" gives
    // "C:\WINDOWS\A.$$$". A dot counts only after the last backslash, so "C:\WIN.OLD\A" gives
    // "C:\WIN.OLD\A.$$$".
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('\\');
    const std::string temporary =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                 : path) +
        ".$$$";
    HFILE f = _lcreat(temporary.c_str(), 0);
    if (f == HFILE_ERROR) return false;
    const UINT wrote = _lwrite(f, text.data(), static_cast<UINT>(text.size()));
    _lclose(f);
    if (wrote != text.size()) {
        DosDelete(temporary.c_str());
        return false;
    }
    WORD attrib = 0;
    // The old file is deleted only when it exists, that is, when its attributes can be read. If it
    // exists but cannot be deleted, the temporary is removed and the old file stays.
    if (DosGetFileAttr(path.c_str(), &attrib) == 0 && DosDelete(path.c_str()) != 0) {
        DosDelete(temporary.c_str());
        return false;
    }
    return DosRename(temporary.c_str(), path.c_str()) == 0;
}

// An 8.3 name part: letters and digits of `from`, upper case, at most `length` of them.
std::string NamePart(const std::string& from, std::size_t length) {
    // Only the characters past `length` are dropped, not the rest of the scan: "My Tools 2" with
    // length 8 gives "MYTOOLS2".
    std::string part;
    for (char c : from)
        if (std::isalnum(static_cast<unsigned char>(c)) && part.size() < length)
            part += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return part;
}

bool Taken(const std::string& path, const std::vector<std::string>& taken) {
    return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return SameText(t, path); });
}

} // namespace

std::string SerializeGroup(const ProgramGroup& group) {
    // Lines are written in the order ParseGroup expects: the mark, then Name, then for each item
    // an Item line followed by its other keys, since an Item line is what starts a new item.
    std::string text = std::string(kGroupFileMark) + "\r\nName=" + group.name + "\r\n";
    for (const ProgramItem& item : group.items) {
        text += "Item=" + item.title + "\r\n";
        text += "Command=" + item.command + "\r\n";
        text += "IconPath=" + item.iconPath + "\r\n";
        text += "IconIndex=" + std::to_string(item.iconIndex) + "\r\n";
    }
    return text;
}

std::optional<ProgramGroup> ParseGroup(std::string_view text) {
    ProgramGroup group;
    bool marked = false;
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines are split on LF and a trailing CR is stripped below, so both CR LF and bare LF
        // files are read.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!marked) {
            // The mark must be the very first line; a leading blank line makes the whole file
            // unreadable.
            if (line != kGroupFileMark) return std::nullopt;
            marked = true;
            continue;
        }
        const std::size_t eq = line.find('=');
        // Lines without '=' are skipped. The value keeps any later '=', so "Command=A=B" sets
        // "A=B". Keys are matched with case.
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq);
        const std::string value(line.substr(eq + 1));
        if (key == "Name") {
            group.name = value;
        } else if (key == "Item") {
            group.items.push_back(ProgramItem{value, "", "", 0});
        } else if (!group.items.empty()) {
            ProgramItem& item = group.items.back();
            if (key == "Command")
                item.command = value;
            else if (key == "IconPath")
                item.iconPath = value;
            else if (key == "IconIndex")
                item.iconIndex = std::atoi(value.c_str());
        }
    }
    if (!marked || group.name.empty()) return std::nullopt;
    return group;
}

std::string ProgmanIniPath() {
    return WindowsDirectory() + "\\PROGMAN.INI";
}

std::vector<ProgramGroup> LoadGroups() {
    std::vector<ProgramGroup> groups;
    const std::string ini = ProgmanIniPath();
    // Keys are read as Group1, Group2 and so on until the first one that is missing or empty, so a
    // gap ends the list. Files that fail to read or parse are skipped without ending it.
    for (int n = 1;; ++n) {
        char path[256] = {};
        const std::string key = "Group" + std::to_string(n);
        // A path longer than the 256-byte buffer is cut short by GetPrivateProfileString.
        if (GetPrivateProfileString("Groups", key.c_str(), "", path, sizeof path, ini.c_str()) == 0) break;
        const auto text = ReadWholeFile(path);
        if (!text) continue;
        auto group = ParseGroup(*text);
        if (!group) continue;
        group->file = path;
        groups.push_back(std::move(*group));
    }
    return groups;
}

bool SaveGroupFile(const ProgramGroup& group) {
    // A line break in any written value would start a new line that ParseGroup reads as a separate
    // key, so such a group is refused before anything is written.
    if (HasLineBreak(group.name)) return false;
    for (const ProgramItem& item : group.items)
        if (HasLineBreak(item.title) || HasLineBreak(item.command) || HasLineBreak(item.iconPath))
            return false;
    return ReplaceFile(group.file, SerializeGroup(group));
}

void SaveGroupList(const std::vector<const ProgramGroup*>& groups) {
    const std::string ini = ProgmanIniPath();
    // A null key clears the whole [Groups] section, so entries left over from a longer earlier
    // list do not survive.
    WritePrivateProfileString("Groups", nullptr, nullptr, ini.c_str());
    int n = 0;
    for (const ProgramGroup* group : groups) {
        const std::string key = "Group" + std::to_string(++n);
        WritePrivateProfileString("Groups", key.c_str(), group->file.c_str(), ini.c_str());
    }
}

void DeleteGroupFile(const ProgramGroup& group) {
    DosDelete(group.file.c_str());
}

std::string GroupFileFor(const std::string& groupName, const std::string& requested,
                         const std::vector<std::string>& taken) {
    const std::string dir = WindowsDirectory() + "\\";
    if (!requested.empty()) {
        // Wildcards, double quotes and line breaks make a request unusable.
        if (requested.find_first_of("\r\n*?\"") != std::string::npos) return "";
        // Any ':' or '\' makes the request a full path, so a relative "SUB\A" is refused below
        // because its second character is not ':'.
        const bool full = requested.find_first_of(":\\") != std::string::npos;
        // A path names its drive and root ("D:\\GROUPS\\A.GRP") and climbs no ".." step.
        if (full && (requested.size() < 4 || requested[1] != ':' || requested[2] != '\\' ||
                     !std::isalpha(static_cast<unsigned char>(requested[0])) ||
                     requested.find("..") != std::string::npos))
            return "";
        std::string path = full ? requested : dir + requested;
        const std::size_t slash = path.find_last_of('\\');
        const std::string name = path.substr(slash + 1);
        // A request that ends in a backslash, such as "D:\GROUPS\", leaves an empty file name and
        // is refused.
        if (name.empty() || name == "." || name == "..") return "";
        // Only the last path part is checked for a dot, so "D:\GRP.DIR\A" becomes
        // "D:\GRP.DIR\A.GRP".
        if (name.find('.') == std::string::npos) path += ".GRP";
        return path;
    }
    // A group name with no letters or digits falls back to "GROUP".
    std::string base = NamePart(groupName, 8);
    if (base.empty()) base = "GROUP";
    for (int n = 0; n < 1000; ++n) {
        std::string stem = base;
        if (n > 0) {
            const std::string digits = std::to_string(n);
            // The stem is shortened so that it stays at 8 characters with the number: base
            // "ACCESSOR" gives "ACCESSO1", and at n=12 it gives "ACCESS12". A short base such as
            // "GAMES" just gains the digits, giving "GAMES1".
            stem = base.substr(0, 8 - digits.size()) + digits;
        }
        const std::string path = dir + stem + ".GRP";
        if (!Taken(path, taken)) return path;
    }
    // When all 1000 names are in use the result is empty, the same as for an unusable request.
    return "";
}

} // namespace progman
