// ORVANTEX.EXE as a module of the session: its entry and its compiled resources, which the
// session attaches to the module when it loads it.
#include <orvrc/orvantex.h>

#include "frame/entry/program_entry.h"
#include "win16/program.h"

namespace orvantex {

void RegisterOrvantexModule() {
    ProgramModule module;
    module.name = "ORVANTEX";
    module.entry = OrvantexMain;
    module.resources = orv::resources::orvantex();
    // The first copy also serves the command lines that a second orvantex process on this host
    // hands over.
    module.servesHandedOverCommandLines = true;
    RegisterProgram(module);
}

} // namespace orvantex
