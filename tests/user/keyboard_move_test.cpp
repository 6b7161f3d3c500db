// Moving and sizing from the keyboard (the system menu's Move and Size), driven by the session's
// scripted keys while a program waits in the tracking loop.
#include "gdi/bitmap.h"
#include "session/automation.h"
#include "session/modules.h"
#include "user/window.h"
#include "user_fixture.h"

namespace {

// Style that mover_program gives its window. Each row sets it before start().
DWORD g_style = 0;
int g_max_width = 0; // WM_GETMINMAXINFO's tracking limit when not 0
HWND g_win = 0;

// When g_max_width is set, caps ptMaxTrackSize.x so keyboard sizing stops at that width. Every
// message is then recorded.
LRESULT mover_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO && g_max_width)
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize.x = g_max_width;
    return recording_proc(hwnd, msg, wParam, lParam);
}

// Entry point of the MOVER module. Its window geometry equals kStart. TranslateMessage in the loop
// is needed so Alt+Space and menu letters become system characters.
int mover_program(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_win = CreateWindow("Mover", "Mover", g_style, 100, 100, 200, 150, 0, 0, instance, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

// Same rectangle as mover_program's CreateWindow: 100 + 200 = 300, 100 + 150 = 250.
constexpr RECT kStart{100, 100, 300, 250};

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Formats a rectangle for failure messages.
std::string text_of(const RECT& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + "}";
}

class KeyboardMove : public UserTest {
  protected:
    orv::session::Automation a;

    // Registers the global "Mover" class and the "MOVER" module with mover_program as entry, and
    // resets the shared globals so each run starts from the default style and no width limit.
    void SetUp() override {
        UserTest::SetUp();
        WNDCLASS wc;
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = mover_proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "Mover";
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
        orv::session::ModuleInfo info;
        info.name = "MOVER";
        info.entry = mover_program;
        orv::session::register_module(info);
        g_style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        g_max_width = 0;
        g_win = 0;
    }

    // An empty answer from run means the program started. It must then own an active window. The
    // log is cleared so checks see only what the keys cause.
    void start() {
        ASSERT_EQ(a.run("MOVER"), "");
        ASSERT_TRUE(IsWindow(g_win));
        ASSERT_EQ(GetActiveWindow(), g_win);
        received().clear();
    }
    RECT rect() const {
        RECT r;
        GetWindowRect(g_win, &r);
        return r;
    }
    // Each key as a script line ("key Alt+Space"), as a session script types it.
    void keys(const std::vector<std::string>& names) {
        for (const std::string& k : names)
            ASSERT_EQ(a.run_line("key " + k), "") << k;
    }
    bool got(UINT msg) const {
        for (auto& r : received())
            if (r.hwnd == g_win && r.msg == msg) return true;
        return false;
    }
    // A row of screen pixels, to see the outline come and go.
    static std::vector<COLORREF> row(int y, int x0, int x1) {
        std::vector<COLORREF> out;
        for (int x = x0; x < x1; ++x)
            out.push_back(orv::gdi::screen().pixel(x, y));
        return out;
    }
};

} // namespace

// Each arrow moves eight pixels and Ctrl+arrow one. In size mode the first arrow only chooses the
// border: three Rights give 300 + 16 = 316. A crossing arrow adds a second border, forming a
// corner: Down, Down, Left gives bottom 258 and right 292. The 210 limit cuts 216 to 210.
TEST_F(KeyboardMove, ArrowsMoveOrSizeAndEnterOrEscapeEnds) {
    struct Row {
        const char* what;
        int max_width;
        std::vector<std::string> keys;
        RECT expected;
        UINT message; // WM_MOVE or WM_SIZE when the window changed, 0 when it did not
    } rows[] = {
        {"move: three steps right, one down",
         0,
         {"Alt+Space", "M", "Right", "Right", "Right", "Down", "Enter"},
         {124, 108, 324, 258},
         WM_MOVE},
        {"move: Ctrl steps one pixel",
         0,
         {"Alt+Space", "M", "Ctrl+Right", "Ctrl+Up", "Enter"},
         {101, 99, 301, 249},
         WM_MOVE},
        {"move: Escape puts nothing anywhere", 0, {"Alt+Space", "M", "Right", "Down", "Escape"}, kStart, 0},
        {"size: the first arrow picks the right border",
         0,
         {"Alt+Space", "S", "Right", "Right", "Right", "Enter"},
         {100, 100, 316, 250},
         WM_SIZE},
        {"size: an arrow across makes it a corner",
         0,
         {"Alt+Space", "S", "Right", "Down", "Down", "Left", "Enter"},
         {100, 100, 292, 258},
         WM_SIZE},
        {"size: the left border",
         0,
         {"Alt+Space", "S", "Left", "Left", "Enter"},
         {92, 100, 300, 250},
         WM_SIZE},
        {"size: kept within WM_GETMINMAXINFO",
         210,
         {"Alt+Space", "S", "Right", "Right", "Right", "Enter"},
         {100, 100, 310, 250},
         WM_SIZE},
        {"size: Escape", 0, {"Alt+Space", "S", "Down", "Down", "Escape"}, kStart, 0},
        {"size: Enter before any arrow changes nothing", 0, {"Alt+Space", "S", "Enter"}, kStart, 0},
    };
    start();
    for (const Row& r : rows) {
        // Every row starts from kStart. idle() lets the program handle the repositioning before
        // the log is cleared.
        SetWindowPos(g_win, 0, kStart.left, kStart.top, 200, 150, SWP_NOZORDER);
        a.idle();
        // Set before the keys so the WM_GETMINMAXINFO sent during tracking sees this row's limit.
        g_max_width = r.max_width;
        received().clear();
        keys(r.keys);
        EXPECT_TRUE(same_rect(rect(), r.expected)) << r.what << ": " << text_of(rect());
        if (r.message)
            EXPECT_TRUE(got(r.message)) << r.what;
        else
            EXPECT_FALSE(got(WM_MOVE) || got(WM_SIZE)) << r.what << ": nothing changed, nothing said";
        // Capture released means the tracking loop has ended.
        EXPECT_EQ(GetCapture(), 0) << r.what;
    }
}

TEST_F(KeyboardMove, TheOutlineMovesUntilEnterAndThePointerIsOnTheCaption) {
    start();
    // Row 256 lies below the window, whose bottom is 250, so these thirty pixels show desktop
    // before tracking.
    std::vector<COLORREF> below = row(256, 110, 140);
    keys({"Alt+Space", "M"});
    EXPECT_EQ(GetCapture(), g_win) << "tracking";
    POINT p;
    GetCursorPos(&p);
    // The pointer is placed at the caption's middle: (100 + 300) / 2.
    EXPECT_EQ(p.x, 200) << "the middle of the caption";
    EXPECT_GT(p.y, kStart.top);
    EXPECT_LT(p.y, kStart.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));

    // One Down moves the outline to bottom 258, so its lower band crosses row 256.
    keys({"Down"});
    EXPECT_TRUE(same_rect(rect(), kStart)) << "the window waits for Enter";
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 200);
    // The outline's lower band now lies on the desktop below the window: every other pixel greyed.
    std::vector<COLORREF> during = row(256, 110, 140);
    int changed = 0;
    for (std::size_t i = 0; i < below.size(); ++i)
        if (during[i] != below[i]) ++changed;
    EXPECT_EQ(changed, 15) << "half of thirty pixels";

    // Escape erases the outline, restoring the saved pixels, and ends the capture.
    keys({"Escape"});
    EXPECT_EQ(row(256, 110, 140), below) << "the outline is gone";
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(KeyboardMove, GreyedOrImpossibleCommandsDoNothing) {
    struct Row {
        const char* what;
        DWORD style;
        WPARAM command;
        bool grey_move;
    } rows[] = {
        {"no sizing frame: no Size", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, SC_SIZE, false},
        {"Move greyed by the program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, SC_MOVE, true},
        {"a maximized window neither moves", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MAXIMIZE, SC_MOVE, false},
        {"nor sizes", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MAXIMIZE, SC_SIZE, false},
        {"an icon does not size", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE, SC_SIZE, false},
    };
    for (const Row& r : rows) {
        // SetUp is rerun so each row gets a fresh program with the row's style.
        SetUp(); // a fresh session for each row
        g_style = r.style;
        start();
        // The Move item is greyed through the system menu before the command is posted.
        if (r.grey_move) EnableMenuItem(GetSystemMenu(g_win, FALSE), SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
        RECT before = rect();
        PostMessage(g_win, WM_SYSCOMMAND, r.command, 0);
        a.idle();
        EXPECT_EQ(GetCapture(), 0) << r.what << ": no tracking loop";
        // Without a tracking loop these keys must leave the window where it was.
        keys({"Right", "Down", "Enter"});
        EXPECT_TRUE(same_rect(rect(), before)) << r.what;
    }
}

TEST_F(KeyboardMove, AnIconMovesFromTheKeyboard) {
    g_style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE;
    start();
    RECT before = rect();
    PostMessage(g_win, WM_SYSCOMMAND, SC_MOVE, 0);
    a.idle();
    EXPECT_EQ(GetCapture(), g_win);
    // Two Ups at eight pixels each lower the top by 16. The icon stays minimized and keeps its
    // left edge.
    keys({"Up", "Up", "Enter"});
    RECT after = rect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top - 16) << text_of(after);
    EXPECT_TRUE(IsIconic(g_win));
}
