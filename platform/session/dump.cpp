// The JSON dump of the window tree. The format is documented in docs/automation.md; fields are
// only ever added, never renamed.
#include <algorithm>
#include <sstream>

#include "controls/listbox.h"
#include "controls/procs.h"
#include "core/codepage.h"
#include "session/automation.h"
#include "session/control_kind.h"
#include "user/clipboard.h"
#include "user/menu.h"
#include "user/module.h"
#include "user/window.h"
#include "win16/controls.h"
#include "win16/user.h"

namespace orv::session {

namespace {

void json_string(std::ostream& out, const std::string& ansi) {
    std::string utf8 = core::ansi_to_utf8(ansi);
    out << '"';
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\n': out << "\\n"; break;
            case '\r': out << "\\r"; break;
            case '\t': out << "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out << "\\u00" << hex[c >> 4] << hex[c & 15];
                } else {
                    out << static_cast<char>(c);
                }
        }
    }
    out << '"';
}

std::string item_text(HWND h, UINT len_msg, UINT text_msg, int i) {
    LRESULT len = SendMessage(h, len_msg, static_cast<WPARAM>(i), 0);
    if (len < 0) return {};
    std::string s(static_cast<std::size_t>(len) + 1, '\0');
    LRESULT got = SendMessage(h, text_msg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(got < 0 ? 0 : static_cast<std::size_t>(std::min<LRESULT>(got, len)));
    return s;
}

const char* json_bool(bool b) {
    return b ? "true" : "false";
}

// A list box whose procedure is the system's own is read straight from its items: the dump runs
// as the session while every program waits, and a list of thousands of items would otherwise
// cost three messages per item. A subclassed list answers through its messages.
bool read_list_directly(const user::Window& w, std::ostream& out) {
    auto* st =
        w.proc == controls::listbox_proc ? controls::state_of<controls::ListBoxState>(w.hwnd) : nullptr;
    if (!st) return false;
    out << ",\"items\":[";
    std::vector<int> selected;
    std::string text;
    int count = static_cast<int>(st->items.size());
    for (int i = 0; i < count; ++i) {
        if (i) out << ',';
        // The texts LB_GETTEXT gives (an owner-drawn list without strings gives its item data).
        LRESULT len = controls::list_text_length(w.hwnd, *st, i);
        text.assign(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, '\0');
        LRESULT got = controls::list_get_text(w.hwnd, *st, i, text.data());
        text.resize(got < 0 ? 0 : static_cast<std::size_t>(std::min(got, len)));
        json_string(out, text);
        if (controls::is_selected(w.hwnd, *st, i)) selected.push_back(i);
    }
    out << "],\"selected\":[";
    for (std::size_t i = 0; i < selected.size(); ++i)
        out << (i ? "," : "") << selected[i];
    out << ']';
    return true;
}

void list_fields(std::ostream& out, const user::Window& w) {
    HWND h = w.hwnd;
    if (!read_list_directly(w, out)) {
        LRESULT count = SendMessage(h, LB_GETCOUNT, 0, 0);
        if (count < 0) return;
        out << ",\"items\":[";
        std::vector<int> selected;
        for (int i = 0; i < count; ++i) {
            if (i) out << ',';
            json_string(out, item_text(h, LB_GETTEXTLEN, LB_GETTEXT, i));
            if (SendMessage(h, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) selected.push_back(i);
        }
        out << "],\"selected\":[";
        for (std::size_t i = 0; i < selected.size(); ++i)
            out << (i ? "," : "") << selected[i];
        out << ']';
    }
    out << ",\"caret\":" << SendMessage(h, LB_GETCARETINDEX, 0, 0)
        << ",\"top\":" << SendMessage(h, LB_GETTOPINDEX, 0, 0);
}

// A menu's items as a person sees them: text (with its & marks and any tab-separated shortcut),
// check mark and grey; a popup lists its own items, a separator says so.
void menu_json(std::ostream& out, HMENU menu, int depth) {
    const user::Menu* m = user::menu_object(menu);
    out << '[';
    for (std::size_t i = 0; m && i < m->items.size(); ++i) {
        const user::MenuItem& it = m->items[i];
        if (i) out << ',';
        out << "{\"id\":" << (it.is_popup() || it.is_separator() ? 0 : it.id) << ",\"text\":";
        json_string(out, it.is_separator() ? std::string() : it.text);
        out << ",\"checked\":" << json_bool(it.flags & MF_CHECKED)
            << ",\"grayed\":" << json_bool(it.flags & MF_GRAYED);
        if (it.is_separator()) out << ",\"separator\":true";
        // Nesting is bounded: a popup that (wrongly) contains itself must not loop for ever.
        if (it.is_popup() && depth < 8) {
            out << ",\"items\":";
            menu_json(out, it.popup, depth + 1);
        }
        out << '}';
    }
    out << ']';
}

void combo_fields(std::ostream& out, HWND h) {
    LRESULT count = SendMessage(h, CB_GETCOUNT, 0, 0);
    if (count < 0) return;
    out << ",\"items\":[";
    for (int i = 0; i < count; ++i) {
        if (i) out << ',';
        json_string(out, item_text(h, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    }
    out << "],\"current\":" << SendMessage(h, CB_GETCURSEL, 0, 0);
}

void window_json(std::ostream& out, HWND h) {
    user::Window* w = user::window(h);
    RECT r;
    GetWindowRect(h, &r);
    out << "{\"hwnd\":" << h << ",\"class\":";
    json_string(out, w->cls->name);
    out << ",\"text\":";
    json_string(out, w->text);
    out << ",\"id\":" << ((w->style & WS_CHILD) ? w->id : 0);
    out << ",\"rect\":[" << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
    out << ",\"visible\":" << json_bool(IsWindowVisible(h));
    out << ",\"enabled\":" << json_bool(IsWindowEnabled(h));
    out << ",\"minimized\":" << json_bool(w->minimized);
    out << ",\"owner\":" << w->owner;
    if (!(w->style & WS_CHILD) && w->menu && user::menu_object(w->menu)) {
        out << ",\"menu\":";
        menu_json(out, w->menu, 0);
    }
    if (is_control_of(h, "listbox"))
        list_fields(out, *w);
    else if (is_control_of(h, "combobox"))
        combo_fields(out, h);
    else if (is_button_like(h))
        out << ",\"check\":" << SendMessage(h, BM_GETCHECK, 0, 0);
    out << ",\"children\":[";
    std::vector<HWND> kids = w->children;
    bool first = true;
    for (HWND k : kids) {
        if (!user::window(k)) continue;
        if (!first) out << ',';
        first = false;
        window_json(out, k);
    }
    out << "]}";
}

} // namespace

std::string Automation::dump_json() {
    std::ostringstream out;
    out << "{\"screen\":{\"width\":" << GetSystemMetrics(SM_CXSCREEN)
        << ",\"height\":" << GetSystemMetrics(SM_CYSCREEN) << "},\"focus\":" << GetFocus()
        << ",\"active\":" << GetActiveWindow() << ",\"windows\":[";
    std::vector<HWND> tops = user::top_level_list();
    bool first = true;
    for (HWND h : tops) {
        if (!user::window(h)) continue;
        if (!first) out << ',';
        first = false;
        window_json(out, h);
    }
    out << "],\"beeps\":[";
    std::vector<UINT> beeps = user::take_beeps();
    for (std::size_t i = 0; i < beeps.size(); ++i)
        out << (i ? "," : "") << beeps[i];
    out << "],\"clipboard\":{\"formats\":[";
    std::vector<UINT> formats = user::clipboard_formats();
    for (std::size_t i = 0; i < formats.size(); ++i)
        out << (i ? "," : "") << formats[i];
    out << "],\"text\":";
    // Text as any program would read it (made from CF_OEMTEXT when needed); null without text.
    if (std::optional<std::string> text = user::clipboard_text())
        json_string(out, *text);
    else
        out << "null";
    out << "}}";
    return out.str();
}

} // namespace orv::session
