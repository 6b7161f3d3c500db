// Module registry, instances and WinExec.
#include "session/modules.h"
#include "session/host_instance.h"
#include "session/libraries.h"
#include "session/program_search.h"
#include "session/session_end.h"
#include "session/session_start.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

#include "controls/state.h"
#include "core/debug.h"
#include "core/handle_table.h"
#include "core/profile.h"
#include "core/resource_table.h"
#include "user/module.h"
#include "user/task.h"
#include "user/window.h"
#include "win16/session.h"
#include "win16/user.h"

namespace orv::session {

namespace {

struct LoadedModule {
    HMODULE handle = 0;
    std::string name;
    std::string path; // the file it was started from
    int usage = 0;
};

struct SessionState {
    std::vector<Instance> instances;
    std::vector<LoadedModule> loaded;
    std::vector<ExecRecord> log;
    HTASK primary = 0;
};

// Registered programs outlive module resets: they are part of the build, not of a session.
std::vector<ModuleInfo>& registry() {
    static std::vector<ModuleInfo> r;
    return r;
}

SessionState& state() {
    static SessionState s;
    return s;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Handles below 32 would read as WinExec errors, so instances never get one.
HANDLE allocate_at_least_32(core::HandleKind kind) {
    auto& space = core::HandleSpace::instance();
    std::vector<HANDLE> low;
    HANDLE h = 0;
    for (;;) {
        h = space.allocate(kind);
        if (h == 0 || h >= 32) break;
        low.push_back(h);
    }
    for (HANDLE l : low)
        space.release(l);
    return h;
}

void on_task_end(user::Task& t) {
    auto& s = state();
    // A program that ends before its first yield ends before exec() has noted its task in the
    // record: then the task's own instance handle finds it.
    auto it = std::find_if(s.instances.begin(), s.instances.end(), [&](const Instance& i) {
        return i.task == t.htask || (i.task == 0 && t.instance != 0 && i.handle == t.instance);
    });
    if (it == s.instances.end()) return;
    HMODULE mod = it->module;
    core::HandleSpace::instance().release(it->handle);
    s.instances.erase(it);
    auto m = std::find_if(s.loaded.begin(), s.loaded.end(),
                          [&](const LoadedModule& l) { return l.handle == mod; });
    if (m != s.loaded.end() && --m->usage <= 0) {
        core::detach_resources(m->handle);
        core::HandleSpace::instance().release(m->handle);
        s.loaded.erase(m);
    }
}

void on_profile_change(const char* section) {
    // WIN.INI changed: every top-level window hears of it.
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(section));
}

void install_listeners() {
    static bool listening = false;
    if (!listening) {
        listening = true;
        user::state(); // the window layer's listener first: windows go before the instance
        user::add_task_end_listener(on_task_end);
    }
    core::set_profile_change_listener(on_profile_change);
    // Resource calls name an instance; its module holds the compiled resources. The core module's
    // reset forgets the resolver, so it is installed again whenever a program starts.
    core::set_instance_module_resolver([](HINSTANCE h) -> HMODULE {
        for (const Instance& i : state().instances)
            if (i.handle == h) return i.module;
        return h; // a module handle, or an instance the session did not start (tests)
    });
}

// The program's module name from the first word of a command line: its file name without
// folders and without the ".EXE" extension. Another extension names no program.
bool program_name(const std::string& word, std::string* name) {
    std::string base = word;
    auto slash = base.find_last_of("\\/:");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    auto dot = base.rfind('.');
    if (dot != std::string::npos) {
        if (strcasecmp(base.c_str() + dot, ".EXE") != 0) return false;
        base = base.substr(0, dot);
    }
    *name = upper(base);
    return !name->empty();
}

UINT exec(const std::string& command_line, UINT show) {
    std::string line = command_line;
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return WINEXEC_FILE_NOT_FOUND;
    std::size_t end = line.find_first_of(" \t", start);
    std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string args;
    if (end != std::string::npos) {
        std::size_t a = line.find_first_not_of(" \t", end);
        if (a != std::string::npos) args = line.substr(a);
    }
    FoundProgram found = find_program(word, running_program_path());
    if (found.error) return found.error;
    const ModuleInfo* info = find_module(found.module);
    if (!info || !info->entry) return WINEXEC_BAD_FORMAT;
    if (info->refuse_with) return info->refuse_with < 32 ? info->refuse_with : WINEXEC_OUT_OF_MEMORY;

    auto& s = state();
    auto loaded = std::find_if(s.loaded.begin(), s.loaded.end(),
                               [&](const LoadedModule& l) { return l.name == info->name; });
    HINSTANCE previous = 0;
    if (loaded != s.loaded.end()) {
        if (info->single_instance) return WINEXEC_SECOND_INSTANCE;
        for (auto& i : s.instances)
            if (i.module == loaded->handle) previous = i.handle;
    } else {
        LoadedModule m;
        m.handle = allocate_at_least_32(core::HandleKind::Module);
        if (!m.handle) return WINEXEC_OUT_OF_MEMORY;
        m.name = info->name;
        m.path = found.path.empty() ? info->path : found.path;
        // The module's resources are there before its first instance runs, for every instance
        // and for GetModuleHandle's answer alike.
        if (!info->resource_blob.empty() && !core::attach_resources(m.handle, info->resource_blob))
            core::debug_log("session",
                            "the resources of module " + info->name + " are malformed and stay unattached");
        s.loaded.push_back(m);
        loaded = s.loaded.end() - 1;
    }
    HINSTANCE instance = allocate_at_least_32(core::HandleKind::Instance);
    if (!instance) return WINEXEC_OUT_OF_MEMORY;
    ++loaded->usage;
    HMODULE module = loaded->handle;
    Instance inst;
    inst.handle = instance;
    inst.module = module;
    inst.module_name = info->name;
    s.instances.push_back(inst);
    WinMainProc entry = info->entry;
    bool serve = info->serves_handed_over_command_lines && !previous;
    auto cmd = std::make_shared<std::string>(args);
    int show_cmd = show;
    user::Task* task =
        user::start_task(info->name, instance, module, [entry, instance, previous, cmd, show_cmd, serve] {
            // The timer that serves handed-over command lines belongs to the program's own task.
            if (serve) serve_requests_in_this_task();
            return entry(instance, previous, cmd->data(), show_cmd);
        });
    if (!task) return WINEXEC_OUT_OF_MEMORY;
    // The instance record learns its task. A program that has already ended took its record with
    // it, and its instance handle may since belong to a newer program.
    if (task->state != user::TaskState::Finished)
        for (auto& i : state().instances)
            if (i.handle == instance) i.task = task->htask;
    return instance;
}

} // namespace

std::string running_program_path() {
    HINSTANCE me = user::current_task().instance;
    for (auto& i : state().instances)
        if (i.handle == me)
            for (auto& m : state().loaded)
                if (m.handle == i.module) return m.path;
    return {};
}

void register_module(ModuleInfo info) {
    info.name = upper(info.name);
    if (info.path.empty()) info.path = "C:\\WINDOWS\\" + info.name + ".EXE";
    auto& r = registry();
    for (auto& m : r)
        if (m.name == info.name) {
            m = std::move(info);
            return;
        }
    r.push_back(std::move(info));
}

const ModuleInfo* find_module(const std::string& name) {
    std::string n = upper(name);
    for (auto& m : registry())
        if (m.name == n) return &m;
    return nullptr;
}

const std::vector<ModuleInfo>& registered_modules() {
    return registry();
}

void set_module_refusal(const std::string& name, UINT error) {
    std::string n = upper(name);
    for (auto& m : registry())
        if (m.name == n) m.refuse_with = error;
}

const std::vector<Instance>& instances() {
    return state().instances;
}

const Instance* find_instance(HINSTANCE instance) {
    for (auto& i : state().instances)
        if (i.handle == instance) return &i;
    return nullptr;
}

const void* module_resources(HANDLE h) {
    std::string name;
    for (auto& i : state().instances)
        if (i.handle == h || i.module == h) name = i.module_name;
    const ModuleInfo* m = name.empty() ? nullptr : find_module(name);
    return m ? m->resources : nullptr;
}

const std::vector<ExecRecord>& exec_log() {
    return state().log;
}

HTASK primary_task() {
    return state().primary;
}
void set_primary_task(HTASK task) {
    state().primary = task;
}

void reset_module() {
    user::reset_module();
    controls::reset_module(); // the windows its states belonged to are gone
    auto& s = state();
    s = SessionState{};
    reset_libraries();
    clear_session_ended();
    install_listeners();
    install_shared_services();
}

// The session's listeners must be in place before the first program starts, also when no test
// reset came first.
void ensure_listeners() {
    install_listeners();
}

} // namespace orv::session

using namespace orv::session;

UINT WinExec(LPCSTR commandLine, UINT show) {
    ensure_listeners();
    std::string line = commandLine ? commandLine : "";
    UINT r = exec(line, show);
    state().log.push_back(ExecRecord{line, show, r});
    return r;
}

// A program's module by its name or file name ("NOTEPAD", "notepad.exe"), or a loaded library's
// ("KERNEL", "User", "BWCC.DLL"); names compare without case.
HMODULE GetModuleHandle(LPCSTR moduleName) {
    if (!moduleName) return 0;
    std::string name;
    if (program_name(moduleName, &name))
        for (auto& m : state().loaded)
            if (m.name == name) return m.handle;
    std::string base = moduleName;
    if (auto slash = base.find_last_of("\\/:"); slash != std::string::npos) base = base.substr(slash + 1);
    if (auto dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
    return base.empty() ? 0 : loaded_library_handle(base);
}

int GetModuleFileName(HINSTANCE h, LPSTR out, int max) {
    if (!out || max <= 0) return 0;
    HMODULE module = 0;
    for (auto& i : state().instances)
        if (i.handle == h || i.module == h) module = i.module;
    std::string path;
    for (auto& m : state().loaded)
        if (m.handle == module) path = m.path;
    if (const LoadedLibrary* lib = find_loaded_library(h); lib && path.empty()) path = lib->path;
    if (path.empty()) {
        out[0] = '\0';
        return 0;
    }
    int n = std::min<int>(static_cast<int>(path.size()), max - 1);
    std::memcpy(out, path.data(), static_cast<std::size_t>(n));
    out[n] = '\0';
    return n;
}

int GetModuleUsage(HINSTANCE h) {
    for (auto& i : state().instances)
        if (i.handle == h || i.module == h)
            for (auto& m : state().loaded)
                if (m.handle == i.module) return m.usage;
    if (const LoadedLibrary* lib = find_loaded_library(h)) return lib->usage;
    return 0;
}

HTASK GetCurrentTask() {
    return orv::user::current_task().htask;
}

BOOL IsTask(HTASK task) {
    return orv::user::find_task(task) != nullptr;
}
