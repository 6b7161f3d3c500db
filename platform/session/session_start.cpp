// Session start-up: shared classes, hooks, the shell's module lookup and the program stubs.
#include "session/session_start.h"

#include <string>
#include <vector>

#include "controls/state.h"
#include "session/modules.h"
#include "shell/program_stub.h"
#include "user/menu.h"

namespace orv::session {

void install_shared_services() {
    controls::register_classes();
    user::install_menu_hooks();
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
}

} // namespace orv::session
