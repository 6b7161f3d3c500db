// The program's windows in the benchmark's own process: drive C: on a host folder, the resources
// and window classes of ORVANTEX.EXE, the main window; and every module cleared between runs, so
// that each run starts as a fresh program would.
#pragma once

#include <filesystem>

#include <orvrc/orvantex.h>

#include "core/core_state.h"
#include "core/resource_table.h"
#include "detail/tile_state.h"
#include "detail/window/detail_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "fileops/window/window_state.h"
#include "frame/entry/window_classes.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "gdi/state.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "session/modules.h"
#include "settings/settings_state.h"
#include "user/msgbox.h"
#include "viewer/window/view_state.h"
#include "win16/windows.h"

namespace bench_support {

inline void ResetProgramState() {
    orvantex::ResetFileopsWindowState();
    orvantex::ResetDetailState();
    orvantex::ResetViewState();
    orvantex::ResetMainState();
    orvantex::ResetTileState();
    orvantex::ResetFrameState();
    orvantex::ResetSettingsState();
    orvantex::ResetWindowRegistry();
    orvantex::ReleaseClassBrush();
    orv::user::reset_message_boxes();
    orv::session::reset_module();
    orv::gdi::reset_module();
    orv::dos::reset_module();
    orv::core::reset_module();
}

inline void PumpUntilIdle() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

// A fresh program on drive C: = `drive`, with its resources and every window class.
inline void StartProgram(HINSTANCE instance, const std::filesystem::path& drive) {
    ResetProgramState();
    orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM");
    orv::dos::ensure_windows_directory();
    orv::dos::install_profile_resolver();
    orv::core::attach_resources(instance, orv::resources::orvantex());
    orvantex::frameState().appInstance = instance;
    BWCCGetVersion();
    orvantex::RegisterWindowClasses(instance);
    orvantex::RegisterCopiedClasses(instance);
}

// The main window in its small layout, shown and idle, its start-up box answered.
inline HWND OpenMainWindow(HINSTANCE instance) {
    orv::user::answer_next_message_box(IDOK);
    HWND window = BWCCCreateDialog(instance, MAKEINTRESOURCE(DLG_MAIN_SMALL), 0, orvantex::MainWindowProc);
    ShowWindow(window, SW_SHOWNORMAL);
    PumpUntilIdle();
    return window;
}

} // namespace bench_support
