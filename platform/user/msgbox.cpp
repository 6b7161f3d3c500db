// MessageBox: a modal dialog with the text, an icon and one of the target's button sets. The
// text and the icon are static controls of the box (id 0xFFFF, as on the target), so that a
// program or a script reading the box's children finds what the user reads.
#include "user/msgbox.h"

#include <algorithm>
#include <deque>

#include "gdi/font_object.h"
#include "user/dialog.h"
#include "user/system_pictures.h"
#include "user/window.h"

namespace orv::user {

namespace {

constexpr DWORD kBsPushButton = 0x00;
constexpr DWORD kBsDefPushButton = 0x01;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr WORD kStaticId = 0xFFFF;

struct ButtonSpec {
    int id;
    const char* label;
};

std::vector<ButtonSpec> buttons_for(UINT style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default: return {{IDOK, "OK"}};
    }
}

WORD icon_for(UINT style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND: return IDI_HAND;
        case MB_ICONQUESTION: return IDI_QUESTION;
        case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
        case MB_ICONASTERISK: return IDI_ASTERISK;
        default: return 0;
    }
}

struct Box {
    std::string text;
    UINT style = 0;
    std::vector<ButtonSpec> buttons;
    HICON icon = 0;
    const char* button_class = "button";
};

std::vector<MessageBoxRecord>& log() {
    static std::vector<MessageBoxRecord> l;
    return l;
}

bool has_button(const Box& b, int id) {
    return std::any_of(b.buttons.begin(), b.buttons.end(), [&](const ButtonSpec& s) { return s.id == id; });
}

// The icon and the text, each a static control drawn on the box's surface exactly where the box
// would draw them itself; the text static wraps the text in the rectangle measured for it.
bool make_statics(HWND hwnd, const Box& box, const RECT& text) {
    auto instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
    if (box.icon) {
        HWND icon = CreateWindow("Static", "", WS_CHILD | WS_VISIBLE | SS_ICON, kMargin, kMargin, kIconSize,
                                 kIconSize, hwnd, static_cast<HMENU>(kStaticId), instance, nullptr);
        if (!icon) return false;
        SendMessage(icon, STM_SETICON, box.icon, 0);
    }
    HWND label =
        CreateWindow("Static", box.text.c_str(), WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX,
                     text.left, text.top, text.right - text.left, text.bottom - text.top, hwnd,
                     static_cast<HMENU>(kStaticId), instance, nullptr);
    return label != 0;
}

// Measures the text and places the icon, the text and the buttons; sizes and centres the box.
bool lay_out(HWND hwnd, Box& box) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, gdi::system_font());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    RECT tr{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
    DrawText(dc, box.text.c_str(), -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    int bw = tm.tmAveCharWidth * 10, bh = tm.tmHeight + 10;
    for (const auto& b : box.buttons) {
        SIZE s{};
        GetTextExtentPoint(dc, b.label, static_cast<int>(std::string(b.label).size()), &s);
        bw = std::max(bw, static_cast<int>(s.cx + 2 * tm.tmAveCharWidth));
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);

    int icon_w = box.icon ? kIconSize + kMargin : 0;
    int text_h = std::max(static_cast<int>(tr.bottom - tr.top), box.icon ? kIconSize : 0);
    int n = static_cast<int>(box.buttons.size());
    int buttons_w = n * bw + (n - 1) * kMargin;
    int cw = std::max(icon_w + (tr.right - tr.left), buttons_w) + 2 * kMargin;
    int ch = kMargin + text_h + kMargin + bh + kMargin;
    int text_top = kMargin + (text_h - (tr.bottom - tr.top)) / 2;

    RECT wr{0, 0, cw, ch};
    AdjustWindowRectEx(&wr, static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)));
    int ww = wr.right - wr.left, wh = wr.bottom - wr.top;
    SetWindowPos(hwnd, 0, (GetSystemMetrics(SM_CXSCREEN) - ww) / 2, (GetSystemMetrics(SM_CYSCREEN) - wh) / 2,
                 ww, wh, SWP_NOZORDER | SWP_NOACTIVATE);

    if (!make_statics(hwnd, box,
                      RECT{kMargin + icon_w, text_top, kMargin + icon_w + (tr.right - tr.left),
                           text_top + (tr.bottom - tr.top)}))
        return false;

    int def = static_cast<int>((box.style & MB_DEFMASK) >> 8);
    if (def >= n) def = 0;
    int x = (cw - buttons_w) / 2, y = ch - kMargin - bh;
    for (int i = 0; i < n; ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (i == def ? kBsDefPushButton : kBsPushButton);
        HWND b = CreateWindow(box.button_class, box.buttons[static_cast<std::size_t>(i)].label, style, x, y,
                              bw, bh, hwnd, static_cast<HMENU>(box.buttons[static_cast<std::size_t>(i)].id),
                              static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE)), nullptr);
        if (!b) return false;
        x += bw + kMargin;
    }
    if (DialogInfo* info = dialog_info(hwnd)) {
        info->default_id = static_cast<WORD>(box.buttons[static_cast<std::size_t>(def)].id);
        info->saved_focus = GetDlgItem(hwnd, box.buttons[static_cast<std::size_t>(def)].id);
    }
    return true;
}

// The open boxes and their descriptions (a pointer does not fit in a window long).
std::vector<std::pair<HWND, Box*>>& open_boxes() {
    static std::vector<std::pair<HWND, Box*>> boxes;
    return boxes;
}

BOOL box_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& boxes = open_boxes();
    Box* box = nullptr;
    for (auto& [h, b] : boxes)
        if (h == hwnd) box = b;
    switch (msg) {
        case WM_INITDIALOG:
            box = reinterpret_cast<Box*>(lParam);
            boxes.emplace_back(hwnd, box);
            if (!lay_out(hwnd, *box)) {
                EndDialog(hwnd, 0);
                return FALSE;
            }
            return FALSE; // the focus is on the default button already
        case WM_COMMAND: {
            if (!box) return FALSE;
            int id = static_cast<int>(wParam);
            if (has_button(*box, id))
                EndDialog(hwnd, id);
            else if (id == IDCANCEL && box->buttons.size() == 1)
                EndDialog(hwnd, IDOK); // Escape and the close box answer OK when OK is alone
            return TRUE;
        }
        case WM_DESTROY:
            boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [&](auto& p) { return p.first == hwnd; }),
                        boxes.end());
            return FALSE;
        default: return FALSE;
    }
}

} // namespace

namespace {
std::deque<int>& prepared_answers() {
    static std::deque<int> answers;
    return answers;
}
} // namespace

const std::vector<MessageBoxRecord>& message_box_log() {
    return log();
}
void answer_next_message_box(int answer) {
    prepared_answers().push_back(answer);
}
void reset_message_boxes() {
    log().clear();
    open_boxes().clear();
    prepared_answers().clear();
}

int show_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT style, const char* dialog_class,
                     bool toolkit) {
    Box box;
    box.text = text ? text : "";
    box.style = style;
    box.buttons = buttons_for(style);
    if (WORD icon = icon_for(style)) box.icon = system_icon(icon);

    core::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    if (style & MB_SYSTEMMODAL) t.exstyle |= WS_EX_TOPMOST;
    t.caption = caption ? caption : "Error";
    if (dialog_class && find_class(dialog_class, 0)) t.class_name.text = dialog_class;

    MessageBoxRecord rec{owner, box.text, t.caption, style, 0, toolkit};
    if (!prepared_answers().empty()) {
        // A test has answered this box in advance: it is logged but never shown.
        rec.answer = prepared_answers().front();
        prepared_answers().pop_front();
        log().push_back(rec);
        return rec.answer;
    }
    log().push_back(rec);
    std::size_t index = log().size() - 1;

    HWND top = owner && IsWindow(owner) ? top_level_of(owner) : 0;
    HINSTANCE instance = top ? static_cast<HINSTANCE>(GetWindowWord(top, GWW_HINSTANCE)) : 0;
    HWND dlg = create_dialog(instance, t, top, box_proc, reinterpret_cast<LPARAM>(&box), true);
    if (!dlg) return 0;
    // A task-modal box without an owner disables every window of its task.
    bool task = (style & MB_TASKMODAL) != 0;
    int answer = run_modal(dlg, top, task);
    log()[index].answer = answer;
    return answer;
}

} // namespace orv::user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return orv::user::show_message_box(owner, text, caption, style, nullptr, false);
}
