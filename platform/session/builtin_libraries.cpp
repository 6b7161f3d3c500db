// The export tables of the library modules built into the runtime.
//
// KERNEL, GDI and USER export what programs look up at run time (KERNEL's heap report above all),
// under the target's names and ordinals. BWCC, the custom-control toolkit's library, exports its
// start-up call, message box, default dialog procedure and dialog calls; its ordinals are this
// layer's own, numbered in the order below.
#include "session/libraries.h"

#include "shell/heap_meter.h"
#include "win16/dialogs.h"
#include "win16/gdi.h"
#include "win16/session.h"
#include "win16/shell.h"
#include "win16/user.h"

namespace orv::session {

namespace {

template <class F> FARPROC export_of(F* function) {
    return reinterpret_cast<FARPROC>(function);
}

LibraryInfo kernel_library() {
    return {"KERNEL",
            {
                {"GETTICKCOUNT", 13, export_of(&GetTickCount)},
                {"GETMODULEHANDLE", 47, export_of(&GetModuleHandle)},
                {"GETPROCADDRESS", 50, export_of(&GetProcAddress)},
                {"LOADLIBRARY", 95, export_of(&LoadLibrary)},
                {"FREELIBRARY", 96, export_of(&FreeLibrary)},
                {"GETHEAPSPACES", 138, export_of(&heap_spaces)},
                {"GETFREESPACE", 169, export_of(&GetFreeSpace)},
            },
            true};
}

LibraryInfo gdi_library() {
    return {"GDI",
            {
                {"DELETEOBJECT", 69, export_of(&DeleteObject)},
            },
            true};
}

LibraryInfo user_library() {
    return {"USER",
            {
                {"MESSAGEBOX", 1, export_of(&MessageBox)},
                {"MESSAGEBEEP", 104, export_of(&MessageBeep)},
                {"GETFREESYSTEMRESOURCES", 284, export_of(&GetFreeSystemResources)},
            },
            true};
}

LibraryInfo bwcc_library() {
    return {"BWCC",
            {
                {"BWCCGetVersion", 1, export_of(&BWCCGetVersion)},
                {"BWCCMessageBox", 2, export_of(&BWCCMessageBox)},
                {"BWCCDefDlgProc", 3, export_of(&BWCCDefDlgProc)},
                {"BWCCDialogBox", 4, export_of(&BWCCDialogBox)},
                {"BWCCDialogBoxParam", 5, export_of(&BWCCDialogBoxParam)},
                {"BWCCCreateDialog", 6, export_of(&BWCCCreateDialog)},
                {"BWCCCreateDialogParam", 7, export_of(&BWCCCreateDialogParam)},
            },
            false};
}

} // namespace

void install_builtin_libraries() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    register_library(kernel_library());
    register_library(gdi_library());
    register_library(user_library());
    register_library(bwcc_library());
}

DWORD heap_spaces(HMODULE module) {
    if (!module) return 0;
    shell::HeapUse use = shell::heap_use();
    long used = 0;
    if (module == loaded_library_handle("USER"))
        used = use.user;
    else if (module == loaded_library_handle("GDI"))
        used = use.gdi;
    else
        return 0;
    return MAKELONG(static_cast<WORD>(shell::heap_free(used)), static_cast<WORD>(shell::kSystemHeapBytes));
}

} // namespace orv::session
