// WinExec's search for program files over the drives.
#include "session/program_search.h"

#include <cctype>

#include "session/modules.h"
#include "shell/program_stub.h"
#include "win16/dos.h"
#include "win16/session.h"

namespace orv::session {

namespace {

// The session's PATH lives in this function-local static; it starts empty and set_session_path
// replaces it.
std::string& path_slot() {
    static std::string p;
    return p;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Returns what stands before the last backslash, keeping a root's backslash: "C:\NOTE.EXE" gives
// "C:\", "C:\APPS\NOTE.EXE" gives "C:\APPS", and a name without a backslash gives an empty string.
std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of('\\');
    if (slash == std::string::npos) return {};
    if (slash == 2 && path.size() > 1 && path[1] == ':') return path.substr(0, 3); // "C:\"
    return path.substr(0, slash);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// What a file that exists says: the module its stub names, or "not a program".
FoundProgram examine(const std::string& file) {
    FoundProgram found;
    found.path = upper(file);
    auto module = shell::read_program_stub(file);
    // The file counts as a program only when its stub names a registered module that has an entry;
    // otherwise the answer is WINEXEC_BAD_FORMAT, with the path still filled in.
    if (!module || !find_module(*module) || !find_module(*module)->entry) {
        found.error = WINEXEC_BAD_FORMAT;
        return found;
    }
    found.module = *module;
    return found;
}

// OpenFile's answer for a name: 0 when the file exists, else its DOS error.
WORD probe(const std::string& file, std::string* full) {
    OFSTRUCT of{};
    // A failure that carries no DOS error code is reported as 2.
    if (OpenFile(file.c_str(), &of, OF_EXIST) == HFILE_ERROR) return of.nErrCode ? of.nErrCode : 2;
    *full = of.szPathName;
    return 0;
}

} // namespace

void set_session_path(const std::string& path) {
    path_slot() = path;
}
const std::string& session_path() {
    return path_slot();
}

std::vector<std::string> search_folders(const std::string& running_program_path) {
    std::vector<std::string> folders;
    int drive = DosGetDrive();
    if (drive >= 0) {
        char cwd[64] = {};
        if (DosGetCurDir(0, cwd) == 0)
            folders.push_back(std::string(1, static_cast<char>('A' + drive)) + ":\\" + cwd);
    }
    char dir[OFS_MAXPATHNAME] = {};
    // Each directory is taken only when the returned length is below the buffer size, since a
    // larger return means it did not fit.
    if (GetWindowsDirectory(dir, sizeof dir) < sizeof dir) folders.push_back(dir);
    if (GetSystemDirectory(dir, sizeof dir) < sizeof dir) folders.push_back(dir);
    if (std::string own = folder_of(running_program_path); !own.empty()) folders.push_back(own);
    const std::string& path = session_path();
    std::size_t start = 0;
    // Splits PATH at ';', trims spaces from each piece and skips empty ones: "C:\UTILS; D:\TOOLS
    // ;" adds C:\UTILS and D:\TOOLS. The <= lets the piece after the last ';' be read, after which
    // start passes the end.
    while (start <= path.size()) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(start, end - start);
        while (!folder.empty() && folder.back() == ' ')
            folder.pop_back();
        while (!folder.empty() && folder.front() == ' ')
            folder.erase(0, 1);
        if (!folder.empty()) folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

FoundProgram find_program(const std::string& word, const std::string& running_program_path) {
    FoundProgram found;
    std::string name = word;
    std::size_t leaf = name.find_last_of("\\/:");
    leaf = leaf == std::string::npos ? 0 : leaf + 1;
    // A word ending in '\', '/' or ':', such as "C:", names no file.
    if (leaf == name.size()) {
        found.error = WINEXEC_FILE_NOT_FOUND;
        return found;
    }
    // Only the leaf is checked for a dot, so "APPS.D\NOTE" still gets ".EXE".
    if (name.find('.', leaf) == std::string::npos) name += ".EXE";
    std::string full;
    if (leaf > 0) {
        // A drive or folder of its own: that file and no other.
        WORD e = probe(name, &full);
        if (e) {
            found.error = e == 2 ? WINEXEC_FILE_NOT_FOUND : WINEXEC_PATH_NOT_FOUND;
            return found;
        }
        return examine(full);
    }
    // The first folder holding the file ends the search, even when that file turns out not to be a
    // program.
    for (const std::string& folder : search_folders(running_program_path))
        if (probe(join(folder, name), &full) == 0) return examine(full);
    // No file anywhere: a built-in module may still answer to its name.
    std::string base = upper(name);
    // Only a .EXE name falls back to the registry: "NOTEPAD" became "NOTEPAD.EXE" above and
    // matches module NOTEPAD with the path left empty, while "NOTEPAD.COM" does not.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".EXE") == 0) {
        base.resize(base.size() - 4);
        if (const ModuleInfo* m = find_module(base); m && m->entry) {
            found.module = m->name;
            return found;
        }
    }
    found.error = WINEXEC_FILE_NOT_FOUND;
    return found;
}

} // namespace orv::session
