// Library modules built into the runtime: KERNEL, GDI and USER, always loaded, and libraries such
// as the toolkit's BWCC that a program loads from a file on the drives with LoadLibrary.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win16/kernel.h"

namespace orv::session {

struct LibraryExport {
    std::string name; // compared without case
    WORD ordinal = 0;
    FARPROC proc = nullptr;
};

struct LibraryInfo {
    std::string name; // the module name: "BWCC"
    std::vector<LibraryExport> exports;
    bool system = false; // KERNEL, GDI, USER: always loaded, found by name, never unloaded
};

// Adds or replaces a library by name. The system libraries and BWCC are registered by the session.
void register_library(LibraryInfo info);
const LibraryInfo* find_library(const std::string& name);

// A loaded library (system libraries count once they have been asked for).
struct LoadedLibrary {
    HMODULE handle = 0;
    std::string name;
    std::string path; // its file on the drives (system libraries: C:\WINDOWS\SYSTEM\NAME.EXE)
    int usage = 0;
    std::map<HTASK, int> usage_by_task; // the loads each task has not freed yet
};
const LoadedLibrary* find_loaded_library(HMODULE module);
// The handle of a loaded library by module name (the system libraries are always loaded); 0 when
// it is not loaded.
HMODULE loaded_library_handle(const std::string& name);

// Registers KERNEL, GDI, USER and BWCC once; find_library calls it, so callers need not.
void install_builtin_libraries();

// KERNEL's heap report for a module: free bytes of its heap in the low word, the heap size in the
// high word; 0 for a module without a measured heap (only GDI and USER have one).
DWORD heap_spaces(HMODULE module);

// Forgets the loaded libraries (the session module's reset calls it).
void reset_libraries();

} // namespace orv::session
