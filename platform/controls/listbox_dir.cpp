// LB_DIR: files matching a pattern, directories as "[name]", the parent as "[..]" and drives as
// "[-c-]", all in lower case as the directory lists show them.
#include <string>

#include "controls/listbox.h"
#include "win16/dos.h"
#include "win16/kernel.h"

namespace orv::controls {

namespace {

constexpr WORD kDirectoryBit = 0x10;

std::string lower_ansi(const char* oem) {
    std::string s(oem);
    std::string ansi(s.size() + 1, '\0');
    OemToAnsi(s.c_str(), ansi.data());
    ansi.resize(s.size());
    AnsiLowerBuff(ansi.data(), static_cast<UINT>(ansi.size()));
    return ansi;
}

// Programs give the pattern in the ANSI code page; DOS takes names in the OEM one.
std::string to_oem(const std::string& ansi) {
    std::string oem(ansi.size() + 1, '\0');
    AnsiToOem(ansi.c_str(), oem.data());
    oem.resize(ansi.size());
    return oem;
}

// The attribute mask that DOS is asked with: the file kinds named, and directories.
WORD search_mask(UINT attributes) {
    return static_cast<WORD>(attributes & 0x37);
}

} // namespace

LRESULT list_dir(HWND hwnd, ListBoxState& st, UINT attributes, LPCSTR pattern) {
    LRESULT last = LB_ERR;
    bool exclusive = attributes & DDL_EXCLUSIVE;
    DOSFINDDATA fd;
    std::string spec = to_oem(pattern && *pattern ? pattern : "*.*");
    ChangeBatch batch(hwnd, st);
    // Exclusive lists show only files with one of the kinds named: read-only, hidden, system,
    // archive.
    constexpr UINT kFileKinds = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;
    bool want_files = !exclusive || (attributes & kFileKinds) || attributes == DDL_EXCLUSIVE;
    if (!(exclusive && (attributes & 0x37) == 0 && (attributes & DDL_DRIVES))) {
        for (WORD err = DosFindFirst(spec.c_str(), search_mask(attributes), &fd); err == 0;
             err = DosFindNext(&fd)) {
            std::string name = fd.name;
            bool is_dir = fd.attrib & kDirectoryBit;
            if (name == ".") continue;
            if (is_dir && !(attributes & DDL_DIRECTORY)) continue;
            if (!is_dir && !want_files) continue;
            if (!is_dir && exclusive && !(fd.attrib & attributes & kFileKinds)) continue;
            // Appended piece by piece ("[" + text makes GCC 12 at -O3 warn of a false overlap).
            std::string text;
            if (is_dir) text += '[';
            text += lower_ansi(name.c_str());
            if (is_dir) text += ']';
            last = list_add(hwnd, st, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    if (attributes & DDL_DRIVES) {
        for (int d = 0; d < 26; ++d) {
            if (GetDriveType(d) == 0) continue;
            std::string text = std::string("[-") + static_cast<char>('a' + d) + "-]";
            last = list_add(hwnd, st, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    return last;
}

} // namespace orv::controls
