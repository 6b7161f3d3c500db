// Session start-up: shared classes, hooks, the shell's module lookup and the program stubs.
#include "session/session_start.h"

#include <string>
#include <vector>

#include "controls/state.h"
#include "core/resource_directory.h"
#include "session/help_program.h"
#include "session/modules.h"
#include "shell/program_stub.h"
#include "user/menu.h"
#include "win16/dos.h"
#include "win16/kernel.h"

namespace orv::session {

namespace {

// The bytes of a resource of the module's blob; empty when it has none of that type and name.
std::span<const std::uint8_t> module_file_bytes(const ModuleInfo& m, const ModuleFile& f) {
    const auto directory = core::ResourceDirectory::parse(m.resource_blob);
    if (!directory) return {};
    const int at =
        directory->find(core::ResourceId::named(f.resource_type), core::ResourceId::named(f.resource_name));
    if (at < 0) return {};
    return directory->entries()[static_cast<std::size_t>(at)].data;
}

// Writes the files modules bring along into the Windows directory where none of that name is;
// a file the user changed or replaced is left as it is.
void write_missing_module_files() {
    char windows[OFS_MAXPATHNAME] = {};
    GetWindowsDirectory(windows, sizeof windows);
    for (const ModuleInfo& m : registered_modules())
        for (const ModuleFile& f : m.files) {
            const std::string path = std::string(windows) + "\\" + f.file_name;
            OFSTRUCT of;
            if (OpenFile(path.c_str(), &of, OF_EXIST) != HFILE_ERROR) continue;
            const auto bytes = module_file_bytes(m, f);
            if (bytes.empty()) continue;
            HFILE file = _lcreat(path.c_str(), 0);
            if (file == HFILE_ERROR) continue;
            const UINT written = _lwrite(file, bytes.data(), static_cast<UINT>(bytes.size()));
            _lclose(file);
            if (written != bytes.size()) OpenFile(path.c_str(), &of, OF_DELETE); // no half file stays
        }
}

} // namespace

void install_shared_services() {
    controls::register_classes();
    user::install_menu_hooks();
    install_help_program_link();
    static bool lookup_installed = false;
    if (!lookup_installed) {
        lookup_installed = true;
        shell::set_module_resource_lookup(
            [](std::string_view module) -> std::optional<std::span<const std::uint8_t>> {
                const ModuleInfo* m = find_module(std::string(module));
                if (!m || m->resource_blob.empty()) return std::nullopt;
                return m->resource_blob;
            });
    }
}

void prepare_session() {
    install_shared_services();
    std::vector<std::string> names;
    for (const ModuleInfo& m : registered_modules())
        if (m.entry) names.push_back(m.name);
    shell::write_missing_stubs(names);
    write_missing_module_files();
}

} // namespace orv::session
