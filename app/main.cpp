// The orvantex executable: registers the programs built into the runtime and runs a session,
// which starts ORVANTEX.EXE unless the command line names another program. A session already
// running on the same system drive takes the command line instead.
#include "demo_program.h"
#include "frame/entry/program_entry.h"
#include "installer/install_module.h"
#include "programs/clipbrd/clipbrd_module.h"
#include "programs/kelvad/kelvad_module.h"
#include "programs/notepad/notepad_module.h"
#include "programs/progman/progman_module.h"
#include "programs/trash/trash_module.h"
#include "programs/winhelp/winhelp_module.h"
#include "session/host_instance.h"
#include "session/session_main.h"

int main(int argc, char** argv) {
    if (int status = orv::session::claim_system_drive_or_hand_over(argc, argv); status >= 0) return status;
    orvantex::RegisterOrvantexModule();
    orv::demo::register_demo();
    notepad::RegisterNotepadModule();
    clipbrd::RegisterClipbrdModule();
    winhelp::RegisterWinHelpModule();
    progman::RegisterProgmanModule();
    trash::RegisterTrashModule();
    kelvad::RegisterKelvadModule();
    install::RegisterInstallModule();
    return orv::session::run_main(argc, argv);
}
