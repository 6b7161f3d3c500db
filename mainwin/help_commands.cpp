// Help from the Help menu, and the system's clipboard viewer from the menu View Clipboard.
#include <string>

#include "frame/helpers.h"
#include "mainwin/main_ids.h"
#include "mainwin/window_commands.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

// The help file's topic that introduces the program.
constexpr LPARAM kIntroductionContext = 900;

void HelpCommand(HWND dialog, int id) {
    const std::string file = ResourceText(IDS_HELP_FILE);
    switch (id) {
        case CMD_HELP_ON_HELP: WinHelp(dialog, file.c_str(), HELP_HELPONHELP, 0); return;
        case CMD_HELP_INTRODUCTION: WinHelp(dialog, file.c_str(), HELP_CONTEXT, kIntroductionContext); return;
        case CMD_HELP_INDEX: WinHelp(dialog, file.c_str(), HELP_INDEX, 0); return;
    }
}

void ViewClipboard(HWND /*dialog*/) {
    const std::string viewerClass = ResourceText(IDS_CLIPBOARD_CLASS);
    if (HWND viewer = FindWindow(viewerClass.c_str(), nullptr)) {
        InvalidateRect(viewer, nullptr, TRUE);
        ShowWindow(viewer, SW_SHOWNORMAL);
        SetFocus(viewer);
        return;
    }
    // A viewer that cannot be started is not reported: nothing is shown.
    WinExec(ResourceText(IDS_CLIPBOARD_PROGRAM), SW_SHOWNORMAL);
}

} // namespace mw

} // namespace orvantex
