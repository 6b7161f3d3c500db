// LoadLibrary, FreeLibrary and GetProcAddress over the library modules built into the runtime.
#include "session/libraries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>

#include "core/handle_table.h"
#include "session/modules.h"
#include "session/program_search.h"
#include "shell/program_stub.h"
#include "user/task.h"
#include "win16/dos.h"
#include "win16/resource.h"
#include "win16/session.h"

namespace orv::session {

namespace {

struct LibraryState {
    std::vector<LoadedLibrary> loaded;
};

// Registered libraries are part of the build and outlive resets, like the program modules.
std::vector<LibraryInfo>& library_registry() {
    static std::vector<LibraryInfo> r;
    return r;
}

LibraryState& lib_state() {
    static LibraryState s;
    return s;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Module handles are 32 or more so that LoadLibrary's answer never reads as an error.
HMODULE allocate_module_handle() {
    auto& space = core::HandleSpace::instance();
    std::vector<HANDLE> low;
    HANDLE h = 0;
    for (;;) {
        h = space.allocate(core::HandleKind::Module);
        if (h == 0 || h >= 32) break;
        low.push_back(h);
    }
    for (HANDLE l : low)
        space.release(l);
    return h;
}

// A loaded record whose handle the handle space no longer knows as a module (the space was reset
// under it) is dropped.
void drop_stale() {
    auto& loaded = lib_state().loaded;
    const auto& space = core::HandleSpace::instance();
    std::erase_if(
        loaded, [&](const LoadedLibrary& l) { return space.kind_of(l.handle) != core::HandleKind::Module; });
}

LoadedLibrary* loaded_by_name(const std::string& name) {
    drop_stale();
    for (auto& l : lib_state().loaded)
        if (l.name == name) return &l;
    return nullptr;
}

// A system library is loaded the first time anyone asks for it.
LoadedLibrary* system_library(const std::string& name) {
    const LibraryInfo* info = find_library(name);
    if (!info || !info->system) return nullptr;
    if (LoadedLibrary* l = loaded_by_name(info->name)) return l;
    LoadedLibrary l;
    l.handle = allocate_module_handle();
    if (!l.handle) return nullptr;
    l.name = info->name;
    l.path = "C:\\WINDOWS\\SYSTEM\\" + info->name + ".EXE";
    l.usage = 1;
    lib_state().loaded.push_back(l);
    return &lib_state().loaded.back();
}

struct NameParts {
    bool has_folder = false;
    std::string base;      // upper case, without extension
    std::string extension; // upper case, with its dot; empty when none
};

NameParts split_name(const std::string& word) {
    NameParts p;
    std::size_t leaf = word.find_last_of("\\/:");
    p.has_folder = leaf != std::string::npos;
    std::string file = upper(p.has_folder ? word.substr(leaf + 1) : word);
    std::size_t dot = file.rfind('.');
    p.base = dot == std::string::npos ? file : file.substr(0, dot);
    p.extension = dot == std::string::npos ? "" : file.substr(dot);
    return p;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// 0 when the file exists (its full path in *full), else the DOS error.
WORD probe(const std::string& file, std::string* full) {
    OFSTRUCT of{};
    if (OpenFile(file.c_str(), &of, OF_EXIST) == HFILE_ERROR) return of.nErrCode ? of.nErrCode : 2;
    *full = of.szPathName;
    return 0;
}

// A task that ends gives back every load it did not free, as if it had called FreeLibrary for
// each; a library no other task holds is unloaded.
void free_libraries_of(user::Task& task) {
    drop_stale();
    auto& loaded = lib_state().loaded;
    for (auto it = loaded.begin(); it != loaded.end();) {
        auto mine = it->usage_by_task.find(task.htask);
        if (mine == it->usage_by_task.end()) {
            ++it;
            continue;
        }
        it->usage -= mine->second;
        it->usage_by_task.erase(mine);
        if (it->usage > 0) {
            ++it;
            continue;
        }
        core::HandleSpace::instance().release(it->handle);
        it = loaded.erase(it);
    }
}

// Counts one more load of a library by the current task.
HINSTANCE count_load(LoadedLibrary& l) {
    static bool listening = [] {
        user::add_task_end_listener(free_libraries_of);
        return true;
    }();
    (void)listening;
    ++l.usage;
    ++l.usage_by_task[user::current_task().htask];
    return l.handle;
}

constexpr HINSTANCE kFileNotFound = 2;
constexpr HINSTANCE kPathNotFound = 3;
constexpr HINSTANCE kNotALibrary = 11;

HINSTANCE load(const std::string& word) {
    if (word.empty()) return kFileNotFound;
    NameParts parts = split_name(word);
    if (!parts.has_folder &&
        (parts.extension.empty() || parts.extension == ".EXE" || parts.extension == ".DLL"))
        if (LoadedLibrary* sys = system_library(parts.base)) return sys->handle;
    // A bare name of a library that is already loaded is that library, wherever its file was.
    if (!parts.has_folder && (parts.extension.empty() || parts.extension == ".DLL"))
        if (LoadedLibrary* l = loaded_by_name(parts.base)) return count_load(*l);

    std::string name = word;
    if (parts.extension.empty() && name.back() != '.') name += ".DLL";
    std::string full;
    WORD error = 2;
    if (parts.has_folder) {
        error = probe(name, &full);
    } else {
        for (const std::string& folder : search_folders(running_program_path()))
            if ((error = probe(join(folder, name), &full)) == 0) break;
        if (error) error = 2;
    }
    if (error) return error == 2 ? kFileNotFound : kPathNotFound;

    auto module = shell::read_program_stub(full);
    const LibraryInfo* info = module ? find_library(*module) : nullptr;
    if (!info || info->system) return kNotALibrary;
    if (LoadedLibrary* l = loaded_by_name(info->name)) return count_load(*l);
    LoadedLibrary l;
    l.handle = allocate_module_handle();
    if (!l.handle) return 0; // out of memory
    l.name = info->name;
    l.path = upper(full);
    lib_state().loaded.push_back(l);
    return count_load(lib_state().loaded.back());
}

// "#12" names ordinal 12; anything else is a name.
bool ordinal_of(LPCSTR proc_name, WORD* ordinal) {
    if (IS_INTRESOURCE(proc_name)) {
        *ordinal = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(proc_name));
        return true;
    }
    if (proc_name[0] != '#' || !std::isdigit(static_cast<unsigned char>(proc_name[1]))) return false;
    char* end = nullptr;
    unsigned long n = std::strtoul(proc_name + 1, &end, 10);
    if (*end != '\0' || n > 0xFFFF) return false;
    *ordinal = static_cast<WORD>(n);
    return true;
}

} // namespace

void register_library(LibraryInfo info) {
    info.name = upper(info.name);
    for (auto& l : library_registry())
        if (l.name == info.name) {
            l = std::move(info);
            return;
        }
    library_registry().push_back(std::move(info));
}

const LibraryInfo* find_library(const std::string& name) {
    install_builtin_libraries();
    std::string n = upper(name);
    for (auto& l : library_registry())
        if (l.name == n) return &l;
    return nullptr;
}

const LoadedLibrary* find_loaded_library(HMODULE module) {
    if (!module) return nullptr;
    drop_stale();
    for (auto& l : lib_state().loaded)
        if (l.handle == module) return &l;
    // System libraries are loaded on the first question; a handle can only be theirs once asked.
    return nullptr;
}

HMODULE loaded_library_handle(const std::string& name) {
    std::string n = upper(name);
    if (LoadedLibrary* sys = system_library(n)) return sys->handle;
    LoadedLibrary* l = loaded_by_name(n);
    return l ? l->handle : 0;
}

void reset_libraries() {
    auto& space = core::HandleSpace::instance();
    for (auto& l : lib_state().loaded)
        if (space.kind_of(l.handle) == core::HandleKind::Module) space.release(l.handle);
    lib_state() = LibraryState{};
}

} // namespace orv::session

using namespace orv::session;

HINSTANCE LoadLibrary(LPCSTR libFileName) {
    return load(libFileName ? std::string(libFileName) : std::string());
}

void FreeLibrary(HINSTANCE library) {
    drop_stale();
    auto& loaded = lib_state().loaded;
    auto it = std::find_if(loaded.begin(), loaded.end(),
                           [&](const LoadedLibrary& l) { return l.handle == library; });
    if (it == loaded.end()) return;
    const LibraryInfo* info = find_library(it->name);
    if (info && info->system) return;
    // The caller's own load is given back first; a library loaded by one task may be freed by
    // another, which gives back one of the loader's.
    auto& by_task = it->usage_by_task;
    auto mine = by_task.find(orv::user::current_task().htask);
    if (mine == by_task.end()) mine = by_task.begin();
    if (mine != by_task.end() && --mine->second == 0) by_task.erase(mine);
    if (--it->usage > 0) return;
    orv::core::HandleSpace::instance().release(it->handle);
    loaded.erase(it);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!procName) return nullptr;
    const LoadedLibrary* l = find_loaded_library(module);
    const LibraryInfo* info = l ? find_library(l->name) : nullptr;
    if (!info) return nullptr;
    WORD ordinal = 0;
    bool by_ordinal = ordinal_of(procName, &ordinal);
    for (const LibraryExport& e : info->exports) {
        if (by_ordinal ? e.ordinal == ordinal : strcasecmp(e.name.c_str(), procName) == 0) return e.proc;
    }
    return nullptr;
}
