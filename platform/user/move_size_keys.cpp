// Moving and sizing from the keyboard (SC_MOVE and SC_SIZE, from the system menu or Alt+Space M/S).
//
// As in Windows 3.1, the window does not follow at once: a grey outline of its frame does. Moving
// puts the pointer on the caption; sizing puts it in the middle of the window, and the first
// arrow key picks the border to move (an arrow across it then makes that border a corner). Each
// arrow moves the pointer, and with it the outline, by eight pixels (one with Ctrl held), and the
// mouse moves it too. Enter or a click moves or sizes the window to the outline, within the
// limits of WM_GETMINMAXINFO; Escape leaves everything as it was.
#include <algorithm>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/region.h"
#include "user/frame.h"
#include "user/frame_draw.h"
#include "user/move_size.h"
#include "user/queue.h"
#include "win16/gdi.h"

namespace orv::user {

namespace {

constexpr int kStep = 8;
constexpr int kFineStep = 1;

// The outline as a band `kFrame` pixels wide, inverted through a grey pattern straight on the
// screen, over every window; drawing it twice takes it away.
void invert_outline(const RECT& r) {
    auto& s = state();
    RECT screen{0, 0, s.screen_width, s.screen_height};
    HDC dc = gdi::create_surface_dc(gdi::screen(), POINT{0, 0}, gdi::Region(screen));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    HBRUSH grey = grey_pattern_brush();
    HGDIOBJ old = SelectObject(dc, grey);
    int width = r.right - r.left, height = r.bottom - r.top;
    int band = std::min({kFrame, width / 2, height / 2});
    PatBlt(dc, r.left, r.top, width, band, PATINVERT);
    PatBlt(dc, r.left, r.bottom - band, width, band, PATINVERT);
    PatBlt(dc, r.left, r.top + band, band, height - 2 * band, PATINVERT);
    PatBlt(dc, r.right - band, r.top + band, band, height - 2 * band, PATINVERT);
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteDC(dc);
    mark_dirty(r);
}

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

POINT centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Where the pointer goes for a border or corner being sized: its middle, on the outline.
POINT grab_point(const RECT& r, int hit) {
    POINT p = centre(r);
    if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) p.x = r.left;
    if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) p.x = r.right - 1;
    if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) p.y = r.top;
    if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) p.y = r.bottom - 1;
    return p;
}

// The border an arrow picks when sizing: alone first, then combined with a border across it.
int pick_border(int hit, WPARAM vk) {
    bool vertical_key = vk == VK_UP || vk == VK_DOWN;
    int side = vk == VK_LEFT ? HTLEFT : vk == VK_RIGHT ? HTRIGHT : vk == VK_UP ? HTTOP : HTBOTTOM;
    switch (hit) {
        case HTLEFT: return vertical_key ? (vk == VK_UP ? HTTOPLEFT : HTBOTTOMLEFT) : hit;
        case HTRIGHT: return vertical_key ? (vk == VK_UP ? HTTOPRIGHT : HTBOTTOMRIGHT) : hit;
        case HTTOP: return vertical_key ? hit : (vk == VK_LEFT ? HTTOPLEFT : HTTOPRIGHT);
        case HTBOTTOM: return vertical_key ? hit : (vk == VK_LEFT ? HTBOTTOMLEFT : HTBOTTOMRIGHT);
        case 0: return side;
        default: return hit; // a corner stays
    }
}

bool is_arrow(WPARAM vk) {
    return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
}

// One keyboard move or size: the outline's place, the pointer that drives it and the limits.
class KeyTracker {
  public:
    KeyTracker(HWND hwnd, bool sizing) : hwnd_(hwnd), sizing_(sizing) {}

    void run() {
        Window* w = window(hwnd_);
        if (!w) return;
        start_ = w->minimized && is_top_level(*w) ? icon_rect_screen(*w) : window_rect_screen(*w);
        outline_ = start_;
        mmi_ = default_minmax(*w);
        if (sizing_) send_message(hwnd_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi_));
        if (!window(hwnd_)) return;
        hit_ = sizing_ ? 0 : HTCAPTION;
        rebase(sizing_ ? centre(start_) : caption_point());
        SetCapture(hwnd_);
        SetCursor(system_cursor(IDC_SIZE));
        show(true);
        bool accepted = loop();
        show(false);
        if (GetCapture() == hwnd_) ReleaseCapture();
        if (accepted) apply();
    }

  private:
    // The middle of the caption bar (of the icon for a minimized window), where moving grabs it.
    POINT caption_point() const {
        const Window* w = window(hwnd_);
        RECT cap = caption_rect(*w);
        if (w->minimized || cap.right <= cap.left) return centre(start_);
        return POINT{start_.left + (cap.left + cap.right) / 2, start_.top + (cap.top + cap.bottom) / 2};
    }

    // Starts counting pointer movement from `pointer`, with the outline where it is now.
    void rebase(POINT pointer) {
        start_ = outline_;
        anchor_ = pointer;
        pointer_ = pointer;
        SetCursorPos(pointer.x, pointer.y);
    }

    void show(bool on) {
        if (drawn_ == on) return;
        invert_outline(outline_);
        drawn_ = on;
    }

    void follow(POINT pointer) {
        pointer_ = pointer;
        if (hit_ == 0) return; // sizing waits for an arrow to pick a border
        RECT next = tracked_rect(start_, hit_, pointer.x - anchor_.x, pointer.y - anchor_.y, mmi_);
        if (same_rect(next, outline_)) return;
        show(false);
        outline_ = next;
        show(true);
    }

    static bool at_pointer(POINT p) {
        POINT now;
        GetCursorPos(&now);
        return now.x == p.x && now.y == p.y;
    }

    void on_arrow(WPARAM vk) {
        if (sizing_) {
            int picked = pick_border(hit_, vk);
            if (picked != hit_) {
                hit_ = picked;
                SetCursor(system_cursor_for_hit(hit_));
                rebase(grab_point(outline_, hit_));
                return;
            }
        }
        int step = GetKeyState(VK_CONTROL) < 0 ? kFineStep : kStep;
        POINT p = pointer_;
        if (vk == VK_LEFT) p.x -= step;
        if (vk == VK_RIGHT) p.x += step;
        if (vk == VK_UP) p.y -= step;
        if (vk == VK_DOWN) p.y += step;
        auto& s = state();
        p.x = std::clamp(p.x, 0, s.screen_width - 1);
        p.y = std::clamp(p.y, 0, s.screen_height - 1);
        SetCursorPos(p.x, p.y);
        follow(p);
    }

    // True when the move or size is accepted. Other messages are dispatched as usual, with the
    // outline taken off the screen while they may paint.
    bool loop() {
        MSG msg;
        for (;;) {
            if (!GetMessage(&msg, 0, 0, 0)) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            if (!window(hwnd_) || GetCapture() != hwnd_) return false;
            switch (msg.message) {
                case WM_KEYDOWN:
                case WM_SYSKEYDOWN:
                    if (msg.wParam == VK_RETURN) return true;
                    if (msg.wParam == VK_ESCAPE) return false;
                    if (is_arrow(msg.wParam)) on_arrow(msg.wParam);
                    continue;
                case WM_MOUSEMOVE:
                case WM_NCMOUSEMOVE:
                    // Moves queued before the arrows moved the pointer are stale: only the pointer's
                    // present place counts.
                    if (at_pointer(msg.pt)) follow(msg.pt);
                    continue;
                case WM_LBUTTONDOWN:
                case WM_NCLBUTTONDOWN:
                case WM_RBUTTONDOWN:
                case WM_NCRBUTTONDOWN: return true;
                default:
                    if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                        (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCRBUTTONDBLCLK))
                        continue; // other keys and clicks are swallowed
                    show(false);
                    DispatchMessage(&msg);
                    if (!window(hwnd_)) return false;
                    show(true);
            }
        }
    }

    // Moves or sizes the window (or its icon) to the outline, in its parent's coordinates.
    void apply() {
        Window* w = window(hwnd_);
        if (!w) return;
        RECT now = w->minimized && is_top_level(*w) ? icon_rect_screen(*w) : window_rect_screen(*w);
        if (same_rect(now, outline_)) return;
        int dx = outline_.left - now.left, dy = outline_.top - now.top;
        RECT r = w->rect;
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (sizing_ ? 0 : SWP_NOSIZE);
        SetWindowPos(hwnd_, 0, r.left + dx, r.top + dy, outline_.right - outline_.left,
                     outline_.bottom - outline_.top, flags);
    }

    HWND hwnd_;
    bool sizing_;
    RECT start_{};   // the outline when the pointer was at anchor_
    RECT outline_{}; // where the outline is now (screen)
    POINT anchor_{};
    POINT pointer_{};
    int hit_ = 0; // HTCAPTION for a move; the border or corner being sized, 0 before the first arrow
    MINMAXINFO mmi_{};
    bool drawn_ = false;
};

} // namespace

void keyboard_move_size(HWND hwnd, bool sizing) {
    KeyTracker(hwnd, sizing).run();
}

} // namespace orv::user
