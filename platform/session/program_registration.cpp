// The public face of the module registry and of the debug channels, for programs.
#include "core/debug.h"
#include "session/modules.h"
#include "win16/program.h"

// A missing or empty name or a missing entry refuses the module with FALSE; otherwise it is copied
// into a ModuleInfo and registered, replacing a module of the same name. An empty resource blob
// leaves resources null, and a file lacking any of its three names is skipped.
BOOL RegisterProgram(const ProgramModule& module) {
    if (!module.name || !*module.name || !module.entry) return FALSE;
    orv::session::ModuleInfo info;
    info.name = module.name;
    info.entry = module.entry;
    info.resource_blob = module.resources;
    info.resources = module.resources.empty() ? nullptr : module.resources.data();
    if (module.stubPath) info.path = module.stubPath;
    info.single_instance = module.singleInstance;
    info.serves_handed_over_command_lines = module.servesHandedOverCommandLines;
    for (const ProgramFile& f : module.files)
        if (f.fileName && f.resourceType && f.resourceName)
            info.files.push_back({f.fileName, f.resourceType, f.resourceName});
    orv::session::register_module(std::move(info));
    return TRUE;
}

void DebugFixme(std::string_view text) {
    orv::core::fixme(text);
}

void DebugTrace(std::string_view channel, std::string_view text) {
    orv::core::debug_log(channel, text);
}
