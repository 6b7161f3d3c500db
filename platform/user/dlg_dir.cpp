// The directory-list helpers of the dialog manager: DlgDirList and DlgDirListComboBox fill a list
// through LB_DIR / CB_DIR after making the spec's drive and directory current; DlgDirSelect and
// DlgDirSelectComboBox read a chosen entry back as a name a program can open or change into.
//
// Texts are lower case throughout, as the list box writes them; the path control gets the same
// case ("c:\windows\system").
#include <algorithm>
#include <cstring>
#include <string>

#include "win16/controls.h"
#include "win16/dialogs.h"
#include "win16/dos.h"
#include "win16/kernel.h"

namespace {

constexpr WORD kDirectoryBit = 0x10;
constexpr std::size_t kSelectLimit = 128; // DlgDirSelect writes at most 127 characters and a zero

std::string ansi_to_oem(const std::string& ansi) {
    std::string oem(ansi.size() + 1, '\0');
    AnsiToOem(ansi.c_str(), oem.data());
    oem.resize(ansi.size());
    return oem;
}

std::string oem_to_lower_ansi(const std::string& oem) {
    std::string ansi(oem.size() + 1, '\0');
    OemToAnsi(oem.c_str(), ansi.data());
    ansi.resize(oem.size());
    AnsiLowerBuff(ansi.data(), static_cast<UINT>(ansi.size()));
    return ansi;
}

bool has_wildcards(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// The spec split into its drive (-1: none), its directory part and its pattern.
struct SpecParts {
    int drive = -1;
    std::string directory; // "" or "\WINDOWS\", "SYSTEM\", "..\"
    std::string pattern;
};

SpecParts split_spec(const std::string& spec) {
    SpecParts p;
    std::string rest = spec;
    if (rest.size() >= 2 && rest[1] == ':') {
        char letter = rest[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        p.drive = (letter >= 'A' && letter <= 'Z') ? letter - 'A' : 26; // 26: never a drive
        rest = rest.substr(2);
    }
    std::size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos) {
        p.directory = rest.substr(0, slash + 1);
        rest = rest.substr(slash + 1);
    }
    p.pattern = rest;
    return p;
}

// The directory part as DOS's change-directory call takes it: no trailing backslash except for
// the root itself.
std::string chdir_form(const std::string& directory) {
    std::string d = directory;
    for (char& c : d)
        if (c == '/') c = '\\';
    while (d.size() > 1 && d.back() == '\\')
        d.pop_back();
    return d;
}

// Makes the spec's drive and directory current. A last part without wildcards that names a
// directory (".." included) is entered too, and the pattern becomes "*.*". On failure nothing
// has changed and false comes back.
bool enter_spec(const std::string& spec, std::string* pattern) {
    SpecParts parts = split_spec(spec);
    const int old_drive = DosGetDrive();
    if (parts.drive >= 0) {
        if (parts.drive > 25 || DosSetDrive(parts.drive, nullptr) != 0) return false;
    }
    // The directory part; without one, "." proves that the drive can be read.
    std::string dir = parts.directory.empty() ? std::string(".") : chdir_form(parts.directory);
    if (DosChDir(ansi_to_oem(dir).c_str()) != 0) {
        if (old_drive >= 0) DosSetDrive(old_drive, nullptr);
        return false;
    }
    *pattern = parts.pattern;
    if (!pattern->empty() && !has_wildcards(*pattern)) {
        std::string oem = ansi_to_oem(*pattern);
        WORD attrib = 0;
        if (DosGetFileAttr(oem.c_str(), &attrib) == 0 && (attrib & kDirectoryBit) &&
            DosChDir(oem.c_str()) == 0)
            pattern->clear();
    }
    if (pattern->empty()) *pattern = "*.*";
    return true;
}

// "c:\windows\system", "c:\" at a root.
std::string current_path_text() {
    int drive = DosGetDrive();
    if (drive < 0) return {};
    char cwd[64] = {};
    if (DosGetCurDir(0, cwd) != 0) return {};
    std::string path = std::string(1, static_cast<char>('A' + drive)) + ":\\" + cwd;
    return oem_to_lower_ansi(path);
}

int dir_list(HWND dialog, LPSTR path_spec, int list_id, int static_id, UINT file_type, UINT reset_msg,
             UINT dir_msg) {
    std::string spec = path_spec ? path_spec : "";
    std::string pattern;
    if (!enter_spec(spec, &pattern)) return 0;
    // The spec keeps only the pattern: a part of what it held, or "*.*".
    if (path_spec) std::memcpy(path_spec, pattern.c_str(), pattern.size() + 1);
    if (list_id != 0) {
        HWND list = GetDlgItem(dialog, list_id);
        if (!list) return 0;
        SendMessage(list, reset_msg, 0, 0);
        const UINT kinds = file_type & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_DIRECTORY | DDL_ARCHIVE |
                                        DDL_DRIVES | DDL_EXCLUSIVE);
        SendMessage(list, dir_msg, kinds, reinterpret_cast<LPARAM>(pattern.c_str()));
    }
    if (static_id != 0) SetDlgItemText(dialog, static_id, current_path_text().c_str());
    return 1;
}

// A list text turned into what DlgDirSelect hands back; true for a directory or drive.
bool selection_text(const std::string& item, std::string* out) {
    if (item.size() == 5 && item[0] == '[' && item[1] == '-' && item[3] == '-' && item[4] == ']') {
        *out = std::string(1, item[2]) + ":";
        return true;
    }
    if (item.size() >= 2 && item.front() == '[' && item.back() == ']') {
        *out = item.substr(1, item.size() - 2) + "\\";
        return true;
    }
    *out = item;
    if (item.find('.') == std::string::npos) *out += ".";
    return false;
}

BOOL dir_select(HWND dialog, LPSTR out, int list_id, bool combo) {
    if (out) out[0] = '\0';
    HWND list = GetDlgItem(dialog, list_id);
    if (!list || !out) return FALSE;
    LRESULT index = LB_ERR;
    if (combo) {
        index = SendMessage(list, CB_GETCURSEL, 0, 0);
    } else {
        index = SendMessage(list, LB_GETCARETINDEX, 0, 0);
        if (index == LB_ERR) index = SendMessage(list, LB_GETCURSEL, 0, 0);
    }
    if (index < 0) return FALSE;
    const WPARAM i = static_cast<WPARAM>(index);
    LRESULT length = SendMessage(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
    if (length < 0) return FALSE;
    std::string item(static_cast<std::size_t>(length) + 1, '\0');
    if (SendMessage(list, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data())) < 0)
        return FALSE;
    item.resize(std::strlen(item.c_str()));
    std::string text;
    bool directory = selection_text(item, &text);
    std::size_t n = std::min(text.size(), kSelectLimit - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return directory ? TRUE : FALSE;
}

} // namespace

int DlgDirList(HWND dialog, LPSTR pathSpec, int listId, int staticPathId, UINT fileType) {
    return dir_list(dialog, pathSpec, listId, staticPathId, fileType, LB_RESETCONTENT, LB_DIR);
}

int DlgDirListComboBox(HWND dialog, LPSTR pathSpec, int comboId, int staticPathId, UINT fileType) {
    return dir_list(dialog, pathSpec, comboId, staticPathId, fileType, CB_RESETCONTENT, CB_DIR);
}

BOOL DlgDirSelect(HWND dialog, LPSTR out, int listId) {
    return dir_select(dialog, out, listId, false);
}

BOOL DlgDirSelectComboBox(HWND dialog, LPSTR out, int comboId) {
    return dir_select(dialog, out, comboId, true);
}
