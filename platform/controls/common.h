// Helpers every control uses: notifications to the parent, colours asked of the parent, the
// control's font, and the 3-D drawing of the Windows 3.1 look.
#pragma once

#include <string>

#include "win16/controls.h"
#include "win16/dialogs.h"
#include "win16/gdi.h"
#include "win16/gdi_text.h"

namespace orv::controls {

// Sends WM_COMMAND to the parent in the 16-bit layout: id in wParam, the control in the low word
// and the code in the high word of lParam.
void notify_parent(HWND hwnd, WORD code);

// Asks the parent for the control's colours (WM_CTLCOLOR with the control and its type) and
// returns the background brush; DefWindowProc answers when there is no parent.
HBRUSH ctlcolor_brush(HWND hwnd, HDC dc, WORD type);

// The window's text as a string.
std::string window_text(HWND hwnd);

// The font a control draws with: the one given by WM_SETFONT, else the system font.
HFONT font_or_default(HFONT font);

void fill_rect(HDC dc, const RECT& r, COLORREF colour);
// One-pixel lines along the top/left in `light` and the bottom/right in `dark`.
void draw_edges(HDC dc, const RECT& r, COLORREF light, COLORREF dark);
// A 3-D button face: black outline, then a two-pixel raised (or one-pixel sunken) bevel.
void draw_button_face(HDC dc, RECT r, bool pushed, bool is_default);
void draw_frame(HDC dc, const RECT& r, COLORREF colour);

// Width and height of a client rectangle.
inline int width_of(const RECT& r) {
    return r.right - r.left;
}
inline int height_of(const RECT& r) {
    return r.bottom - r.top;
}

// Text height of a font (the cell height without external leading).
int font_height(HFONT font);
// Average character width of a font.
int font_width(HFONT font);

} // namespace orv::controls

namespace orv::controls {

// WM_GETDLGCODE answers, as LRESULT values (the DLGC_ constants of the public dialogs header).
inline constexpr LRESULT kDlgcWantArrows = DLGC_WANTARROWS;
inline constexpr LRESULT kDlgcWantTab = DLGC_WANTTAB;
inline constexpr LRESULT kDlgcWantAllKeys = DLGC_WANTALLKEYS;
inline constexpr LRESULT kDlgcHasSetSel = DLGC_HASSETSEL;
inline constexpr LRESULT kDlgcDefPushButton = DLGC_DEFPUSHBUTTON;
inline constexpr LRESULT kDlgcUndefPushButton = DLGC_UNDEFPUSHBUTTON;
inline constexpr LRESULT kDlgcRadioButton = DLGC_RADIOBUTTON;
inline constexpr LRESULT kDlgcWantChars = DLGC_WANTCHARS;
inline constexpr LRESULT kDlgcStatic = DLGC_STATIC;
inline constexpr LRESULT kDlgcButton = DLGC_BUTTON;

} // namespace orv::controls
