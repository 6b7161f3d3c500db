// FindExecutable: the program for a file, from its own kind or from WIN.INI [Extensions].
#include <algorithm>
#include <cctype>
#include <string>
#include <strings.h>

#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/shell.h"

namespace {

// Callers read any value above 32 as success, the same convention session_main applies to
// WinExec's result.
constexpr HINSTANCE kFound = 33;
// The caller's buffer is taken to be 128 bytes; lstrcpyn truncates longer text and always ends it
// with a zero.
constexpr std::size_t kResultSize = 128;

bool is_program_extension(const std::string& ext) {
    for (const char* p : {"EXE", "COM", "BAT", "PIF"})
        if (strcasecmp(ext.c_str(), p) == 0) return true;
    return false;
}

// The extension of the last component, without its dot ("" when there is none).
std::string extension_of(const std::string& path) {
    // The leaf starts after the last '\', ':' or '/', and a dot only counts inside it.
    // "C:\DIR.X\README" gives "" because that dot lies before the leaf; "A:NOTES.TXT" gives "TXT".
    std::size_t leaf = path.find_last_of("\\:/");
    leaf = leaf == std::string::npos ? 0 : leaf + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < leaf) return {};
    return path.substr(dot + 1);
}

void put_result(LPSTR result, const std::string& text) {
    if (result) lstrcpyn(result, text.c_str(), static_cast<int>(kResultSize));
}

} // namespace

HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result) {
    put_result(result, "");
    if (!file || !*file) return SE_ERR_FNF;
    std::string path = file;
    // The directory is used only for a bare name, and a separator goes between unless it already
    // ends in '\' or ':'. "C:\DOCS" with "A.TXT" gives "C:\DOCS\A.TXT". back() is safe because
    // *directory is non-empty.
    if (directory && *directory && path.find_first_of("\\:") == std::string::npos) {
        std::string dir = directory;
        if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
        path = dir + path;
    }
    OFSTRUCT of;
    if (OpenFile(path.c_str(), &of, OF_EXIST) == HFILE_ERROR)
        return of.nErrCode == ERROR_PATH_NOT_FOUND || of.nErrCode == ERROR_INVALID_DRIVE ? SE_ERR_PNF
                                                                                         : SE_ERR_FNF;
    std::string ext = extension_of(path);
    if (is_program_extension(ext)) {
        std::string full(of.szPathName);
        // A program is its own executable. The result is the full path OpenFile resolved,
        // converted from OEM to ANSI in place, which keeps its length.
        OemToAnsi(full.c_str(), full.data());
        put_result(result, full);
        return kFound;
    }
    if (ext.empty()) return SE_ERR_NOASSOC;
    std::string command(256, '\0');
    // The value's first word is the program. "notepad.exe ^.txt" gives "notepad.exe". A missing
    // key, an entry of only blanks, or one starting with '^' means no association.
    int n = GetProfileString("Extensions", ext.c_str(), "", command.data(), static_cast<int>(command.size()));
    command.resize(static_cast<std::size_t>(std::max(n, 0)));
    std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos) return SE_ERR_NOASSOC;
    std::size_t end = command.find_first_of(" \t", start);
    std::string program = command.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (program.empty() || program[0] == '^') return SE_ERR_NOASSOC;
    put_result(result, program);
    return kFound;
}
