// Dialogs made from templates: the window, its controls in template order, WM_SETFONT and
// WM_INITDIALOG with the focus rules.
#include <cstring>
#include <strings.h>
#include <unordered_map>

#include "core/debug.h"
#include "core/resource_table.h"
#include "gdi/font_object.h"
#include "user/dialog.h"
#include "user/window.h"

namespace orv::user {

namespace {

struct DialogState {
    std::unordered_map<HWND, DialogInfo> dialogs;
    // The record of a dialog being created: its procedure needs it from WM_NCCREATE on.
    DialogInfo pending;
    bool has_pending = false;
};

DialogState& dialog_state() {
    static DialogState s;
    return s;
}

HFONT template_font(const core::DialogTemplate& t, bool* owned) {
    *owned = false;
    if (!t.has_font) return 0;
    if ((strcasecmp(t.face.c_str(), "Helv") == 0 || strcasecmp(t.face.c_str(), "MS Sans Serif") == 0) &&
        t.point_size == 8)
        return gdi::dialog_font();
    // Points to pixels at the screen's 96 pixels per logical inch.
    int height = -(t.point_size * 96 + 36) / 72;
    HFONT f = CreateFont(height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, t.face.c_str());
    if (!f) return gdi::dialog_font();
    *owned = true;
    return f;
}

std::string class_text(const core::TextOrOrdinal& c) {
    if (c.empty()) return WC_DIALOG;
    return c.is_ordinal ? std::string("#").append(std::to_string(c.ordinal)) : c.text;
}

}  // namespace

DialogInfo* dialog_info(HWND hwnd) {
    auto& s = dialog_state();
    if (!window(hwnd)) return nullptr;
    auto it = s.dialogs.find(hwnd);
    if (it != s.dialogs.end()) return &it->second;
    // The window being created now: it adopts the pending record on its first message.
    if (s.has_pending) {
        s.has_pending = false;
        return &(s.dialogs[hwnd] = s.pending);
    }
    return nullptr;
}

void forget_dialog(HWND hwnd) {
    auto& s = dialog_state();
    auto it = s.dialogs.find(hwnd);
    if (it == s.dialogs.end()) return;
    if (it->second.owns_font) DeleteObject(it->second.font);
    s.dialogs.erase(it);
}

void reset_dialogs() {
    auto& s = dialog_state();
    s.dialogs.clear();
    s.has_pending = false;
}

RECT dialog_units_to_pixels(const RECT& u, SIZE base) {
    auto sx = [&](int v) { return v * base.cx / 4; };
    auto sy = [&](int v) { return v * base.cy / 8; };
    return RECT{sx(u.left), sy(u.top), sx(u.right), sy(u.bottom)};
}

void ensure_dialog_class() {
    if (find_class(WC_DIALOG, 0)) return;
    WNDCLASS wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = system_cursor(IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    register_system_class(wc);
}

HWND create_dialog(HINSTANCE instance, const core::DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                   bool modal) {
    ensure_dialog_class();
    DialogInfo info;
    info.proc = proc;
    info.modal = modal;
    info.font = template_font(t, &info.owns_font);
    info.base = gdi::average_char_size(info.font ? info.font : gdi::system_font());

    DWORD style = t.style;
    DWORD exstyle = t.exstyle;
    if (style & DS_MODALFRAME) exstyle |= WS_EX_DLGMODALFRAME;
    HMENU menu = 0;
    if (!t.menu.empty()) {
        std::string name = t.menu.is_ordinal ? std::string("#").append(std::to_string(t.menu.ordinal)) : t.menu.text;
        menu = LoadMenu(instance, name.c_str());
    }

    // The template gives the client area; child dialogs sit in the parent's client area, popups
    // relative to the owner's client origin unless DS_ABSALIGN puts them on the screen.
    RECT r = dialog_units_to_pixels(RECT{t.x, t.y, t.x + t.cx, t.y + t.cy}, info.base);
    AdjustWindowRectEx(&r, style, menu != 0, exstyle);
    if (!(style & WS_CHILD) && owner && !(style & DS_ABSALIGN)) {
        POINT o{0, 0};
        ClientToScreen(owner, &o);
        r.left += o.x, r.right += o.x, r.top += o.y, r.bottom += o.y;
    }

    std::string cls = class_text(t.class_name);
    auto& s = dialog_state();
    // The procedure is attached once the window exists: it never sees WM_CREATE, only what comes
    // from WM_SETFONT on.
    s.pending = info;
    s.pending.proc = nullptr;
    s.has_pending = true;
    HWND hwnd = CreateWindowEx(exstyle, cls.c_str(), t.caption.c_str(), style & ~WS_VISIBLE, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, owner, menu, instance, nullptr);
    s.has_pending = false;
    if (!hwnd) {
        core::debug_log("dlg", "dialog window of class " + cls + " could not be made");
        if (menu) DestroyMenu(menu);
        if (info.owns_font) DeleteObject(info.font);
        return 0;
    }
    // A class procedure that is not the dialog manager's never took the record: adopt it now.
    if (!dialog_info(hwnd)) s.dialogs[hwnd] = info;
    DialogInfo* di = dialog_info(hwnd);
    di->proc = proc;
    if (info.font) SendMessage(hwnd, WM_SETFONT, info.font, 0);

    for (const auto& item : t.items) {
        RECT ir = dialog_units_to_pixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, info.base);
        std::string text = item.text.is_ordinal ? std::string("#").append(std::to_string(item.text.ordinal)) : item.text.text;
        const void* data = item.creation_data.empty() ? nullptr : item.creation_data.data();
        HWND c = CreateWindowEx(item.exstyle | WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), text.c_str(),
                                item.style | WS_CHILD, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, hwnd,
                                static_cast<HMENU>(item.id), instance, const_cast<void*>(data));
        if (!c) {
            core::debug_log("dlg", "control of class " + item.class_name + " could not be made");
            DestroyWindow(hwnd);
            return 0;
        }
        if (info.font) SendMessage(c, WM_SETFONT, info.font, 0);
        di = dialog_info(hwnd);
        if (di && !di->default_id && (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            di->default_id = item.id;
    }

    HWND first = GetNextDlgTabItem(hwnd, 0, FALSE);
    LRESULT set_focus = SendMessage(hwnd, WM_INITDIALOG, first, param);
    if (!IsWindow(hwnd)) return 0;
    di = dialog_info(hwnd);
    // TRUE asks the dialog manager to put the focus on the first tab stop (whatever the procedure
    // did); FALSE keeps the focus where the procedure put it.
    if (di && set_focus) di->saved_focus = GetNextDlgTabItem(hwnd, 0, FALSE);
    if (style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        if (set_focus && di && di->saved_focus && IsWindow(di->saved_focus)) SetFocus(di->saved_focus);
        UpdateWindow(hwnd);
    }
    return IsWindow(hwnd) ? hwnd : 0;
}

}  // namespace orv::user

using namespace orv::user;

namespace {

std::optional<orv::core::DialogTemplate> template_at(const void* bytes) {
    if (!bytes) return std::nullopt;
    // Indirect templates carry no size; the reader stops at the last control and checks each field.
    auto* p = static_cast<const std::uint8_t*>(bytes);
    return orv::core::DialogTemplate::parse(std::span<const std::uint8_t>(p, 0x10000));
}

}  // namespace

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, name, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    auto t = orv::core::find_dialog_template(instance, name);
    if (!t) return 0;
    return create_dialog(instance, *t, owner, proc, param, false);
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc) {
    return CreateDialogIndirectParam(instance, tmpl, owner, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc, LPARAM param) {
    auto t = template_at(tmpl);
    if (!t) return 0;
    return create_dialog(instance, *t, owner, proc, param, false);
}

int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, name, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    auto t = orv::core::find_dialog_template(instance, name);
    if (!t) return -1;
    t->style |= WS_VISIBLE;
    HWND top = owner ? top_level_of(owner) : 0;
    HWND h = create_dialog(instance, *t, top, proc, param, true);
    if (!h) return -1;
    return run_modal(h, top, false);
}

int DialogBoxIndirect(HINSTANCE instance, HGLOBAL tmpl, HWND owner, DLGPROC proc) {
    return DialogBoxIndirectParam(instance, tmpl, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL tmpl, HWND owner, DLGPROC proc, LPARAM param) {
    void* bytes = GlobalLock(tmpl);
    auto t = template_at(bytes);
    GlobalUnlock(tmpl);
    if (!t) return -1;
    t->style |= WS_VISIBLE;
    HWND top = owner ? top_level_of(owner) : 0;
    HWND h = create_dialog(instance, *t, top, proc, param, true);
    if (!h) return -1;
    return run_modal(h, top, false);
}

#include "user/accel.h"
#include "user/menu.h"
#include "user/msgbox.h"

void orv::user::reset_dialog_module() {
    reset_dialogs();
    reset_menus();
    reset_accelerators();
    reset_message_boxes();
}
