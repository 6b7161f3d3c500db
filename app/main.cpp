// The orvantex executable: registers the programs built into the runtime and runs a session.
#include "demo_program.h"
#include "session/session_main.h"

int main(int argc, char** argv) {
    orv::demo::register_demo();
    return orv::session::run_main(argc, argv);
}
