/*
 * Starts the trash can and the print utility as outside programs, finds each window by its class,
 * and moves it to its saved position or its default place. Start reports a failed launch to the
 * user. The trash can is launched only when its window is missing, while the print utility is
 * launched every time.
 */
#include "desktop/companions.h"

#include "desktop/icon_places.h"
#include "frame/program_messages.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr const char* kTrashFailure = "Unable to Load Trash Can";
constexpr const char* kPrintFailure = "Unable to Load Kelvad";
constexpr UINT kFirstInstance = 32; // WinExec answers below this are errors
constexpr WPARAM kCancelCommand = 2;
constexpr int kTitleSize = 128;

bool Start(HWND mainWindow, const char* program, const char* failure) {
    // The program starts minimized and does not take activation from the main window.
    if (WinExec(program, SW_SHOWMINNOACTIVE) >= kFirstInstance) return true;
    ShowToolkitMessage(mainWindow, failure, MB_ICONINFORMATION);
    return false;
}

} // namespace

HWND StartTrashCan(HWND mainWindow, const SettingsRecord& settings) {
    // When the trash window already exists, neither Start nor its failure message runs. The window
    // is looked up again either way, since Start returns no handle.
    if (!FindWindow(kTrashClass, nullptr) && !Start(mainWindow, kTrashProgram, kTrashFailure)) return 0;
    HWND trash = FindWindow(kTrashClass, nullptr);
    if (trash) MoveToSavedOrDefault(trash, settings.trashPos, TrashDefaultPlace(ReadIconMetrics()));
    return trash;
}

HWND StartPrintUtility(HWND mainWindow, const SettingsRecord& settings) {
    if (!Start(mainWindow, kPrintProgram, kPrintFailure)) return 0;
    HWND print = FindWindow(kPrintClass, nullptr);
    if (!print) return 0;
    ClosePrintSettings();
    MoveToSavedOrDefault(print, settings.printPos, PrintDefaultPlace(ReadIconMetrics()));
    // Setting the same title again redraws the icon's title at its new place.
    char title[kTitleSize] = {};
    // A title longer than 127 characters comes back cut to 127.
    GetWindowText(print, title, kTitleSize);
    SetWindowText(print, title);
    return print;
}

void ClosePrintSettings() {
    // With no class given, FindWindow matches the window by its title alone.
    if (HWND settings = FindWindow(nullptr, kPrintSettingsTitle))
        SendMessage(settings, WM_COMMAND, kCancelCommand, 0);
}

} // namespace orvantex
