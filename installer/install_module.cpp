/*
 * Registers "INSTALL" as a program module whose entry point is InstallMain, together with its
 * resources.
 */
#include "installer/install_module.h"

#include <orvrc/install.h>

#include "installer/install_flow.h"
#include "win16/program.h"

namespace install {

void RegisterInstallModule() {
    ProgramModule module;
    module.name = "INSTALL";
    module.entry = InstallMain;
    module.resources = orv::resources::install();
    RegisterProgram(module);
}

} // namespace install
