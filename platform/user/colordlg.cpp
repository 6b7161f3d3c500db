// ChooseColor: a modal colour dialog with the basic colours, the sixteen custom colours of the
// caller, and (opened fully) red, green and blue boxes with "Add to Custom Colors".
#include <algorithm>

#include "core/debug.h"
#include "user/dialog.h"
#include "user/window.h"

namespace orv::user {

namespace {

// Control ids that color_template gives its controls and that show_components, read_components and
// color_proc address by the same numbers.
constexpr int kIdRed = 706, kIdGreen = 707, kIdBlue = 708, kIdAdd = 712, kIdDefine = 719;
// Swatch layout in client pixels, used by cell_rect for both painting and hit testing. The basic
// block is 6 rows of 8 cells, so kCustomTop is 8 + 6 * 20 + 12 = 140.
constexpr int kCell = 16, kGap = 4, kColumns = 8;
constexpr int kBasicTop = 8, kLeft = 8;
constexpr int kCustomTop = kBasicTop + 6 * (kCell + kGap) + 12;

// The 48 basic colours, row-major in kColumns columns; index i is drawn and clicked at
// cell_rect(i).
constexpr COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Per-call state that lives on ChooseColor's stack for the modal loop. It reaches color_proc as
// the WM_INITDIALOG lParam.
struct ColorDialog {
    CHOOSECOLOR* record = nullptr;
    // The selected colour: rgbResult with CC_RGBINIT, else black. It is written back to the record
    // only on OK.
    COLORREF current = 0;
    // A working copy of the caller's custom colours, copied back only on OK.
    COLORREF custom[16] = {};
    // The custom slot that Add writes next. A click on custom cell k sets it to k, and each Add
    // advances it modulo 16, so 15 becomes 0.
    int next_custom = 0;
    // True only when the red, green and blue boxes were created.
    bool full = false;
};

// Maps each open colour dialog to its state, because color_proc receives only the HWND. Entries
// are added at WM_INITDIALOG and removed at WM_DESTROY.
std::vector<std::pair<HWND, ColorDialog*>>& open_dialogs() {
    static std::vector<std::pair<HWND, ColorDialog*>> d;
    return d;
}

// Linear search. It returns nullptr for messages that arrive before WM_INITDIALOG or after
// WM_DESTROY.
ColorDialog* dialog_of(HWND h) {
    for (auto& [w, d] : open_dialogs())
        if (w == h) return d;
    return nullptr;
}

// Worked example: index 9 is column 1, row 1, giving {28,28,44,44}. Index 50 is custom cell 2,
// giving {48,140,64,156}.
RECT cell_rect(int index) { // 0..47 basic, 48..63 custom
    bool custom = index >= 48;
    int i = custom ? index - 48 : index;
    int top = custom ? kCustomTop : kBasicTop;
    int x = kLeft + (i % kColumns) * (kCell + kGap), y = top + (i / kColumns) * (kCell + kGap);
    return RECT{x, y, x + kCell, y + kCell};
}

void show_components(HWND hwnd, COLORREF c) {
    SetDlgItemInt(hwnd, kIdRed, GetRValue(c), FALSE);
    SetDlgItemInt(hwnd, kIdGreen, GetGValue(c), FALSE);
    SetDlgItemInt(hwnd, kIdBlue, GetBValue(c), FALSE);
}

// Any box that does not parse, such as an empty one, returns the fallback unchanged. Values above
// 255 clamp, so 300,0,0 gives RGB(255,0,0).
COLORREF read_components(HWND hwnd, COLORREF fallback) {
    BOOL ok[3];
    UINT r = GetDlgItemInt(hwnd, kIdRed, &ok[0], FALSE), g = GetDlgItemInt(hwnd, kIdGreen, &ok[1], FALSE),
         b = GetDlgItemInt(hwnd, kIdBlue, &ok[2], FALSE);
    if (!ok[0] || !ok[1] || !ok[2]) return fallback;
    return RGB(static_cast<BYTE>(std::min<UINT>(r, 255)), static_cast<BYTE>(std::min<UINT>(g, 255)),
               static_cast<BYTE>(std::min<UINT>(b, 255)));
}

// Each cell gets a brush that is deleted right after the fill. Every cell whose colour equals
// current gets a focus frame 2 pixels outside it, so a colour shown in two cells frames both.
void paint(HWND hwnd, ColorDialog& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    for (int i = 0; i < 64; ++i) {
        RECT r = cell_rect(i);
        COLORREF c = i < 48 ? kBasic[i] : d.custom[i - 48];
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
        if (c == d.current) {
            RECT f{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
            DrawFocusRect(dc, &f);
        }
    }
    EndPaint(hwnd, &ps);
}

// The caller's hook first sees WM_INITDIALOG after registration. For every later message it has
// the first say, and a TRUE from it consumes the message.
BOOL color_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ColorDialog* d = dialog_of(hwnd);
    if (msg == WM_INITDIALOG) {
        // lParam is the address of ChooseColor's local ColorDialog.
        d = reinterpret_cast<ColorDialog*>(lParam);
        open_dialogs().emplace_back(hwnd, d);
        show_components(hwnd, d->current);
        // The hook sees WM_INITDIALOG with the record before the dialog is shown.
        if ((d->record->Flags & CC_ENABLEHOOK) && d->record->lpfnHook)
            d->record->lpfnHook(hwnd, msg, wParam, reinterpret_cast<LPARAM>(d->record));
        return TRUE;
    }
    if (d && (d->record->Flags & CC_ENABLEHOOK) && d->record->lpfnHook &&
        d->record->lpfnHook(hwnd, msg, wParam, lParam))
        return TRUE;
    if (!d) return FALSE;
    switch (msg) {
        case WM_PAINT: paint(hwnd, *d); return TRUE;
        case WM_LBUTTONDOWN: {
            // Client coordinates are sign-extended from the two words of lParam.
            POINT p{static_cast<INT16>(LOWORD(lParam)), static_cast<INT16>(HIWORD(lParam))};
            // Cells do not overlap, so at most one matches even though the loop runs on.
            for (int i = 0; i < 64; ++i) {
                RECT r = cell_rect(i);
                if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
                    d->current = i < 48 ? kBasic[i] : d->custom[i - 48];
                    // Picking a custom cell makes it the target of the next Add.
                    if (i >= 48) d->next_custom = i - 48;
                    show_components(hwnd, d->current);
                    // Repaints so the focus frame moves to the new colour.
                    InvalidateRect(hwnd, nullptr, TRUE);
                }
            }
            return TRUE;
        }
        case WM_COMMAND:
            switch (wParam) {
                case IDOK:
                    // In compact mode there are no boxes, so the clicked colour stands.
                    if (d->full) d->current = read_components(hwnd, d->current);
                    EndDialog(hwnd, TRUE);
                    return TRUE;
                case IDCANCEL: EndDialog(hwnd, FALSE); return TRUE;
                // Add exists only in full mode. It stores the boxes' colour in slot next_custom,
                // then advances the slot.
                case kIdAdd:
                    d->current = read_components(hwnd, d->current);
                    d->custom[d->next_custom] = d->current;
                    d->next_custom = (d->next_custom + 1) % 16;
                    InvalidateRect(hwnd, nullptr, TRUE);
                    return TRUE;
                default: return FALSE;
            }
        // Unregisters the window so that dialog_of no longer hands out state that dies when
        // ChooseColor returns.
        case WM_DESTROY: {
            auto& v = open_dialogs();
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& e) { return e.first == hwnd; }), v.end());
            return FALSE;
        }
        default: return FALSE;
    }
}

// Every item is a predefined class, a child and visible.
core::DialogItemTemplate item(const char* cls, const char* text, int id, DWORD style, int x, int y, int cx,
                              int cy) {
    core::DialogItemTemplate it;
    it.class_name = cls;
    it.predefined_class = true;
    it.text.text = text;
    it.id = static_cast<WORD>(id);
    it.style = style | WS_CHILD | WS_VISIBLE;
    it.x = x, it.y = y, it.cx = cx, it.cy = cy;
    return it;
}

// The dialog in dialog units of "Helv" 8: the swatches take the left 110 units.
core::DialogTemplate color_template(bool full, bool prevent_full) {
    core::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | DS_SETFONT;
    t.caption = "Color";
    t.has_font = true;
    t.point_size = 8;
    t.face = "Helv";
    // The compact width of 116 covers only the swatches. Full mode widens the dialog to hold the
    // boxes at x 120 to 216.
    t.cx = full ? 220 : 116;
    t.cy = 170;
    t.items.push_back(
        item("button", "OK", IDOK, 0x01 /* BS_DEFPUSHBUTTON */ | WS_TABSTOP | WS_GROUP, 4, 150, 32, 14));
    t.items.push_back(item("button", "Cancel", IDCANCEL, WS_TABSTOP, 40, 150, 32, 14));
    // Disabled when the boxes are already shown or when CC_PREVENTFULLOPEN forbids them.
    t.items.push_back(item("button", "&Define Custom Colors...", kIdDefine,
                           WS_TABSTOP | (full || prevent_full ? WS_DISABLED : 0), 4, 132, 108, 14));
    if (full) {
        t.items.push_back(item("edit", "", kIdRed, WS_TABSTOP | WS_BORDER | WS_GROUP, 160, 20, 24, 12));
        t.items.push_back(item("edit", "", kIdGreen, WS_TABSTOP | WS_BORDER, 160, 36, 24, 12));
        t.items.push_back(item("edit", "", kIdBlue, WS_TABSTOP | WS_BORDER, 160, 52, 24, 12));
        t.items.push_back(item("button", "&Add to Custom Colors", kIdAdd, WS_TABSTOP, 120, 150, 96, 14));
    }
    return t;
}

} // namespace

} // namespace orv::user

using namespace orv::user;

BOOL ChooseColor(CHOOSECOLOR* record) {
    // 32 is the record's size on the 16-bit platform, which callers still pass.
    if (!record || (record->lStructSize != 32 && record->lStructSize < sizeof(CHOOSECOLOR))) return FALSE;
    // Custom templates are refused outright with FALSE.
    if (record->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) {
        orv::core::fixme("ChooseColor: a caller's own dialog template");
        return FALSE;
    }
    ColorDialog d;
    d.record = record;
    d.current = (record->Flags & CC_RGBINIT) ? record->rgbResult : RGB(0, 0, 0);
    // CC_PREVENTFULLOPEN overrides CC_FULLOPEN.
    d.full = (record->Flags & CC_FULLOPEN) && !(record->Flags & CC_PREVENTFULLOPEN);
    // lpCustColors is read as exactly 16 entries.
    if (record->lpCustColors) std::copy(record->lpCustColors, record->lpCustColors + 16, d.custom);
    // The modal owner is the owner's top-level window. A stale or zero handle means no owner.
    HWND owner = record->hwndOwner && IsWindow(record->hwndOwner) ? top_level_of(record->hwndOwner) : 0;
    HWND dlg = create_dialog(0, color_template(d.full, record->Flags & CC_PREVENTFULLOPEN), owner, color_proc,
                             reinterpret_cast<LPARAM>(&d), true);
    if (!dlg) return FALSE;
    // run_modal yields the EndDialog value, and that value is TRUE only from OK.
    int ok = run_modal(dlg, owner, false);
    // On cancel or failure the record, including its custom colours, is left untouched.
    if (ok != TRUE) return FALSE;
    record->rgbResult = d.current;
    if (record->lpCustColors) std::copy(d.custom, d.custom + 16, record->lpCustColors);
    return TRUE;
}
