// The JSON dump of the window tree. The format is documented in docs/automation.md; fields are
// only ever added, never renamed.
#include <sstream>
#include <strings.h>

#include "core/codepage.h"
#include "session/automation.h"
#include "user/clipboard.h"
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

bool same_class(const user::Window& w, const char* system_class) {
    if (strcasecmp(w.cls->name.c_str(), system_class) == 0) return true;
    WNDCLASS sys;
    return GetClassInfo(0, system_class, &sys) && w.cls->proc == sys.lpfnWndProc;
}

std::string item_text(HWND h, UINT len_msg, UINT text_msg, int i) {
    LRESULT len = SendMessage(h, len_msg, static_cast<WPARAM>(i), 0);
    if (len < 0) return {};
    std::string s(static_cast<std::size_t>(len) + 1, '\0');
    LRESULT got = SendMessage(h, text_msg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(got < 0 ? 0 : static_cast<std::size_t>(std::min<LRESULT>(got, len)));
    return s;
}

void list_fields(std::ostream& out, HWND h) {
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
    for (std::size_t i = 0; i < selected.size(); ++i) out << (i ? "," : "") << selected[i];
    out << "],\"caret\":" << SendMessage(h, LB_GETCARETINDEX, 0, 0) << ",\"top\":" << SendMessage(h, LB_GETTOPINDEX, 0, 0);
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
    out << ",\"visible\":" << (IsWindowVisible(h) ? "true" : "false");
    out << ",\"enabled\":" << (IsWindowEnabled(h) ? "true" : "false");
    out << ",\"minimized\":" << (w->minimized ? "true" : "false");
    out << ",\"owner\":" << w->owner;
    if (same_class(*w, "listbox")) list_fields(out, h);
    else if (same_class(*w, "combobox")) combo_fields(out, h);
    else if (same_class(*w, "button")) out << ",\"check\":" << SendMessage(h, BM_GETCHECK, 0, 0);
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

}  // namespace

std::string Automation::dump_json() {
    std::ostringstream out;
    out << "{\"screen\":{\"width\":" << GetSystemMetrics(SM_CXSCREEN) << ",\"height\":" << GetSystemMetrics(SM_CYSCREEN)
        << "},\"focus\":" << GetFocus() << ",\"active\":" << GetActiveWindow() << ",\"windows\":[";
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
    for (std::size_t i = 0; i < beeps.size(); ++i) out << (i ? "," : "") << beeps[i];
    out << "],\"clipboard\":{\"formats\":[";
    std::vector<UINT> formats = user::clipboard_formats();
    for (std::size_t i = 0; i < formats.size(); ++i) out << (i ? "," : "") << formats[i];
    out << "],\"text\":";
    // Text as any program would read it (made from CF_OEMTEXT when needed); null without text.
    if (std::optional<std::string> text = user::clipboard_text())
        json_string(out, *text);
    else
        out << "null";
    out << "}}";
    return out.str();
}

}  // namespace orv::session
