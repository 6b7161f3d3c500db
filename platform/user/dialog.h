// The dialog manager's internals: per-dialog records, template creation and the helpers the
// message boxes, the toolkit and the colour dialog build on.
#pragma once

#include <string>

#include "core/resource_dialog.h"
#include "win16/windows.h"

namespace orv::user {

struct DialogInfo {
    DLGPROC proc = nullptr;
    HFONT font = 0; // the template's font (0: the system font)
    bool owns_font = false;
    SIZE base{}; // average character width and height of the font: the dialog units
    bool modal = false;
    bool ended = false;
    int result = 0;
    WORD default_id = 0; // DM_SETDEFID; 0: the first default push button
    HWND saved_focus = 0;
};

// The record of a dialog window, or nullptr for other windows.
DialogInfo* dialog_info(HWND hwnd);

// The one conversion from dialog units to pixels: x and widths in quarters of the average
// character width, y and heights in eighths of the character height.
RECT dialog_units_to_pixels(const RECT& units, SIZE base);

// Makes the dialog window and its controls and sends WM_INITDIALOG. The dialog is shown when the
// template says WS_VISIBLE (`force_visible` shows it anyway, for the modal calls). 0 on failure.
HWND create_dialog(HINSTANCE instance, const core::DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                   bool modal);
// Runs the modal loop of a dialog made by create_dialog(modal = true): disables `owner`'s top-level
// window (and, when `task_windows` is set, every enabled top-level window of the task) until
// EndDialog. Returns the EndDialog value.
int run_modal(HWND dialog, HWND owner, bool task_windows);

// Registers the standard dialog class "#32770" when it is missing.
void ensure_dialog_class();
// Sends a control a click as the mouse would (press and release inside it).
void click_control(HWND control);

void reset_dialogs();

} // namespace orv::user

namespace orv::user {
// Returns menus, accelerator tables, dialog records and the message-box log to a fresh state.
// The window manager's own reset does not reach them: the session reset (and tests) call this.
void reset_dialog_module();
} // namespace orv::user
