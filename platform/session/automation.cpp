// The automation engine's actions.
#include "session/automation.h"

#include <algorithm>
#include <fstream>
#include <strings.h>
#include <utility>

#include "core/clock.h"
#include "core/codepage.h"
#include "core/debug.h"
#include "session/control_kind.h"
#include "session/script_parse.h"
#include "shell/drop.h"
#include "user/clipboard.h"
#include "user/input.h"
#include "user/module.h"
#include "user/task.h"
#include "user/window.h"
#include "win16/controls.h"
#include "win16/session.h"
#include "win16/user.h"

namespace orv::session {

namespace {

POINT centre(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Strips the mnemonic markers from a caption so that it can be compared with the plain text a
// script gives. A doubled "&&" becomes one '&', and a lone '&', including one at the end, is
// dropped. For example, "Save && &Quit" gives "Save & Quit".
std::string without_ampersands(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Turns one key name of a chord into a virtual-key code, or 0 when it names no key. Names in the
// table are matched without regard to case, then F1 to F12, then a single character. The shift
// that key_for_char reports is dropped here, so a chord has to name Shift itself.
int vk_by_name(const std::string& name) {
    static const struct {
        const char* name;
        int vk;
    } table[] = {
        {"enter", VK_RETURN},  {"return", VK_RETURN},   {"tab", VK_TAB},        {"esc", VK_ESCAPE},
        {"escape", VK_ESCAPE}, {"space", VK_SPACE},     {"backspace", VK_BACK}, {"delete", VK_DELETE},
        {"del", VK_DELETE},    {"insert", VK_INSERT},   {"ins", VK_INSERT},     {"home", VK_HOME},
        {"end", VK_END},       {"pageup", VK_PRIOR},    {"pgup", VK_PRIOR},     {"pagedown", VK_NEXT},
        {"pgdn", VK_NEXT},     {"up", VK_UP},           {"down", VK_DOWN},      {"left", VK_LEFT},
        {"right", VK_RIGHT},   {"alt", VK_MENU},        {"ctrl", VK_CONTROL},   {"control", VK_CONTROL},
        {"shift", VK_SHIFT},   {"capslock", VK_CAPITAL}};
    for (auto& e : table)
        if (strcasecmp(e.name, name.c_str()) == 0) return e.vk;
    // Only "F" followed by one or two characters can get here. For example, "F10" gives atoi 10
    // and VK_F1 + 9. "F13" and "Fx" fall through, and being longer than one character they end as
    // 0.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() >= 2 && name.size() <= 3) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return VK_F1 + n - 1;
    }
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        // Letter keys have the code of the upper-case letter, so "a" and "A" both give 'A'.
        if (std::isalpha(c)) return std::toupper(c);
        int vk = 0;
        bool shift = false;
        if (user::key_for_char(c, &vk, &shift)) return vk;
    }
    return 0;
}

// A user's pick in a combo box, as the arrow keys make it in the closed box: the selection moves
// and the owner hears CBN_SELCHANGE. The notification is posted, so that an owner answering
// with a message box or dialog does not hold the script.
std::string pick_combo_item(HWND combo, const std::string& text) {
    // A start index of -1 searches the whole list. A negative result means no item matches.
    LRESULT i = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(text.c_str()));
    if (i < 0) return "no item \"" + text + "\" in the combo box";
    // The list is closed first so that the selection changes as it does in the closed box.
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    // The Win16 layout of WM_COMMAND is used: the control id in wParam, the combo handle in the
    // low word of lParam and the notification code in the high word. An empty string returned
    // means success, as in every action here.
    if (HWND owner = GetParent(combo))
        PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(combo)),
                    MAKELPARAM(combo, CBN_SELCHANGE));
    return {};
}

} // namespace

// Parses "Caption"/id/id... or class=NAME/id... into a Target. For example, class=Button/100/2
// gives by_class, name "Button" and ids {100, 2}. On failure it returns false with the message in
// *error, and *out may hold the part parsed so far.
bool parse_target(std::string_view text, Target* out, std::string* error) {
    *out = Target{};
    std::size_t i = 0;
    auto fail = [&](const std::string& m) {
        *error = m;
        return false;
    };
    if (i < text.size() && text[i] == '"') {
        std::string s;
        std::size_t used = 0;
        if (!parse_quoted(text.substr(i), &s, &used)) return fail("unterminated string in target");
        out->name = s;
        i += used;
    } else if (text.substr(0, 6) == "class=") {
        out->by_class = true;
        i = 6;
        std::size_t start = i;
        // A class name ends at '/' or a space. Any space left over is then rejected as unexpected
        // text.
        while (i < text.size() && text[i] != '/' && text[i] != ' ')
            ++i;
        out->name = std::string(text.substr(start, i - start));
        if (out->name.empty()) return fail("empty class name in target");
    } else {
        return fail("a target is \"Caption\" or class=NAME");
    }
    while (i < text.size() && text[i] == '/') {
        ++i;
        std::size_t start = i;
        while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-'))
            ++i;
        if (start == i) return fail("expected a control id after /");
        out->ids.push_back(std::atoi(std::string(text.substr(start, i - start)).c_str()));
    }
    if (i != text.size()) return fail("unexpected text after the target: " + std::string(text.substr(i)));
    return true;
}

// Exactly one live top-level window must match. A caption must match exactly, while a class name
// is compared without regard to case. Each id then goes down one level, and among the direct
// children only, with exactly one match required at each step. On any failure it returns 0 and
// sets *error.
HWND Automation::find(const Target& t, std::string* error) const {
    std::vector<HWND> found;
    for (HWND h : user::top_level_list()) {
        user::Window* w = user::window(h);
        if (!w || w->destroying) continue;
        if (t.by_class ? strcasecmp(w->cls->name.c_str(), t.name.c_str()) == 0 : w->text == t.name)
            found.push_back(h);
    }
    std::string what = t.by_class ? "class=" + t.name : "\"" + t.name + "\"";
    if (found.empty()) {
        *error = "no window " + what;
        return 0;
    }
    if (found.size() > 1) {
        *error = "several windows " + what;
        return 0;
    }
    HWND h = found[0];
    for (int id : t.ids) {
        HWND next = 0;
        int count = 0;
        for (HWND k : user::window(h)->children)
            if (GetDlgCtrlID(k) == id) next = k, ++count;
        if (count != 1) {
            *error = count ? "several controls with id " + std::to_string(id)
                           : "no control with id " + std::to_string(id);
            return 0;
        }
        h = next;
    }
    return h;
}

// Every action calls this after it injects input. Messages are then handled and the screen is
// drawn, through the compositor or straight to the desktop when there is none, before the script
// goes on.
void Automation::idle() {
    user::idle();
    if (compositor_)
        compositor_->frame();
    else
        user::paint_desktop();
}

std::string Automation::run(const std::string& command_line) {
    // WinExec reports failure with a value below 32.
    UINT r = WinExec(command_line.c_str(), SW_SHOWNORMAL);
    if (r < 32) return "cannot start \"" + command_line + "\" (error " + std::to_string(r) + ")";
    idle();
    return {};
}

// Worked through: with now at 1000 and ms at 500, end is 1500. A timer due at 1200 moves the clock
// 200, and the next idle fires it. A following due time of 1700 lies past end, so the clock moves
// the remaining 300 and the loop stops.
std::string Automation::advance(std::uint64_t ms) {
    if (!core::clock_is_virtual()) return "advance needs the virtual clock (--clock)";
    // Step through the timers that fall due on the way, so that each fires in order.
    std::uint64_t end = core::now_ms() + ms;
    for (;;) {
        idle();
        std::uint64_t next = user::next_timer_due();
        std::uint64_t now = core::now_ms();
        // When the next due time is not ahead of now, the loop jumps straight to end, so it can
        // never spin without the clock moving.
        if (next > end || next <= now) {
            if (now < end) core::advance_virtual_clock(end - now);
            break;
        }
        core::advance_virtual_clock(next - now);
    }
    idle();
    return {};
}

// The window handle is not used; the point is in screen coordinates. For a double click both
// down/up pairs are sent before idle runs.
std::string Automation::mouse_click(HWND, POINT p, bool right, bool twice) {
    user::mouse_move(p.x, p.y);
    auto button = right ? user::MouseButton::Right : user::MouseButton::Left;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        user::mouse_button(button, true);
        user::mouse_button(button, false);
    }
    idle();
    return {};
}

// click, dblclick and rclick all aim at the centre of the found window.
std::string Automation::click(const Target& t) {
    std::string err;
    HWND h = find(t, &err);
    return h ? mouse_click(h, centre(h), false, false) : err;
}

std::string Automation::dblclick(const Target& t) {
    std::string err;
    HWND h = find(t, &err);
    return h ? mouse_click(h, centre(h), false, true) : err;
}

std::string Automation::rclick(const Target& t) {
    std::string err;
    HWND h = find(t, &err);
    return h ? mouse_click(h, centre(h), true, false) : err;
}

namespace {

// The point at the middle of list item `index`, scrolled into view first; an item wider than the
// list (a horizontal extent) is taken in the part that shows.
POINT list_item_point(HWND list, LRESULT index) {
    RECT client;
    GetClientRect(list, &client);
    RECT r{};
    // If the item's rectangle cannot be read, or the item lies wholly above or below the client
    // area, the list is scrolled to put it at the top and the rectangle is read again.
    if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) < 0 ||
        r.bottom <= 0 || r.top >= client.bottom) {
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    }
    // For example, an item spanning -40 to 300 in a client area from 0 to 200 is clamped to
    // 0..200, which gives x = 100.
    const int left = std::max(r.left, client.left), right = std::min(r.right, client.right);
    POINT p{(left + right) / 2, (r.top + r.bottom) / 2};
    // The mouse functions take screen coordinates.
    ClientToScreen(list, &p);
    return p;
}

LRESULT find_list_item(HWND list, const std::string& text) {
    return SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(text.c_str()));
}

} // namespace

// A combo box gets its pick through pick_combo_item, and dbl, ctrl and shift are ignored there.
// For a list box, Ctrl and Shift are held around the click for extended selection and let go in
// reverse order.
std::string Automation::item(const Target& t, const std::string& text, bool dbl, bool ctrl, bool shift) {
    std::string err;
    HWND h = find(t, &err);
    if (!h) return err;
    HWND list = h;
    if (is_control_of(h, "combobox")) {
        std::string e = pick_combo_item(h, text);
        idle();
        return e;
    }
    if (!is_control_of(list, "listbox")) return "the target is not a list box or combo box";
    LRESULT i = find_list_item(list, text);
    if (i < 0) return "no item \"" + text + "\" in the list";
    POINT p = list_item_point(list, i);
    if (ctrl) user::key_event(VK_CONTROL, true);
    if (shift) user::key_event(VK_SHIFT, true);
    mouse_click(list, p, false, dbl);
    if (shift) user::key_event(VK_SHIFT, false);
    if (ctrl) user::key_event(VK_CONTROL, false);
    idle();
    return {};
}

// Gives the screen point that press and move aim at: the centre of the window when item_text is
// empty, otherwise the middle of that list item.
std::string Automation::point_of(const Target& t, const std::string& item_text, POINT* out) {
    std::string err;
    HWND h = find(t, &err);
    if (!h) return err;
    if (item_text.empty()) {
        *out = centre(h);
        return {};
    }
    if (!is_control_of(h, "listbox")) return "the target is not a list box";
    LRESULT i = find_list_item(h, item_text);
    if (i < 0) return "no item \"" + item_text + "\" in the list";
    *out = list_item_point(h, i);
    return {};
}

// Ctrl comes down before Shift. A key already in held_keys_ is not pressed again, and the keys
// stay down until release().
void Automation::hold_keys(bool ctrl, bool shift) {
    for (auto [wanted, vk] : {std::pair{ctrl, VK_CONTROL}, std::pair{shift, VK_SHIFT}}) {
        if (!wanted || std::find(held_keys_.begin(), held_keys_.end(), vk) != held_keys_.end()) continue;
        user::key_event(vk, true);
        held_keys_.push_back(vk);
    }
}

// Only one button can be held at a time, and held_button_ records it as 1 for left or 2 for right.
// The cursor moves first and the modifiers go down before the button, so the press lands at the
// target with the keys already held.
std::string Automation::press(const Target& t, const std::string& item_text, bool right, bool ctrl,
                              bool shift) {
    if (held_button_) return "press: a button is already held (release it first)";
    POINT p;
    if (std::string e = point_of(t, item_text, &p); !e.empty()) return e;
    user::mouse_move(p.x, p.y);
    hold_keys(ctrl, shift);
    user::mouse_button(right ? user::MouseButton::Right : user::MouseButton::Left, true);
    held_button_ = right ? 2 : 1;
    idle();
    return {};
}

std::string Automation::move(const Target& t, const std::string& item_text, bool ctrl, bool shift) {
    POINT p;
    if (std::string e = point_of(t, item_text, &p); !e.empty()) return e;
    hold_keys(ctrl, shift);
    user::mouse_move(p.x, p.y);
    idle();
    return {};
}

// Moves relative to where the cursor is now.
std::string Automation::move_by(int dx, int dy, bool ctrl, bool shift) {
    POINT p;
    GetCursorPos(&p);
    hold_keys(ctrl, shift);
    user::mouse_move(p.x + dx, p.y + dy);
    idle();
    return {};
}

std::string Automation::release() {
    if (!held_button_) return "release: no button is held";
    // The button goes up and idle runs while the modifiers are still down, so the program handles
    // the release with them held. Only after that are the keys let go, in reverse order.
    user::mouse_button(held_button_ == 2 ? user::MouseButton::Right : user::MouseButton::Left, false);
    held_button_ = 0;
    idle();
    for (auto it = held_keys_.rbegin(); it != held_keys_.rend(); ++it)
        user::key_event(*it, false);
    held_keys_.clear();
    idle();
    return {};
}

// Presses a chord such as "Ctrl+Shift+F5": every key goes down in order and comes up in reverse.
// Every name is checked before any key is sent, so an unknown name sends nothing.
std::string Automation::key(const std::string& keys) {
    std::vector<int> held;
    std::size_t start = 0;
    std::vector<std::string> parts;
    // "Ctrl++" names the plus key: a '+' right after a separator is a part of its own.
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        if (i == keys.size() || (keys[i] == '+' && i > start)) {
            parts.push_back(keys.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.empty() || parts.back().empty()) return "no key in \"" + keys + "\"";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        int vk = vk_by_name(parts[i]);
        if (!vk) return "unknown key \"" + parts[i] + "\"";
        held.push_back(vk);
    }
    for (int vk : held)
        user::key_event(vk, true);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        user::key_event(*it, false);
    idle();
    return {};
}

std::string Automation::type(const std::string& text) {
    // The script is UTF-8; a keyboard gives the programs ANSI characters (code page 1252), and
    // characters outside it arrive as '?', as clip-text puts them.
    for (unsigned char c : core::utf8_to_ansi(text).text) {
        int vk = 0;
        bool shift = false;
        if (user::key_for_char(c, &vk, &shift)) {
            if (shift) user::key_event(VK_SHIFT, true);
            user::key_event(vk, true);
            user::key_event(vk, false);
            if (shift) user::key_event(VK_SHIFT, false);
        } else {
            // A character no key makes (accented letters): it arrives as WM_CHAR alone.
            HWND f = GetFocus() ? GetFocus() : GetActiveWindow();
            if (!f) return "no window has the focus";
            // The lParam of 1 is a repeat count of one.
            PostMessage(f, WM_CHAR, c, 1);
        }
        idle();
    }
    return {};
}

std::string Automation::command(const Target& t, int id) {
    std::string err;
    HWND h = find(t, &err);
    if (!h) return err;
    // Posted, so that a command opening a modal dialog does not hold the script.
    PostMessage(h, WM_COMMAND, static_cast<WPARAM>(id), 0);
    idle();
    return {};
}

std::string Automation::answer(const std::string& button) {
    // The topmost enabled, visible popup: the message box or dialog that waits for an answer.
    HWND box = 0;
    for (HWND h : user::top_level_list()) {
        user::Window* w = user::window(h);
        if (w && IsWindowVisible(h) && IsWindowEnabled(h) && (w->style & WS_POPUP)) {
            box = h;
            break;
        }
    }
    if (!box) return "no message box or dialog is open";
    // The button caption is compared without its mnemonic '&' and without regard to case, so "&OK"
    // matches "ok". Captions longer than the buffer are cut short before the comparison.
    for (HWND k : user::window(box)->children) {
        char text[128];
        GetWindowText(k, text, sizeof text);
        if (is_button_like(k) && strcasecmp(without_ampersands(text).c_str(), button.c_str()) == 0) {
            // The high word of lParam is 0, which is BN_CLICKED, so the box sees the same command
            // that a click on the button would send.
            PostMessage(box, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(k)), MAKELPARAM(k, 0));
            idle();
            return {};
        }
    }
    return "no button \"" + button + "\" in the dialog";
}

std::string Automation::drop(const Target& t, const std::vector<std::string>& paths) {
    std::string err;
    HWND h = find(t, &err);
    if (!h) return err;
    // As the file manager did: the drop goes to the window under the point or the nearest of its
    // parents that accepts files; the point is the centre of the named window.
    HWND receiver = h;
    while (receiver && !(GetWindowLong(receiver, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        receiver = (GetWindowLong(receiver, GWL_STYLE) & WS_CHILD) ? GetParent(receiver) : 0;
    if (!receiver) return "the window does not accept dropped files";
    POINT p = centre(h);
    // The drop point is given in the receiver's client coordinates.
    ScreenToClient(receiver, &p);
    if (!shell::post_drop(receiver, paths, p)) return "cannot drop the files (out of memory)";
    idle();
    return {};
}

std::string Automation::clip_text(const std::string& utf8_text) {
    core::Converted ansi = core::utf8_to_ansi(utf8_text);
    // The text goes on the clipboard in ANSI, converted as type() converts it.
    if (!user::put_clipboard_text(ansi.text))
        return "cannot put text on the clipboard (it is open elsewhere)";
    idle();
    return {};
}

std::string Automation::screenshot(const std::filesystem::path& file) {
    if (!compositor_) return "no display to take a screenshot of";
    // idle runs first so that the image shows the latest frame.
    idle();
    if (!compositor_->screenshot(file, true)) return "cannot write " + file.string();
    return {};
}

std::string Automation::dump(const std::filesystem::path& file) {
    // idle runs first so that the dump shows the state after pending messages are handled.
    idle();
    std::ofstream out(file, std::ios::binary);
    if (!out) return "cannot write " + file.string();
    out << dump_json() << "\n";
    // The stream is checked again after writing, so a failed write is reported as well as a failed
    // open.
    return out ? std::string() : "cannot write " + file.string();
}

} // namespace orv::session
