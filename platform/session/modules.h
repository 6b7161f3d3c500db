// The module registry: the programs built into the runtime, and their running instances.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "win16/types.h"

namespace orv::session {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// A file a module brings along as a resource, written into the Windows directory at session start.
struct ModuleFile {
    std::string file_name; // "ORVANTEX.HLP"
    std::string resource_type;
    std::string resource_name;
};

struct ModuleInfo {
    std::string name; // "NOTEPAD": matched without case against the program's file name
    WinMainProc entry = nullptr;
    const void* resources = nullptr;             // the program's compiled resources
    std::span<const std::uint8_t> resource_blob; // the same as a blob (icons for ExtractIcon)
    std::string path;                            // its file on the drives; default C:\WINDOWS\NAME.EXE
    bool single_instance = false;                // a second start fails with error 16
    // Its first copy also starts the command lines a second orvantex process hands over.
    bool serves_handed_over_command_lines = false;
    std::vector<ModuleFile> files;
    UINT refuse_with = 0; // tests: a start fails with this error (0: starts normally)
};

// Adds or replaces a module by name. Programs register once, before the session starts them.
void register_module(ModuleInfo info);
const ModuleInfo* find_module(const std::string& name);
const std::vector<ModuleInfo>& registered_modules();
void set_module_refusal(const std::string& name, UINT error); // 0 lets it start again

struct Instance {
    HINSTANCE handle = 0;
    HMODULE module = 0;
    HTASK task = 0;
    std::string module_name;
};

// Running instances, in start order.
const std::vector<Instance>& instances();
const Instance* find_instance(HINSTANCE instance);
// The resources of the module an instance or module handle belongs to (nullptr when unknown).
const void* module_resources(HANDLE instanceOrModule);

// The file of the program the calling task runs ("" for the session's own task).
std::string running_program_path();

// Each WinExec call: the command line and the answer, for tests and the automation log.
struct ExecRecord {
    std::string command_line;
    UINT show = 0;
    UINT result = 0;
};
const std::vector<ExecRecord>& exec_log();

// The task started for the first program of the session (its end ends the session), or 0.
HTASK primary_task();
void set_primary_task(HTASK task);

// Returns the session module (and the window manager below it) to a fresh state; registered
// modules stay registered.
void reset_module();

} // namespace orv::session
