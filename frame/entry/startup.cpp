// The program's start-up: from the entry to the message loop.
#include "frame/entry/message_loop.h"
#include "frame/entry/program_entry.h"
#include "frame/entry/window_classes.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "mainwin/desktop_icons.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "resources/orvantex_ids.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kSmallScreenHeight = 500; // screens up to this height get the small layout

// A second copy hands over to the first: its main window is restored and focused, one beep.
int HandOverToRunningCopy() {
    if (HWND running = FindWindow(nullptr, "Orvantex")) {
        ShowWindow(running, SW_RESTORE);
        SetFocus(running);
    }
    MessageBeep(0);
    return 0;
}

// The main window keeps its size and goes to its saved corner, (-1, -1) when none was saved.
void PlaceMainWindow(HWND main) {
    const SavedPosition& at = mainState().settings.iconPositions[kMainWindowSlot];
    SetWindowPos(main, 0, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Switching drawing back on repaints nothing by itself: the window, its frame and its controls
// were drawn while drawing was off, so all of its place on the screen is painted again.
void RepaintWhole(HWND main) {
    RECT place;
    GetWindowRect(main, &place);
    InvalidateRect(0, &place, TRUE);
}

void OpenDesktopIconsIfWanted(HWND main) {
    if (mainState().settings.showIcons) mw::OpenDesktopIcons(main);
}

} // namespace

int OrvantexMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    FrameState& f = frameState();
    f.appInstance = instance;
    BWCCGetVersion(); // the toolkit's classes must exist before bordlg is copied
    if (previous) return HandOverToRunningCopy();

    RegisterWindowClasses(instance);
    RegisterCopiedClasses(instance);

    f.startingUp = 1;
    WORD layout = GetSystemMetrics(SM_CYSCREEN) <= kSmallScreenHeight ? DLG_MAIN_SMALL : DLG_MAIN_LARGE;
    HWND main = BWCCCreateDialog(instance, MAKEINTRESOURCE(layout), 0, MainWindowProc);
    f.mainWindow = main;
    if (CheckAllocation(main)) return 0;

    SendMessage(main, WM_SETREDRAW, FALSE, 0);
    PlaceMainWindow(main);
    ShowWindow(main, SW_SHOWNORMAL);
    OpenDesktopIconsIfWanted(main);
    SetFocus(main);
    if (!SetTimer(main, TIMER_STATUS, STATUS_TIMER_PERIOD, nullptr)) {
        ShowToolkitMessage(0, ResourceText(IDS_TOO_MANY_TIMERS), MB_ICONEXCLAMATION);
        return 0;
    }
    SendMessage(main, WM_SETREDRAW, TRUE, 0);
    RepaintWhole(main);
    ShowWindow(main, show);

    HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(ACCEL_MAIN));
    f.startingUp = 0;
    int code = RunMessageLoop(accelerators);
    ReleaseClassBrush();
    return code;
}

} // namespace orvantex
