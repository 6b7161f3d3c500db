// Creating, destroying, showing, stacking and finding windows: message-sequence tables.
#include "user_fixture.h"

namespace {

// Filled by refuses_create so the test can check that lpCreateParams reached WM_CREATE.
LPVOID seen_param = nullptr;
// Logs WM_CREATE itself, since recording_proc is not reached for it, then returns -1 to refuse
// creation.
LRESULT refuses_create(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        seen_param = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
        received().push_back(Received{hwnd, msg, wParam, lParam});
        return -1;
    }
    return recording_proc(hwnd, msg, wParam, lParam);
}

// Set by the test before each restore to choose the answer to WM_QUERYOPEN.
BOOL QUERYOPEN_ANSWER = FALSE;
LRESULT query_open(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYOPEN) {
        received().push_back(Received{hwnd, msg, wParam, lParam});
        return QUERYOPEN_ANSWER;
    }
    return recording_proc(hwnd, msg, wParam, lParam);
}

// A window that hands the activation on to another as it is activated (as a main window may bring
// up its satellites), then lets DefWindowProc give itself the focus.
HWND HAND_ON_TO = 0;
// Counts hand-overs. The cap of 1000 stops a loop if the two windows kept activating each other.
int HAND_ON_COUNT = 0;
LRESULT hands_activation_on(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && HAND_ON_TO && ++HAND_ON_COUNT < 1000)
        SetActiveWindow(HAND_ON_TO);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// EnumWindows callback: lp carries the vector's address, and TRUE asks for the enumeration to go
// on.
BOOL collect(HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
}

} // namespace

TEST_F(UserTest, CreationSendsTheTargetsSequence) {
    HWND w = top("Hidden");
    ASSERT_NE(w, 0);
    // A hidden window gets only the six creation messages; no show or activation follows.
    EXPECT_EQ(messages_of(w),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    char text[32];
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 6);
    EXPECT_STREQ(text, "Hidden");
    EXPECT_FALSE(IsWindowVisible(w));

    received().clear();
    HWND v = top("Shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    std::vector<UINT> seq = messages_of(v);
    // The first six messages are the creation sequence checked above, so only what WS_VISIBLE adds
    // after them is compared.
    std::vector<UINT> tail(seq.begin() + 6, seq.end());
    EXPECT_EQ(tail, (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                       WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(GetActiveWindow(), v);
    EXPECT_EQ(GetFocus(), v);
}

TEST_F(UserTest, CreateReturningMinusOneFailsTheWindow) {
    register_class("Refuse", 0, refuses_create);
    int param = 5;
    // WM_CREATE's -1 makes creation return 0. The window still receives WM_DESTROY and
    // WM_NCDESTROY, so all_messages is used because there is no handle to filter on.
    HWND w = CreateWindow("Refuse", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, kInstance, &param);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(seen_param, &param);
    EXPECT_EQ(all_messages(), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                                 WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(UserTest, DestructionOrderOfChildrenAndOwnedWindows) {
    HWND main = top("Main");
    HWND kid = child(main, 5, {0, 0, 10, 10});
    HWND grandkid = child(kid, 6, {0, 0, 5, 5});
    // The popup's owner is given as kid, a child window, but GetParent and GW_OWNER both report
    // main, its top-level window.
    HWND popup = top("Popup", WS_POPUP | WS_CAPTION, {10, 10, 60, 60}, kid); // owned by main's top level
    EXPECT_EQ(GetParent(popup), main);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
    EXPECT_EQ(GetParent(kid), main);
    received().clear();
    EXPECT_TRUE(DestroyWindow(main));
    std::vector<std::pair<HWND, UINT>> got;
    for (auto& r : received())
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) got.emplace_back(r.hwnd, r.msg);
    // WM_DESTROY goes parent first and WM_NCDESTROY child first. The owned popup is destroyed
    // after main's children but before main's own WM_NCDESTROY.
    std::vector<std::pair<HWND, UINT>> want = {
        {main, WM_DESTROY},  {kid, WM_DESTROY},   {grandkid, WM_DESTROY}, {grandkid, WM_NCDESTROY},
        {kid, WM_NCDESTROY}, {popup, WM_DESTROY}, {popup, WM_NCDESTROY},  {main, WM_NCDESTROY}};
    EXPECT_EQ(got, want);
    for (HWND h : {main, kid, grandkid, popup})
        EXPECT_FALSE(IsWindow(h));
    // A second destroy of a dead handle fails.
    EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(UserTest, MinimizeAndRestoreSequences) {
    HWND w = top("Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT before;
    GetWindowRect(w, &before);
    received().clear();
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    bool sized_minimized = false;
    for (auto& r : received())
        if (r.hwnd == w && r.msg == WM_SIZE) sized_minimized = r.wParam == SIZE_MINIMIZED;
    EXPECT_TRUE(sized_minimized);
    // The window is its icon now: 32 x 32 on the bottom row of the desktop.
    RECT icon;
    GetWindowRect(w, &icon);
    EXPECT_EQ(icon.right - icon.left, GetSystemMetrics(SM_CXICON));
    // With a 600-pixel-high screen, the icon's top lies within one icon spacing of the bottom
    // edge.
    EXPECT_GT(icon.top, 600 - GetSystemMetrics(SM_CYICONSPACING) - 1);
    // Moving a minimized window moves its icon, and the desktop repaints where its title was.
    const POINT old_title{(icon.left + icon.right) / 2, icon.bottom + 8};
    // Clears the desktop's update region so only the move's invalidation is found afterwards.
    ValidateRect(GetDesktopWindow(), nullptr);
    MoveWindow(w, 300, 200, 32, 32, TRUE);
    GetWindowRect(w, &icon);
    EXPECT_EQ(icon.left, 300);
    EXPECT_EQ(icon.top, 200);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(GetDesktopWindow(), update, FALSE);
    EXPECT_TRUE(PtInRegion(update, old_title.x, old_title.y));
    EXPECT_TRUE(PtInRegion(update, (icon.left + icon.right) / 2, icon.bottom + 8));
    DeleteObject(update);

    received().clear();
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
    RECT after;
    GetWindowRect(w, &after);
    // Restoring brings back the window's left and bottom edges from before it was minimized.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(GetActiveWindow(), w);
    // Minimized again, the icon comes back where it was moved to.
    ShowWindow(w, SW_MINIMIZE);
    GetWindowRect(w, &icon);
    EXPECT_EQ(icon.left, 300);
}

TEST_F(UserTest, AnActivationHandedOnIsNotTakenBackByTheFocus) {
    register_class("HandsOn", 0, hands_activation_on);
    HWND other = top("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND w = top("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250}, 0, "HandsOn");
    SetActiveWindow(other);
    HAND_ON_TO = other;
    HAND_ON_COUNT = 0;
    // w's WM_ACTIVATE hands the activation to other; a count of exactly 1 shows w was not
    // activated a second time by taking the focus.
    SetActiveWindow(w);
    HAND_ON_TO = 0;
    // One hand-over, not a round of activations bouncing between the two windows.
    EXPECT_EQ(HAND_ON_COUNT, 1);
    EXPECT_EQ(GetActiveWindow(), other);
}

TEST_F(UserTest, OwnedPopupsHideWithTheirOwnerButOwnedOverlappedWindowsStay) {
    HWND main = top("Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND popup = top("Search", WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 150, 150}, main);
    HWND icon = top("Drive", WS_OVERLAPPED | WS_VISIBLE, {50, 50, 150, 150}, main);
    // Minimizing main hides its owned popup but leaves its owned overlapped window visible.
    ShowWindow(main, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_TRUE(IsWindowVisible(icon));
    ShowWindow(main, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(popup));
}

TEST_F(UserTest, OpeningAnIconAsksTheProgram) {
    register_class("Query", CS_DBLCLKS, query_open);
    HWND w = top("Q", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 200, 200}, 0, "Query");
    ShowWindow(w, SW_MINIMIZE);
    // A FALSE answer refuses the restore, so the window stays iconic.
    QUERYOPEN_ANSWER = FALSE;
    SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsIconic(w));
    QUERYOPEN_ANSWER = TRUE;
    SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(w));
    // Closing by the system command goes through WM_CLOSE to destruction.
    SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(UserTest, ShowWindowCommandsTable) {
    struct Row {
        int cmd;
        bool visible, iconic, zoomed, active;
    };
    // Each row uses a fresh pair in which the visible "Other" is already active. For example,
    // SW_MINIMIZE leaves w visible and iconic but not active.
    const Row rows[] = {
        {SW_SHOWNORMAL, true, false, false, true},      {SW_SHOWNA, true, false, false, false},
        {SW_SHOWNOACTIVATE, true, false, false, false}, {SW_SHOW, true, false, false, true},
        {SW_SHOWMINIMIZED, true, true, false, true},    {SW_SHOWMINNOACTIVE, true, true, false, false},
        {SW_MINIMIZE, true, true, false, false},        {SW_SHOWMAXIMIZED, true, false, true, true},
        {SW_HIDE, false, false, false, false},
    };
    for (const Row& row : rows) {
        HWND other = top("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        HWND w = top("W");
        EXPECT_EQ(GetActiveWindow(), other);
        ShowWindow(w, row.cmd);
        EXPECT_EQ(IsWindowVisible(w) != 0, row.visible) << row.cmd;
        EXPECT_EQ(IsIconic(w) != 0, row.iconic) << row.cmd;
        EXPECT_EQ(IsZoomed(w) != 0, row.zoomed) << row.cmd;
        EXPECT_EQ(GetActiveWindow() == w, row.active) << row.cmd;
        DestroyWindow(w);
        DestroyWindow(other);
    }
    // A maximized window covers the screen with its frame outside.
    HWND m = top("M");
    ShowWindow(m, SW_SHOWMAXIMIZED);
    RECT c;
    GetClientRect(m, &c);
    // On an 800-pixel-wide screen, a maximized window's client area spans the full width because
    // the frame lies outside it.
    EXPECT_EQ(c.right, 800);
}

TEST_F(UserTest, StackingFindingAndEnumerating) {
    HWND a = top("Alpha", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = top("Beta", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND c = top("Gamma", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Newest on top.
    std::vector<HWND> order;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&order));
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], c);
    EXPECT_EQ(order[1], b);
    EXPECT_EQ(order[2], a);
    // Inserting after a window puts the other directly behind it, without moving it.
    RECT before;
    GetWindowRect(a, &before);
    // Inserting a after c puts it directly behind c, while SWP_NOMOVE, SWP_NOSIZE and
    // SWP_NOACTIVATE keep its position, size and c's activation.
    SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    RECT after;
    GetWindowRect(a, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(GetActiveWindow(), c);

    // Class names match regardless of case ("rec", "REC"), and the first match in the stacking
    // order is returned, c for "REC".
    EXPECT_EQ(FindWindow("rec", "Beta"), b);
    EXPECT_EQ(FindWindow(nullptr, "Gamma"), c);
    EXPECT_EQ(FindWindow("REC", nullptr), c);
    EXPECT_EQ(FindWindow("Rec", "gamma"), 0); // titles compare exactly
    EXPECT_EQ(FindWindow("Nope", nullptr), 0);
}

TEST_F(UserTest, CoordinatesOfChildrenInFramedWindows) {
    HWND main = top("Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 50, 400, 350});
    RECT c;
    GetClientRect(main, &c);
    RECT adjusted = c;
    // Converting the client rectangle back with the same style gives the 300 x 300 outer size the
    // window was created with.
    AdjustWindowRect(&adjusted, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(adjusted.right - adjusted.left, 300);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 300);

    // WS_BORDER adds a one-pixel border, so the child's client origin sits one pixel inside its
    // window rectangle.
    HWND kid = child(main, 9, {10, 20, 60, 50}, WS_CHILD | WS_VISIBLE | WS_BORDER);
    POINT p{0, 0};
    ClientToScreen(main, &p);
    RECT kr;
    GetWindowRect(kid, &kr);
    EXPECT_EQ(kr.left, p.x + 10);
    EXPECT_EQ(kr.top, p.y + 20);
    POINT q{kr.left + 1, kr.top + 1}; // inside the border: the client origin
    ScreenToClient(kid, &q);
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(GetDlgCtrlID(kid), 9);
    EXPECT_EQ(GetDlgItem(main, 9), kid);
    EXPECT_TRUE(IsChild(main, kid));
    EXPECT_EQ(WindowFromPoint(POINT{kr.left + 5, kr.top + 5}), kid);
    ShowWindow(kid, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{kr.left + 5, kr.top + 5}), main); // hidden windows are never found
}

TEST_F(UserTest, WindowTextCopiesAtMostNMinusOne) {
    // The title is 12 characters long; a 5-byte buffer receives 4 of them plus the terminator, and
    // the call returns 4.
    HWND w = top("Orvantex 4.1");
    char buf[5];
    EXPECT_EQ(GetWindowText(w, buf, 5), 4);
    EXPECT_STREQ(buf, "Orva");
    EXPECT_EQ(GetWindowTextLength(w), 12);
    SetWindowText(w, "New");
    EXPECT_EQ(FindWindow(nullptr, "New"), w);
}

TEST_F(UserTest, MetricsColoursAndBeeps) {
    // set_screen_size changes the metrics that GetSystemMetrics reports.
    orv::user::set_screen_size(640, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    MessageBeep(0);
    MessageBeep(1);
    // take_beeps returns the beeps in order and empties its list, so a second call returns
    // nothing.
    EXPECT_EQ(orv::user::take_beeps(), (std::vector<UINT>{0, 1}));
    EXPECT_TRUE(orv::user::take_beeps().empty());
}
