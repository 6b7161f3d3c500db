// Calls on a dialog's controls by id, and the dialog units of a dialog.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "gdi/font_object.h"
#include "user/dialog.h"
#include "user/window.h"
#include "win16/controls.h"

namespace {

// Button messages of the target; the button control answers them.

} // namespace

using namespace orv::user;

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND h = GetDlgItem(dialog, id)) SetWindowText(h, text ? text : "");
}

int GetDlgItemText(HWND dialog, int id, LPSTR out, int max) {
    // The buffer is emptied first, so a missing control still leaves an empty string behind.
    if (out && max > 0) out[0] = '\0';
    HWND h = GetDlgItem(dialog, id);
    return h ? GetWindowText(h, out, max) : 0;
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // A signed value is cut to 16 bits before it is formatted, so 65535 shows as "-1".
    std::string s = isSigned ? std::to_string(static_cast<INT16>(value)) : std::to_string(value);
    SetDlgItemText(dialog, id, s.c_str());
}

// Accepts blanks, a sign (only when isSigned), digits and trailing blanks; anything else returns 0
// with *translated left FALSE. For example, signed "-40000" passes the digit loop, becomes -40000
// and is rejected by the range check.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char text[64];
    if (!GetDlgItem(dialog, id)) return 0;
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Stopping at 65535 keeps a long run of digits from overflowing `value`.
        if (value > 65535) return 0;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p) return 0; // anything after the number makes it unreadable
    if (negative) value = -value;
    if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND h = GetDlgItem(dialog, id);
    return h ? SendMessage(h, msg, wParam, lParam) : 0;
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND h = GetDlgItem(dialog, id);
    return h ? static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

void CheckRadioButton(HWND dialog, int first, int last, int check) {
    Window* d = window(dialog);
    if (!d) return;
    // Works on a copy of the child list, so a handler that changes the children during BM_SETCHECK
    // does not disturb the loop.
    auto children = d->children;
    for (HWND h : children) {
        int id = GetDlgCtrlID(h);
        // Controls outside [first, last] are left alone; a `check` outside the range clears every
        // button in it.
        if (id >= first && id <= last) SendMessage(h, BM_SETCHECK, id == check ? 1 : 0, 0);
    }
}

DWORD GetDialogBaseUnits() {
    SIZE s = orv::gdi::average_char_size(orv::gdi::system_font());
    return MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy));
}

void MapDialogRect(HWND dialog, RECT* rect) {
    if (!rect) return;
    DialogInfo* info = dialog_info(dialog);
    // Windows without a dialog record use the system font's units: with a base of 8 by 16,
    // {0,0,40,20} maps to {0,0,80,40}.
    SIZE base = info ? info->base : orv::gdi::average_char_size(orv::gdi::system_font());
    *rect = dialog_units_to_pixels(*rect, base);
}
