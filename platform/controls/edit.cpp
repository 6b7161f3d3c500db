// The "Edit" class: single-line and multi-line edits. Every change of the text sends EN_UPDATE
// and then EN_CHANGE to the parent, also when the program sets the text of a single-line edit
// (a multi-line edit sends only EN_UPDATE then). The clipboard keys and WM_CUT/COPY/PASTE/CLEAR
// go through the clipboard as CF_TEXT.
#include <algorithm>
#include <cstring>

#include "controls/common.h"
#include "controls/edit.h"
#include "controls/procs.h"
#include "user/scroll_bars.h"
#include "win16/clipboard.h"
#include "win16/kernel.h"

namespace orv::controls {

namespace {

DWORD style_of(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}
bool multiline(HWND hwnd) {
    return style_of(hwnd) & ES_MULTILINE;
}
int len(const EditState& st) {
    return static_cast<int>(st.text.size());
}
// The anchor stays where a selection began and may lie after the caret: anchor 7 and caret 3
// select characters 3 to 6, so sel_min gives 3 and sel_max gives 7.
int sel_min(const EditState& st) {
    return std::min(st.anchor, st.caret);
}
int sel_max(const EditState& st) {
    return std::max(st.anchor, st.caret);
}

// What is drawn: the text, or the password character in its place.
std::string shown(HWND hwnd, const EditState& st, int start, int count) {
    // With ES_PASSWORD a row is measured and drawn as count copies of the password character, so
    // caret placing, hit testing and the selection all match what is on screen.
    if (style_of(hwnd) & ES_PASSWORD) return std::string(static_cast<std::size_t>(count), st.password);
    return st.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

int plain_width(HDC dc, const char* text, std::size_t length) {
    SIZE sz;
    GetTextExtentPoint(dc, text, static_cast<int>(length), &sz);
    return sz.cx;
}

// The width of a line's first characters. A multi-line edit expands a tab to the next stop,
// every 8 average characters from the line's start, as TabbedTextOut draws it; a single-line
// edit shows a tab as a character of its own.
int text_width(HWND hwnd, HDC dc, const std::string& s) {
    // Single-line edits, and lines without a tab, are measured in one call.
    if (!multiline(hwnd) || s.find('\t') == std::string::npos) return plain_width(dc, s.data(), s.size());
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The step is at least one pixel, so the division below is never by zero. With an average
    // width of 6 the step is 48: in "ab\tc" with "ab" 12 pixels wide, x becomes (12/48+1)*48 = 48,
    // and a tab already at 48 goes on to 96.
    const int step = std::max(1, 8 * tm.tmAveCharWidth);
    int x = 0;
    std::size_t from = 0;
    for (std::size_t tab = s.find('\t'); tab != std::string::npos; tab = s.find('\t', from)) {
        x += plain_width(dc, s.data() + from, tab - from);
        x = (x / step + 1) * step;
        from = tab + 1;
    }
    return x + plain_width(dc, s.data() + from, s.size() - from);
}

// Splits the text into lines at CR LF and, for a multi-line edit without ES_AUTOHSCROLL, wraps
// at the last blank that fits the width.
void layout(HWND hwnd, EditState& st) {
    // Every path pushes at least one row, even for empty text, so st.lines is not empty after a
    // layout; line_of, caret_point and the key and mouse handlers index it without a check.
    st.lines.clear();
    if (!multiline(hwnd)) {
        st.lines.push_back(EditLine{0, len(st)});
        return;
    }
    bool wrap = !(style_of(hwnd) & ES_AUTOHSCROLL);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC dc = GetDC(hwnd);
    SelectObject(dc, font_or_default(st.font));
    int pos = 0, n = len(st);
    while (true) {
        std::size_t eol = st.text.find("\r\n", static_cast<std::size_t>(pos));
        int end = eol == std::string::npos ? n : static_cast<int>(eol);
        int start = pos;
        // Every character is at least a pixel wide, so no line holds more characters than the
        // box has pixels: measuring is bounded by that, which keeps long unbroken texts fast.
        const int most = std::max(1, width_of(rc));
        auto too_wide = [&](int from, int count) {
            return text_width(hwnd, dc, st.text.substr(from, count)) > width_of(rc) - 2;
        };
        // Each pass emits one row, while the rest of this line is wider than the box less its
        // 2-pixel margins; at most most+1 characters are measured.
        while (wrap && start < end && too_wide(start, std::min(end - start, most + 1))) {
            // The longest prefix that fits (at least one character), by halving.
            int low = start + 1, high = std::min(end, start + most);
            while (low < high) {
                const int mid = (low + high + 1) / 2;
                if (too_wide(start, mid - start))
                    high = mid - 1;
                else
                    low = mid;
            }
            // The cut moves back to just after the last blank of the fitting prefix: "hello world"
            // with 8 characters fitting gives cut 8, blank 6, and rows "hello " and "world".
            // Without a blank the word breaks where it stops fitting.
            int cut = low;
            int blank = cut;
            while (blank > start && st.text[static_cast<std::size_t>(blank - 1)] != ' ')
                --blank;
            if (blank > start) cut = blank;
            st.lines.push_back(EditLine{start, cut - start});
            start = cut;
        }
        // The rest of the line is pushed even when empty, so an empty line, or text ending in CR
        // LF, still gets a row.
        st.lines.push_back(EditLine{start, end - start});
        if (eol == std::string::npos) break;
        pos = end + 2;
    }
    ReleaseDC(hwnd, dc);
}

// Scans from the bottom for the last row starting at or before index, so an index at a wrap point
// belongs to the lower row and the caret shows at its start. Row 0 starts at 0, so the fallback is
// reached only for a negative index.
int line_of(const EditState& st, int index) {
    for (int i = static_cast<int>(st.lines.size()) - 1; i >= 0; --i)
        if (st.lines[static_cast<std::size_t>(i)].start <= index) return i;
    return 0;
}

int line_height(const EditState& st) {
    return font_height(st.font);
}

// At least one, even in a box lower than a line, so a page scroll moves by a line or more.
int visible_lines(HWND hwnd, const EditState& st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return std::max(1, height_of(rc) / std::max(1, line_height(st)));
}

// Where the caret stands in the client area, as the paint lays out the text.
POINT caret_point(HWND hwnd, const EditState& st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int h = line_height(st);
    int line = line_of(st, st.caret);
    int first = multiline(hwnd) ? st.first_line : 0;
    int y = (line - first) * h + (multiline(hwnd) ? 0 : std::max(0, (height_of(rc) - h) / 2));
    HDC dc = GetDC(hwnd);
    SelectObject(dc, font_or_default(st.font));
    const EditLine& l = st.lines[static_cast<std::size_t>(line)];
    int x = 2 - st.x_offset + text_width(hwnd, dc, shown(hwnd, st, l.start, st.caret - l.start));
    ReleaseDC(hwnd, dc);
    return POINT{x, y};
}

// The system caret follows the edit's caret while the edit has the focus.
void place_caret(HWND hwnd, const EditState& st) {
    if (!st.focused) return;
    POINT p = caret_point(hwnd, st);
    SetCaretPos(p.x, p.y);
}

// A multi-line edit keeps the caret's row among the visible rows. When the caret leaves the view
// sideways, the offset jumps by a third of the width: with w 300 and offset 0, caret x 350 gives
// offset 150; caret x 40 with offset 150 gives max(0, 40-100) = 0.
void scroll_to_caret(HWND hwnd, EditState& st) {
    int line = line_of(st, st.caret);
    if (multiline(hwnd)) {
        if (line < st.first_line) st.first_line = line;
        int rows = visible_lines(hwnd, st);
        if (line >= st.first_line + rows) st.first_line = line - rows + 1;
    }
    HDC dc = GetDC(hwnd);
    SelectObject(dc, font_or_default(st.font));
    const EditLine& l = st.lines[static_cast<std::size_t>(line)];
    int x = text_width(hwnd, dc, shown(hwnd, st, l.start, st.caret - l.start));
    ReleaseDC(hwnd, dc);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int w = std::max(1, width_of(rc) - 4);
    if (x < st.x_offset) st.x_offset = std::max(0, x - w / 3);
    if (x > st.x_offset + w) st.x_offset = x - w + w / 3;
    place_caret(hwnd, st);
}

void changed_view(HWND hwnd, EditState& st) {
    // layout comes first because scroll_to_caret finds the caret's row in st.lines.
    layout(hwnd, st);
    scroll_to_caret(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void set_selection(HWND hwnd, EditState& st, int anchor, int caret) {
    st.anchor = std::clamp(anchor, 0, len(st));
    st.caret = std::clamp(caret, 0, len(st));
    scroll_to_caret(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void notify_change(HWND hwnd) {
    notify_parent(hwnd, EN_UPDATE);
    notify_parent(hwnd, EN_CHANGE);
}

// Only inserted text is converted; with both styles set, the lower-case pass runs last and wins.
std::string convert_case(HWND hwnd, std::string s) {
    DWORD style = style_of(hwnd);
    if (style & ES_UPPERCASE) AnsiUpperBuff(s.data(), static_cast<UINT>(s.size()));
    if (style & ES_LOWERCASE) AnsiLowerBuff(s.data(), static_cast<UINT>(s.size()));
    return s;
}

// Replaces the selection with `s` as the user or EM_REPLACESEL does; text beyond the limit is
// cut off (EN_MAXTEXT). Returns false when nothing changed.
bool replace_selection(HWND hwnd, EditState& st, std::string s) {
    s = convert_case(hwnd, std::move(s));
    // A single-line edit keeps only what precedes the first CR or LF, so pasting several lines
    // inserts the first.
    if (!multiline(hwnd)) {
        std::size_t cr = s.find_first_of("\r\n");
        if (cr != std::string::npos) s.resize(cr);
    }
    int a = sel_min(st), b = sel_max(st);
    // Room is the limit less the text that stays once the selection goes: limit 10, length 8 and a
    // 2-character selection give room 4, so "abcdef" is cut to "abcd" and EN_MAXTEXT goes out. A
    // limit below the current length makes room negative and the insert empty.
    int room = st.limit - (len(st) - (b - a));
    if (room < static_cast<int>(s.size())) {
        s.resize(static_cast<std::size_t>(std::max(0, room)));
        notify_parent(hwnd, EN_MAXTEXT);
    }
    // Inserting nothing over an empty selection, also when the limit cut the insert to nothing,
    // leaves the text, the undo record and the notifications untouched.
    if (a == b && s.empty()) return false;
    // Undo holds one level: the whole text and selection as they were before this change.
    st.undo_text = st.text;
    st.undo_anchor = st.anchor;
    st.undo_caret = st.caret;
    st.can_undo = true;
    st.text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), s);
    st.anchor = st.caret = a + static_cast<int>(s.size());
    st.modified = true;
    // The window's own text goes through DefWindowProc rather than a WM_SETTEXT to this window,
    // which would reach on_set_text and reset the selection and the undo record.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(st.text.c_str()));
    changed_view(hwnd, st);
    notify_change(hwnd);
    return true;
}

bool read_only(HWND hwnd) {
    return style_of(hwnd) & ES_READONLY;
}

void copy_selection(HWND hwnd, const EditState& st) {
    // An empty selection or a password edit copies nothing, so a password does not reach the
    // clipboard from here.
    if (sel_min(st) == sel_max(st) || (style_of(hwnd) & ES_PASSWORD)) return;
    std::string s = st.text.substr(static_cast<std::size_t>(sel_min(st)),
                                   static_cast<std::size_t>(sel_max(st) - sel_min(st)));
    // The block holds the text and its NUL; once handed to SetClipboardData it belongs to the
    // clipboard.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(s.size() + 1));
    if (!block) return;
    std::memcpy(GlobalLock(block), s.c_str(), s.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(hwnd)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

void paste(HWND hwnd, EditState& st) {
    // Without CF_TEXT data s stays empty, and replace_selection then just deletes the selection,
    // if any. The clipboard is closed before the text changes.
    if (read_only(hwnd) || !OpenClipboard(hwnd)) return;
    std::string s;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) s = p;
        GlobalUnlock(h);
    }
    CloseClipboard();
    replace_selection(hwnd, st, s);
}

void undo(HWND hwnd, EditState& st) {
    if (!st.can_undo) return;
    // Swapping makes a second undo redo the change; can_undo stays true.
    std::swap(st.text, st.undo_text);
    std::swap(st.anchor, st.undo_anchor);
    std::swap(st.caret, st.undo_caret);
    st.modified = true;
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(st.text.c_str()));
    changed_view(hwnd, st);
    notify_change(hwnd);
}

LRESULT on_set_text(HWND hwnd, EditState& st, LPCSTR text) {
    // A null text empties the edit. Setting the text resets the selection, the scroll position,
    // the modified flag and the undo record.
    st.text = text ? text : "";
    st.anchor = st.caret = 0;
    st.modified = false;
    st.can_undo = false;
    st.first_line = 0;
    st.x_offset = 0;
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(st.text.c_str()));
    changed_view(hwnd, st);
    notify_parent(hwnd, EN_UPDATE);
    if (!multiline(hwnd)) notify_parent(hwnd, EN_CHANGE);
    return TRUE;
}

// The index of the character nearest to a client point.
int index_at(HWND hwnd, EditState& st, int x, int y) {
    // A multi-line edit finds the row from y and first_line; the clamp puts points above or below
    // the text on its first or last row.
    int line = multiline(hwnd) ? st.first_line + y / std::max(1, line_height(st)) : 0;
    line = std::clamp(line, 0, static_cast<int>(st.lines.size()) - 1);
    const EditLine& l = st.lines[static_cast<std::size_t>(line)];
    HDC dc = GetDC(hwnd);
    SelectObject(dc, font_or_default(st.font));
    // target removes the margin and the scroll, the reverse of caret_point. Prefixes grow until
    // one is wider than target, and the nearer boundary wins: widths 10 and 16 with target 12 give
    // 4 < 6, the boundary before the character; target 13 gives 6, so the one after. A point past
    // the row's end gives its end.
    int target = x - 2 + st.x_offset, best = l.start;
    for (int i = 0; i <= l.length; ++i) {
        int w = text_width(hwnd, dc, shown(hwnd, st, l.start, i));
        if (w > target) {
            int prev = text_width(hwnd, dc, shown(hwnd, st, l.start, std::max(0, i - 1)));
            best = l.start + ((target - prev) * 2 < (w - prev) ? std::max(0, i - 1) : i);
            break;
        }
        best = l.start + i;
    }
    ReleaseDC(hwnd, dc);
    return best;
}

LRESULT on_key(HWND hwnd, EditState& st, WPARAM key) {
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    int caret = st.caret, line = line_of(st, caret);
    const EditLine& l = st.lines[static_cast<std::size_t>(line)];
    switch (key) {
        // Left or Right without Shift over a selection collapses it to that side instead of
        // moving.
        case VK_LEFT: caret = (!shift && sel_min(st) != sel_max(st)) ? sel_min(st) : caret - 1; break;
        case VK_RIGHT: caret = (!shift && sel_min(st) != sel_max(st)) ? sel_max(st) : caret + 1; break;
        case VK_HOME: caret = ctrl ? 0 : l.start; break;
        case VK_END: caret = ctrl ? len(st) : l.start + l.length; break;
        case VK_UP:
        case VK_DOWN: {
            int target = line + (key == VK_UP ? -1 : 1);
            if (target < 0 || target >= static_cast<int>(st.lines.size())) break;
            const EditLine& t = st.lines[static_cast<std::size_t>(target)];
            // Up and Down keep the column in characters, not pixels, shortened to the target row's
            // length. On the first or last row the caret stays, though without Shift the selection
            // still collapses.
            caret = t.start + std::min(caret - l.start, t.length);
            break;
        }
        case VK_DELETE:
            if (read_only(hwnd)) return 0;
            // Shift+Delete copies the selection and then deletes it; with an empty selection
            // nothing is copied and replace_selection changes nothing.
            if (shift) {
                copy_selection(hwnd, st);
            } else if (sel_min(st) == sel_max(st)) {
                // Plain Delete with no selection stretches the anchor over the next character, or
                // over a whole CR LF, so a line break goes in one press.
                if (st.caret >= len(st)) return 0;
                int next = st.text.compare(static_cast<std::size_t>(st.caret), 2, "\r\n") == 0 ? 2 : 1;
                st.anchor = st.caret + next;
            }
            replace_selection(hwnd, st, "");
            return 0;
        case VK_INSERT:
            if (shift)
                paste(hwnd, st);
            else if (ctrl)
                copy_selection(hwnd, st);
            return 0;
        default: return 0;
    }
    // Keep CR LF whole.
    caret = std::clamp(caret, 0, len(st));
    // A move may end between CR and LF, e.g. Right from just before a CR; the caret then steps on:
    // in "a\r\nb" Right from 1 gives 2 and then 3, and Left from 3 gives 2 and then 1.
    if (caret > 0 && caret < len(st) && st.text[static_cast<std::size_t>(caret - 1)] == '\r' &&
        st.text[static_cast<std::size_t>(caret)] == '\n')
        caret += (key == VK_LEFT) ? -1 : 1;
    // With Shift the anchor stays and the selection grows; otherwise it collapses onto the caret.
    set_selection(hwnd, st, shift ? st.anchor : caret, caret);
    return 0;
}

LRESULT on_char(HWND hwnd, EditState& st, WPARAM ch) {
    switch (ch) {
        case 3: copy_selection(hwnd, st); return 0; // Ctrl+C
        case 22: paste(hwnd, st); return 0;         // Ctrl+V
        case 24:                                    // Ctrl+X
            if (read_only(hwnd)) return 0;
            copy_selection(hwnd, st);
            replace_selection(hwnd, st, "");
            return 0;
        case 26: undo(hwnd, st); return 0; // Ctrl+Z
        default: break;
    }
    if (read_only(hwnd)) return 0;
    if (ch == VK_BACK) {
        if (sel_min(st) == sel_max(st)) {
            // Backspace at the start does nothing; after a CR LF it removes both characters.
            if (st.caret == 0) return 0;
            bool crlf =
                st.caret >= 2 && st.text.compare(static_cast<std::size_t>(st.caret - 2), 2, "\r\n") == 0;
            st.anchor = st.caret - (crlf ? 2 : 1);
        }
        replace_selection(hwnd, st, "");
        return 0;
    }
    if (ch == VK_RETURN) {
        // Enter inserts CR LF in a multi-line edit and is dropped in a single-line one.
        if (multiline(hwnd)) replace_selection(hwnd, st, "\r\n");
        return 0;
    }
    // Other control characters are dropped; a tab is typed only in a multi-line edit, whose rows
    // expand it to tab stops.
    if (ch < 0x20 && ch != VK_TAB) return 0;
    if (ch == VK_TAB && !multiline(hwnd)) return 0;
    replace_selection(hwnd, st, std::string(1, static_cast<char>(ch)));
    return 0;
}

// A multi-line edit with its own vertical bar shows its first visible line there: the range runs
// to the first line of the last page. The bar stays when every line fits (only the thumb goes), so
// the text does not jump sideways as lines come and go.
void update_scroll_bar(HWND hwnd, const EditState& st) {
    if (!multiline(hwnd) || !(style_of(hwnd) & WS_VSCROLL)) return;
    user::Window* w = user::window(hwnd);
    if (!w) return;
    user::ScrollBarInfo& info = w->scroll[1];
    // top is the largest first line that still fills a page: 30 rows with 10 visible give a range
    // of 0 to 20.
    int top = std::max(0, static_cast<int>(st.lines.size()) - visible_lines(hwnd, st));
    int pos = std::clamp(st.first_line, 0, top);
    // This runs on every paint, so the bar is redrawn only when its range or position changed.
    if (info.min == 0 && info.max == top && info.pos == pos) return;
    info.min = 0;
    info.max = top;
    info.pos = pos;
    user::redraw_scroll_bars(hwnd);
}

void paint(HWND hwnd, EditState& st, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    SelectObject(dc, font_or_default(st.font));
    // The parent's WM_CTLCOLOR brush fills the whole client area here, which is why WM_ERASEBKGND
    // does nothing.
    FillRect(dc, &rc, ctlcolor_brush(hwnd, dc, CTLCOLOR_EDIT));
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    int h = line_height(st);
    // Without the focus the selection is hidden unless ES_NOHIDESEL is set.
    bool show_sel = st.focused || (style_of(hwnd) & ES_NOHIDESEL);
    int a = sel_min(st), b = sel_max(st);
    int first = multiline(hwnd) ? st.first_line : 0;
    for (int i = first; i < static_cast<int>(st.lines.size()); ++i) {
        int y = (i - first) * h + (multiline(hwnd) ? 0 : std::max(0, (height_of(rc) - h) / 2));
        if (y >= rc.bottom) break;
        const EditLine& l = st.lines[static_cast<std::size_t>(i)];
        std::string s = shown(hwnd, st, l.start, l.length);
        int x = 2 - st.x_offset;
        SetBkMode(dc, TRANSPARENT);
        // TabbedTextOut with no tab positions puts stops every 8 average characters from x, the
        // same stops text_width computes.
        if (multiline(hwnd))
            TabbedTextOut(dc, x, y, s.c_str(), static_cast<int>(s.size()), 0, nullptr, x);
        else
            TextOut(dc, x, y, s.c_str(), static_cast<int>(s.size()));
        // The selection is clamped to this row and inverted over the drawn text, measured on the
        // shown string so password rows match.
        int sa = std::clamp(a - l.start, 0, l.length), sb = std::clamp(b - l.start, 0, l.length);
        if (show_sel && sb > sa) {
            RECT sel{x + text_width(hwnd, dc, s.substr(0, sa)), y, x + text_width(hwnd, dc, s.substr(0, sb)),
                     y + h};
            InvertRect(dc, &sel);
        }
    }
    // The caret is put back over the text when the paint ends.
    place_caret(hwnd, st);
    update_scroll_bar(hwnd, st);
}

LRESULT on_paint(HWND hwnd, EditState& st) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    paint(hwnd, st, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT on_set_sel(HWND hwnd, EditState& st, LPARAM lParam) {
    // Start and end are the signed 16-bit halves of lParam. Start -1 collapses the selection at
    // the caret; an end below 0 or past the text means the end, so 0 and -1 select everything. The
    // caret goes to end, so the view scrolls there.
    int start = static_cast<INT16>(LOWORD(lParam)), end = static_cast<INT16>(HIWORD(lParam));
    if (start == -1) {
        set_selection(hwnd, st, st.caret, st.caret); // the selection is removed
        return TRUE;
    }
    if (end < 0 || end > len(st)) end = len(st);
    set_selection(hwnd, st, start, end);
    return TRUE;
}

LRESULT get_line(const EditState& st, int line, LPSTR buffer) {
    if (!buffer || line < 0 || line >= static_cast<int>(st.lines.size())) return 0;
    WORD max;
    // At most that many characters are copied, with no NUL added, and their count is returned; an
    // unknown row or a null buffer gives 0.
    std::memcpy(&max, buffer, sizeof max); // the buffer's first word gives its size
    const EditLine& l = st.lines[static_cast<std::size_t>(line)];
    int n = std::min<int>(l.length, max);
    std::memcpy(buffer, st.text.data() + l.start, static_cast<std::size_t>(n));
    return n;
}

LRESULT line_scroll(HWND hwnd, EditState& st, int lines, int chars) {
    // first_line may go down to the last row, further than the scroll bar's range; chars counts
    // average character widths. The caret is not moved here; the next paint places it.
    if (!multiline(hwnd)) return FALSE;
    int last = std::max(0, static_cast<int>(st.lines.size()) - 1);
    st.first_line = std::clamp(st.first_line + lines, 0, last);
    st.x_offset = std::max(0, st.x_offset + chars * font_width(st.font));
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT scroll_code(HWND hwnd, EditState& st, WPARAM code, int thumb = 0) {
    int page = visible_lines(hwnd, st);
    switch (code) {
        case SB_THUMBTRACK:
        // The thumb reports an absolute row, turned here into a relative count. SB_BOTTOM scrolls
        // by the row count, which line_scroll clamps to the last row.
        case SB_THUMBPOSITION: return line_scroll(hwnd, st, thumb - st.first_line, 0);
        case SB_LINEUP: return line_scroll(hwnd, st, -1, 0);
        case SB_LINEDOWN: return line_scroll(hwnd, st, 1, 0);
        case SB_PAGEUP: return line_scroll(hwnd, st, -page, 0);
        case SB_PAGEDOWN: return line_scroll(hwnd, st, page, 0);
        case SB_TOP: return line_scroll(hwnd, st, -st.first_line, 0);
        case SB_BOTTOM: return line_scroll(hwnd, st, static_cast<int>(st.lines.size()), 0);
        default: return 0;
    }
}

LRESULT edit_message(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    // wParam is read as a signed 16-bit index, so -1 picks the caret's row where the message
    // allows it.
    int index = static_cast<INT16>(wParam);
    switch (msg) {
        case EM_GETSEL: return MAKELRESULT(static_cast<WORD>(sel_min(st)), static_cast<WORD>(sel_max(st)));
        case EM_SETSEL: return on_set_sel(hwnd, st, lParam);
        case EM_REPLACESEL:
            replace_selection(hwnd, st, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
            return 0;
        // 0 means 65535. Text already longer than a lower limit is kept; only later inserts are
        // cut.
        case EM_LIMITTEXT: st.limit = wParam ? wParam : 65535; return 0;
        case EM_GETLINECOUNT: return static_cast<LRESULT>(st.lines.size());
        case EM_LINEINDEX: {
            int line = index == -1 ? line_of(st, st.caret) : index;
            if (line < 0 || line >= static_cast<int>(st.lines.size())) return -1;
            return st.lines[static_cast<std::size_t>(line)].start;
        }
        case EM_LINELENGTH: {
            if (index == -1)
                return sel_min(st) == sel_max(st)
                           ? st.lines[static_cast<std::size_t>(line_of(st, st.caret))].length
                           : 0;
            // Any other index is a character index, clamped to the text; the length of the row
            // holding it is returned.
            return st.lines[static_cast<std::size_t>(line_of(st, std::clamp(index, 0, len(st))))].length;
        }
        case EM_LINEFROMCHAR: return line_of(st, index == -1 ? st.caret : std::clamp(index, 0, len(st)));
        case EM_GETLINE: return get_line(st, index, reinterpret_cast<LPSTR>(lParam));
        case EM_SCROLL: return scroll_code(hwnd, st, wParam);
        case EM_LINESCROLL:
            return line_scroll(hwnd, st, static_cast<INT16>(LOWORD(lParam)),
                               static_cast<INT16>(HIWORD(lParam)));
        case EM_GETFIRSTVISIBLELINE: return multiline(hwnd) ? st.first_line : 0;
        case EM_GETMODIFY: return st.modified ? TRUE : FALSE;
        case EM_SETMODIFY: st.modified = wParam != 0; return 0;
        case EM_CANUNDO: return st.can_undo ? TRUE : FALSE;
        case EM_UNDO: undo(hwnd, st); return st.can_undo ? TRUE : FALSE;
        case EM_EMPTYUNDOBUFFER: st.can_undo = false; return 0;
        case EM_SETREADONLY: {
            DWORD s = style_of(hwnd);
            SetWindowLong(hwnd, GWL_STYLE,
                          static_cast<LONG>(wParam ? (s | ES_READONLY) : (s & ~ES_READONLY)));
            return TRUE;
        }
        case EM_SETPASSWORDCHAR:
            st.password = static_cast<char>(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(st.password);
        case EM_GETRECT:
            if (lParam) GetClientRect(hwnd, reinterpret_cast<RECT*>(lParam));
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT on_mouse(HWND hwnd, EditState& st, UINT msg, WPARAM keys, LPARAM lParam) {
    int x = static_cast<INT16>(LOWORD(lParam)), y = static_cast<INT16>(HIWORD(lParam));
    if (msg == WM_LBUTTONDOWN) {
        // The focus comes first because on_focus creates the caret that set_selection then places.
        // Shift extends from the old anchor, and the capture keeps moves outside the box coming.
        if (GetFocus() != hwnd) SetFocus(hwnd);
        int i = index_at(hwnd, st, x, y);
        set_selection(hwnd, st, (keys & MK_SHIFT) ? st.anchor : i, i);
        st.tracking = true;
        SetCapture(hwnd);
    } else if (msg == WM_MOUSEMOVE && st.tracking) {
        set_selection(hwnd, st, st.anchor, index_at(hwnd, st, x, y));
    } else if (msg == WM_LBUTTONUP && st.tracking) {
        st.tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
    } else if (msg == WM_LBUTTONDBLCLK) {
        // A double click selects the word under the mouse.
        int i = index_at(hwnd, st, x, y), a = i, b = i;
        // A word is a run of characters above a blank, so punctuation belongs to it and CR, LF and
        // tabs end it.
        auto word = [&](int k) {
            return k >= 0 && k < len(st) && st.text[static_cast<std::size_t>(k)] > ' ';
        };
        while (word(a - 1))
            --a;
        while (word(b))
            ++b;
        set_selection(hwnd, st, a, b);
    }
    return 0;
}

LRESULT on_focus(HWND hwnd, EditState& st, bool gained) {
    st.focused = gained;
    if (gained) {
        CreateCaret(hwnd, 0, 1, line_height(st));
        place_caret(hwnd, st);
        ShowCaret(hwnd);
    } else {
        DestroyCaret();
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    notify_parent(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    return 0;
}

} // namespace

LRESULT edit_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto& st = attach_state<EditState>(hwnd);
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The initial text comes from the CREATESTRUCT; the limit stays 30000 unless the style is
        // multi-line.
        st.text = cs && cs->lpszName ? cs->lpszName : "";
        if (cs && (cs->style & ES_MULTILINE)) st.limit = 65535; // multi-line edits hold whole documents
    }
    auto* st = state_of<EditState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg >= EM_GETSEL && msg <= EM_GETPASSWORDCHAR) return edit_message(hwnd, *st, msg, wParam, lParam);
    switch (msg) {
        case WM_CREATE: layout(hwnd, *st); return 0;
        case WM_NCDESTROY: {
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            detach_state(hwnd);
            return r;
        }
        case WM_SETTEXT: return on_set_text(hwnd, *st, reinterpret_cast<LPCSTR>(lParam));
        case WM_PAINT: return on_paint(hwnd, *st);
        case WM_ERASEBKGND: return 1;
        // Wrapping depends on the width, so a resize lays the text out again; the scroll position
        // is left as it is.
        case WM_SIZE: layout(hwnd, *st); return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_GETDLGCODE:
            // Only a multi-line edit asks for all keys; on_char turns Enter into a line break
            // there and ignores it in a single-line edit.
            return kDlgcWantChars | kDlgcHasSetSel | kDlgcWantArrows |
                   (multiline(hwnd) ? kDlgcWantAllKeys : 0);
        case WM_CHAR: return on_char(hwnd, *st, wParam);
        case WM_KEYDOWN: return on_key(hwnd, *st, wParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDBLCLK: return on_mouse(hwnd, *st, msg, wParam, lParam);
        case WM_SETFOCUS: return on_focus(hwnd, *st, true);
        case WM_KILLFOCUS: return on_focus(hwnd, *st, false);
        case WM_CUT:
            if (read_only(hwnd)) return 0;
            copy_selection(hwnd, *st);
            replace_selection(hwnd, *st, "");
            return 0;
        case WM_COPY: copy_selection(hwnd, *st); return 0;
        case WM_PASTE: paste(hwnd, *st); return 0;
        case WM_CLEAR:
            if (!read_only(hwnd)) replace_selection(hwnd, *st, "");
            return 0;
        case WM_UNDO: undo(hwnd, *st); return TRUE;
        case WM_VSCROLL: return scroll_code(hwnd, *st, wParam, static_cast<INT16>(LOWORD(lParam)));
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_SETFONT:
            // A new font changes widths and line height, so the text is laid out again and a
            // focused caret is recreated at the new height; the low word of lParam asks for a
            // repaint.
            st->font = static_cast<HFONT>(wParam);
            layout(hwnd, *st);
            if (st->focused) { // a caret as high as the new font's lines
                CreateCaret(hwnd, 0, 1, line_height(*st));
                place_caret(hwnd, *st);
                ShowCaret(hwnd);
            }
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return st->font;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace orv::controls
