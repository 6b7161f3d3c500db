// ORVANTEX.EXE as a module of the session: its entry and its compiled resources, which the
// session attaches to the module when it loads it.
#include <orvrc/orvantex.h>

#include "frame/program_entry.h"
#include "session/host_instance.h"
#include "session/modules.h"

namespace {

// The first copy also serves the command lines that a second orvantex process on this host hands
// over (a no-op when this process holds no claim, as in tests).
int OrvantexModuleEntry(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    if (!previous) orv::session::serve_requests_in_this_task();
    return OrvantexMain(instance, previous, commandLine, show);
}

}  // namespace

void RegisterOrvantexModule() {
    orv::session::ModuleInfo info;
    info.name = "ORVANTEX";
    info.entry = OrvantexModuleEntry;
    info.resource_blob = orv::resources::orvantex();
    info.resources = info.resource_blob.data();
    orv::session::register_module(info);
}
