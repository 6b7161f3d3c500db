// The desktop icons as the main window handles them. The icons themselves and the opening of
// them belong to the desktop subsystem; here they are placed, hidden, shown and closed.
#include "mainwin/desktop_icons.h"

#include "desktop/companions.h"
#include "desktop/desktop_icons.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/window_items.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// The menu's check state as the settings store it: MF_CHECKED (8) or 0.
INT16 ToggleMark(HWND dialog, int id) {
    // Returns the state after the flip: a checked item gives 0, an unchecked one (or a missing
    // menu) gives MF_CHECKED.
    HMENU menu = GetMenu(dialog);
    const bool checked = menu && (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED);
    CheckMenuMark(dialog, id, !checked);
    return checked ? 0 : static_cast<INT16>(MF_CHECKED);
}

bool MenuChecked(HWND dialog, int id) {
    HMENU menu = GetMenu(dialog);
    return menu && (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED);
}

// A handle kept in the state may belong to a window already closed, so IsWindow is checked too.
bool Exists(HWND window) {
    return window && IsWindow(window);
}

// Screen coordinates of the top-left corner, narrowed to INT16 for the settings record.
SavedPosition TopLeft(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {static_cast<INT16>(r.left), static_cast<INT16>(r.top)};
}

// Moves without sizing, reordering or activating: the icons keep their place in the stack.
void MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceAtDefaults() {
    MainState& s = mainState();
    // Example: 640x480 screen, iconWidth 32, iconSpacingY 64 gives right 576 and bottom 416; the
    // trash goes to (576, 416) and the other companion one iconSpacingX to its left.
    const int right = s.screenWidth - 2 * s.iconWidth;
    const int bottom = s.screenHeight - s.iconSpacingY;
    if (Exists(s.trashWindow)) MoveTo(s.trashWindow, right, bottom);
    if (Exists(s.kelvadWindow)) {
        // Print settings are closed before this window moves, as CloseDesktopIcons does before it
        // saves the position.
        ClosePrintSettings();
        MoveTo(s.kelvadWindow, right - s.iconSpacingX, bottom);
    }
    int k = 0;
    for (HWND icon : s.driveIcons) {
        // k counts only live icons, so they stack at y = 64, 128, … with no gap left by a closed
        // slot.
        if (Exists(icon)) MoveTo(icon, right, ++k * s.iconSpacingY);
    }
}

} // namespace

void ToggleForceIcons(HWND dialog) {
    // lockIcons stores MF_CHECKED or 0, the same value the menu mark has.
    mainState().settings.lockIcons = ToggleMark(dialog, CMD_FORCE_ICONS_DEFAULT);
}

void ToggleShowIcons(HWND dialog) {
    MainState& s = mainState();
    s.settings.showIcons = ToggleMark(dialog, CMD_SHOW_ICONS);
    if (s.settings.showIcons)
        OpenDesktopIcons(dialog);
    else
        CloseDesktopIcons();
}

void OpenDesktopIcons(HWND dialog) {
    MainState& s = mainState();
    orvantex::OpenDesktopIcons(dialog, s.settings, {s.driveIcons, s.trashWindow, s.kelvadWindow});
}

void FollowWithHardDriveIcon(const char* directory) {
    // Only the hard-drive slot follows the directory, and only while its window still exists.
    HWND hard = mainState().driveIcons[kHardDriveSlot];
    if (Exists(hard)) SetWindowText(hard, directory);
}

void CountActivation(HWND dialog) {
    MainState& s = mainState();
    ++s.activationCount;
    // Only the menu mark is checked, not settings.lockIcons; with it on, odd activations (1st,
    // 3rd, …) put the icons back and even ones leave them.
    if (MenuChecked(dialog, CMD_FORCE_ICONS_DEFAULT) && (s.activationCount & 1)) PlaceAtDefaults();
}

void ClosePrintSettings() {
    orvantex::ClosePrintSettings();
}

void CloseDesktopIcons() {
    MainState& s = mainState();
    SettingsRecord& r = s.settings;
    // Stale handles are cleared first, so the steps below touch only live windows.
    if (!Exists(s.trashWindow)) s.trashWindow = 0;
    if (!Exists(s.kelvadWindow)) s.kelvadWindow = 0;
    if (s.trashWindow) {
        // Each position is saved before its window is closed, while GetWindowRect can still read
        // it.
        r.trashPos = TopLeft(s.trashWindow);
        // The trash window gets CMD_COMPANION_CLOSE, whereas the other windows get WM_CLOSE.
        SendMessage(s.trashWindow, WM_COMMAND, CMD_COMPANION_CLOSE, 0);
        s.trashWindow = 0;
    }
    if (s.kelvadWindow) {
        ClosePrintSettings();
        r.printPos = TopLeft(s.kelvadWindow);
        SendMessage(s.kelvadWindow, WM_CLOSE, 0, 0);
        s.kelvadWindow = 0;
    }
    for (int n = 0; n < kIconPositionSlots; ++n) {
        HWND& icon = s.driveIcons[static_cast<std::size_t>(n)];
        if (Exists(icon)) {
            r.iconPositions[static_cast<std::size_t>(n)] = TopLeft(icon);
            SendMessage(icon, WM_CLOSE, 0, 0);
        }
        // Every slot is zeroed, whether or not its window still existed.
        icon = 0;
    }
}

void ShowDesktopIcons(int show) {
    for (HWND icon : mainState().driveIcons) {
        if (Exists(icon)) ShowWindow(icon, show);
    }
    // Showing or hiding the drive icons also applies to the two companions; ShowCompanions alone
    // leaves the drive icons as they are.
    ShowCompanions(show);
}

void ShowCompanions(int show) {
    MainState& s = mainState();
    for (HWND window : {s.trashWindow, s.kelvadWindow}) {
        if (Exists(window)) ShowWindow(window, show);
    }
}

} // namespace mw

} // namespace orvantex
