// The mouse's tracking loops: moving and sizing by the frame, and the caption buttons.
#include <algorithm>

#include "user/frame.h"
#include "user/move_size.h"
#include "user/paint.h"
#include "user/queue.h"

namespace orv::user {

// The next message of a mouse-tracking loop. Input queued before the capture was taken may be
// addressed as non-client messages, so every mouse message counts by its screen point. When the
// queue is empty and the button is already up, the loop ends at the pointer (`*done`).
bool next_tracking_message(MSG* msg, bool* done) {
    for (;;) {
        if (PeekMessage(msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) return true;
        if (GetAsyncKeyState(VK_LBUTTON) >= 0) {
            *msg = MSG{};
            msg->message = WM_LBUTTONUP;
            GetCursorPos(&msg->pt);
            *done = true;
            return true;
        }
        if (!GetMessage(msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg->wParam));
            return false;
        }
        return true;
    }
}

namespace {

bool is_mouse(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONDBLCLK);
}
bool is_button_up(UINT m) {
    return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP;
}

} // namespace

RECT tracked_rect(const RECT& start, int hit, int dx, int dy, const MINMAXINFO& mmi) {
    RECT r = start;
    switch (hit) {
        case HTCAPTION: return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        case HTLEFT: r.left += dx; break;
        case HTRIGHT: r.right += dx; break;
        case HTTOP: r.top += dy; break;
        case HTBOTTOM: r.bottom += dy; break;
        case HTTOPLEFT:
            r.left += dx;
            r.top += dy;
            break;
        case HTTOPRIGHT:
            r.right += dx;
            r.top += dy;
            break;
        case HTBOTTOMLEFT:
            r.left += dx;
            r.bottom += dy;
            break;
        case HTBOTTOMRIGHT:
            r.right += dx;
            r.bottom += dy;
            break;
        default: break;
    }
    // Keep within the tracking limits, moving only the grabbed edges.
    auto clamp_w = [&](bool left_edge) {
        int w = r.right - r.left;
        int cw =
            std::clamp(w, static_cast<int>(mmi.ptMinTrackSize.x), static_cast<int>(mmi.ptMaxTrackSize.x));
        if (cw != w) {
            if (left_edge)
                r.left = r.right - cw;
            else
                r.right = r.left + cw;
        }
    };
    auto clamp_h = [&](bool top_edge) {
        int h = r.bottom - r.top;
        int ch =
            std::clamp(h, static_cast<int>(mmi.ptMinTrackSize.y), static_cast<int>(mmi.ptMaxTrackSize.y));
        if (ch != h) {
            if (top_edge)
                r.top = r.bottom - ch;
            else
                r.bottom = r.top + ch;
        }
    };
    clamp_w(hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT);
    clamp_h(hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT);
    return r;
}

// The modal loop of a move or size by mouse: the window follows the pointer until the button is
// released; Escape puts it back.
void track_move_size(HWND hwnd, int hit, POINT start) {
    Window* w = window(hwnd);
    if (!w) return;
    RECT orig = w->rect;
    MINMAXINFO mmi = default_minmax(*w);
    if (hit != HTCAPTION) send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    SetCapture(hwnd);
    MSG msg;
    bool done = false;
    while (!done && next_tracking_message(&msg, &done)) {
        if (!window(hwnd)) return;
        if (is_mouse(msg.message)) {
            RECT r = tracked_rect(orig, hit, msg.pt.x - start.x, msg.pt.y - start.y, mmi);
            Window* cur = window(hwnd);
            bool same = r.left == cur->rect.left && r.top == cur->rect.top && r.right == cur->rect.right &&
                        r.bottom == cur->rect.bottom;
            if (!same)
                SetWindowPos(hwnd, 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            if (is_button_up(msg.message)) break;
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            SetWindowPos(hwnd, 0, orig.left, orig.top, orig.right - orig.left, orig.bottom - orig.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            // Other keys are swallowed while the window is dragged.
        } else {
            DispatchMessage(&msg);
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

// A press on a caption button: the command runs when the button is released over it.
void track_caption_button(HWND hwnd, int hit, WPARAM command) {
    SetCapture(hwnd);
    MSG msg;
    bool done = false;
    POINT release{};
    while (!done && next_tracking_message(&msg, &done)) {
        if (is_button_up(msg.message)) {
            release = msg.pt;
            break;
        }
        if (is_mouse(msg.message) || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)) continue;
        DispatchMessage(&msg);
        if (!window(hwnd)) return;
    }
    if (done) release = msg.pt;
    if (GetCapture() == hwnd) ReleaseCapture();
    Window* w = window(hwnd);
    if (w && hit_test(*w, release) == hit)
        SendMessage(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(release.x, release.y));
}

} // namespace orv::user
