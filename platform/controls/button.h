// The private state of a button, shared by the standard "Button" class and the toolkit's
// BorBtn, BorCheck and BorRadio, which differ only in how they are drawn.
#pragma once

#include "controls/state.h"
#include "win16/controls.h"

namespace orv::controls {

enum class ButtonLook { Standard, Toolkit };

struct ButtonState : ControlState {
    ButtonLook look = ButtonLook::Standard;
    UINT check = 0; // 0, 1 or 2 (indeterminate)
    bool pushed = false;
    bool focused = false;
    bool tracking = false; // the mouse is down on the button (capture held)
    bool space_down = false;
    HFONT font = 0;
};

// The button kind (BS_PUSHBUTTON ... BS_OWNERDRAW) of a style.
inline DWORD button_kind(DWORD style) {
    return style & 0x0F;
}

LRESULT button_proc_with_look(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ButtonLook look);

// Draws the button in the look of its state (the font is selected).
void paint_button(HWND hwnd, HDC dc, const ButtonState& st);
void paint_toolkit_button(HWND hwnd, HDC dc, const ButtonState& st);

} // namespace orv::controls
