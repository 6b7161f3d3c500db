// DEMO.EXE: three overlapped windows that paint a little of everything the layer draws.
#include "demo_program.h"

#include <cstring>
#include <map>

#include "win16/program.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace orv::demo {

namespace {

// DEMO.EXE may run more than once: each copy counts its own open windows and ends when its last
// one closes.
std::map<HINSTANCE, int>& open_windows() {
    // A function-local static, so the map is built on first use and shared by every copy of the
    // program; each key is an instance handle and each value is that copy's count of live windows.
    static std::map<HINSTANCE, int> counts;
    return counts;
}

HINSTANCE instance_of(HWND hwnd) {
    // The instance is read back from the window itself, and CreateWindow was given this copy's
    // instance, so each window's create and destroy count against the copy that made it.
    return static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
}

void paint(HWND hwnd, HDC dc) {
    RECT c;
    GetClientRect(hwnd, &c);
    char title[64];
    // GetWindowText fills at most 63 characters plus the terminator, so strlen below stays inside
    // the buffer.
    GetWindowText(hwnd, title, sizeof title);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 8, 6, title, static_cast<int>(std::strlen(title)));
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // The old brush is put back before DeleteObject, so the DC never holds a brush that has been
    // deleted; the pen below follows the same order.
    HGDIOBJ old_brush = SelectObject(dc, face);
    // The left half of the client area, 28 px from the top and 8 px from the bottom: a 320x220
    // client area gives (8, 28)-(160, 212).
    Rectangle(dc, 8, 28, c.right / 2, c.bottom - 8);
    SelectObject(dc, old_brush);
    DeleteObject(face);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    HGDIOBJ old_pen = SelectObject(dc, pen);
    // Five horizontal rules 12 px apart (y = 30, 42, 54, 66, 78), running across the right half
    // with an 8 px margin on each side.
    for (int i = 0; i < 5; ++i) {
        MoveTo(dc, c.right / 2 + 8, 30 + i * 12);
        LineTo(dc, c.right - 8, 30 + i * 12);
    }
    SelectObject(dc, old_pen);
    DeleteObject(pen);
    // The text box sits 4 px inside the rectangle drawn above, so word-wrapped text stays within
    // it; a length of -1 lets DrawText measure the string itself.
    RECT box{12, 32, c.right / 2 - 4, c.bottom - 12};
    DrawText(dc, "Files, folders and the clipboard of a 16-bit desktop.", -1, &box, DT_WORDBREAK | DT_LEFT);
}

LRESULT demo_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        // operator[] inserts a zero count the first time an instance is seen, so the increment
        // works for that copy's first window too.
        case WM_CREATE: ++open_windows()[instance_of(hwnd)]; return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            paint(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_COMMAND: {
            // Commands a script can send: 101 moves the window by (60, 40), 102 minimizes it,
            // 103 maximizes it.
            RECT r;
            GetWindowRect(hwnd, &r);
            // Each command is compared against the whole wParam; any other value leaves the window
            // as it is. Width and height come from GetWindowRect, so a move keeps the window's
            // size.
            if (wParam == 101)
                MoveWindow(hwnd, r.left + 60, r.top + 40, r.right - r.left, r.bottom - r.top, TRUE);
            if (wParam == 102) ShowWindow(hwnd, SW_MINIMIZE);
            if (wParam == 103) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            return 0;
        }
        case WM_DESTROY:
            // Only the copy's last window to close erases its entry and posts the quit message;
            // the other copies' loops keep running.
            if (--open_windows()[instance_of(hwnd)] == 0) {
                open_windows().erase(instance_of(hwnd));
                PostQuitMessage(0);
            }
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int demo_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    // Only the first copy registers the class; later copies get a non-null previous instance and
    // reuse it.
    if (!previous) {
        WNDCLASS wc;
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = demo_proc;
        wc.hInstance = instance;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "DemoWindow";
        if (!RegisterClass(&wc)) return 1;
    }
    const struct {
        const char* title;
        RECT r;
    } windows[] = {
        {"Demo One", {40, 30, 360, 250}},
        {"Demo Two", {220, 140, 560, 380}},
        {"Demo Three", {420, 60, 760, 300}},
    };
    // Each RECT holds corners, so the size is the difference between them: "Demo One" is 320 x 220
    // at (40, 30).
    for (auto& w : windows) {
        HWND h = CreateWindow("DemoWindow", w.title, WS_OVERLAPPEDWINDOW, w.r.left, w.r.top,
                              w.r.right - w.r.left, w.r.bottom - w.r.top, 0, 0, instance, nullptr);
        if (!h) return 1;
        ShowWindow(h, show);
        UpdateWindow(h);
    }
    MSG m;
    // GetMessage returns zero on WM_QUIT, so m.wParam then holds the 0 passed to PostQuitMessage.
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

} // namespace

// Links the name "DEMO" to demo_main so the session can start this program.
void register_demo() {
    ProgramModule module;
    module.name = "DEMO";
    module.entry = demo_main;
    RegisterProgram(module);
}

} // namespace orv::demo
