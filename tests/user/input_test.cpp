// Mouse, keyboard, capture, focus and activation.
#include "user/input.h"
#include "user_fixture.h"

using orv::user::key_event;
using orv::user::mouse_button;
using orv::user::mouse_move;
using orv::user::MouseButton;

namespace {

// Presses and releases the left button at one point. Two calls in a row at the same point, with no
// clock advance between them, fall within the double-click time and distance.
void click_at(int x, int y) {
    mouse_move(x, y);
    mouse_button(MouseButton::Left, true);
    mouse_button(MouseButton::Left, false);
}

// Keeps, in arrival order, every left, right or middle button message the log holds for hwnd,
// since that range runs from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK. Other windows' messages and
// non-button messages are skipped.
std::vector<UINT> button_messages(HWND hwnd) {
    std::vector<UINT> out;
    for (auto& r : received())
        if (r.hwnd == hwnd && r.msg >= WM_LBUTTONDOWN && r.msg <= WM_MBUTTONDBLCLK) out.push_back(r.msg);
    return out;
}

// Holds what GetKeyState(VK_CONTROL) answered inside the procedure while it handled the Delete
// key-down. A negative value means Control was down at that message.
int key_state_seen = 0;
// Forwards every message to recording_proc, so the key messages still reach received() as they do
// for other windows.
LRESULT key_state_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN && wParam == VK_DELETE) key_state_seen = GetKeyState(VK_CONTROL);
    return recording_proc(hwnd, msg, wParam, lParam);
}

} // namespace

// "Rec" is expected to produce double clicks and "Plain" not. The second press at the same spot
// becomes WM_LBUTTONDBLCLK only for "Rec", while "Plain" gets two ordinary presses.
TEST_F(UserTest, DoubleClicksOnlyForClassesThatAskForThem) {
    HWND dbl = top("Dbl", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, "Rec");
    HWND plain = top("Plain", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100}, 0, "Plain");
    click_at(50, 50);
    click_at(50, 50);
    click_at(250, 50);
    click_at(250, 50);
    pump();
    EXPECT_EQ(button_messages(dbl),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    EXPECT_EQ(button_messages(plain),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // Too slow, or too far apart, is two single clicks.
    received().clear();
    click_at(50, 50);
    // Waiting one millisecond past the double-click time makes the next press a new first click.
    orv::core::advance_virtual_clock(GetDoubleClickTime() + 1);
    click_at(50, 50);
    // Immediate but ten pixels to the right of the previous click, so it counts as a fresh single
    // click, not a double click.
    click_at(60, 50);
    pump();
    EXPECT_EQ(button_messages(dbl), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                                       WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(UserTest, MouseMessagesCarryClientCoordinatesAndKeys) {
    // With the one-pixel border, the client origin is at (101, 101). The click at (111, 121)
    // therefore arrives as (10, 20), with MK_SHIFT because Shift is held.
    HWND w = top("W", WS_POPUP | WS_VISIBLE | WS_BORDER, {100, 100, 200, 200});
    HWND other = top("Other", WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
    key_event(VK_SHIFT, true);
    mouse_move(111, 121);
    mouse_button(MouseButton::Right, true);
    pump();
    ASSERT_FALSE(received().empty());
    const Received& r = received().back();
    EXPECT_EQ(r.msg, WM_RBUTTONDOWN);
    EXPECT_EQ(r.hwnd, w);
    EXPECT_EQ(r.wParam, MK_RBUTTON | MK_SHIFT);
    // The casts to INT16 keep negative client coordinates signed, which the captured case below
    // depends on.
    EXPECT_EQ(static_cast<INT16>(LOWORD(r.lParam)), 10); // inside the one-pixel border
    EXPECT_EQ(static_cast<INT16>(HIWORD(r.lParam)), 20);
    key_event(VK_SHIFT, false);
    mouse_button(MouseButton::Right, false);

    // With the capture, the mouse goes to the capturing window even outside it.
    SetCapture(w);
    received().clear();
    // Outside w, but captured: (350 - 101, 90 - 101) gives the client point (249, -11).
    mouse_move(350, 90);
    mouse_button(MouseButton::Left, true);
    pump();
    ASSERT_FALSE(received().empty());
    EXPECT_EQ(received().back().hwnd, w);
    EXPECT_EQ(static_cast<INT16>(LOWORD(received().back().lParam)), 249);
    EXPECT_EQ(static_cast<INT16>(HIWORD(received().back().lParam)), -11);
    // The high bit, and so a negative value, marks the button as down at the time of the call,
    // independent of any message.
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    ReleaseCapture();
    mouse_button(MouseButton::Left, false);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 350);
    (void)other;
}

TEST_F(UserTest, KeysBecomeCharactersInTheAnsiCodePage) {
    // A new visible overlapped window takes the focus, so keys go to it.
    HWND w = top("Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetFocus(), w);
    struct Row {
        std::vector<int> modifiers;
        int vk;
        UINT down_msg;
        int character; // -1: none
        UINT char_msg;
    } rows[] = {
        {{}, 'A', WM_KEYDOWN, 'a', WM_CHAR},
        {{VK_SHIFT}, 'A', WM_KEYDOWN, 'A', WM_CHAR},
        {{VK_SHIFT}, '1', WM_KEYDOWN, '!', WM_CHAR},
        {{VK_CONTROL}, 'C', WM_KEYDOWN, 3, WM_CHAR},
        {{VK_MENU}, 'A', WM_SYSKEYDOWN, 'a', WM_SYSCHAR},
        {{}, VK_RETURN, WM_KEYDOWN, '\r', WM_CHAR},
        {{}, VK_TAB, WM_KEYDOWN, '\t', WM_CHAR},
        {{}, VK_BACK, WM_KEYDOWN, 8, WM_CHAR},
        {{}, VK_DELETE, WM_KEYDOWN, -1, 0},
        {{VK_SHIFT}, VK_INSERT, WM_KEYDOWN, -1, 0},
        {{}, VK_F1, WM_KEYDOWN, -1, 0},
    };
    // For each row, modifiers go down in order, the key goes down and up, then the modifiers come
    // up, all before pump(). Only the last WM_CHAR or WM_SYSCHAR is kept. Rows with no character
    // leave ch at -1.
    for (const Row& row : rows) {
        received().clear();
        for (int m : row.modifiers)
            key_event(m, true);
        key_event(row.vk, true);
        key_event(row.vk, false);
        for (int m : row.modifiers)
            key_event(m, false);
        pump();
        bool saw_down = false;
        int ch = -1;
        UINT char_msg = 0;
        for (auto& r : received()) {
            if (r.msg == row.down_msg && r.wParam == row.vk) saw_down = true;
            if (r.msg == WM_CHAR || r.msg == WM_SYSCHAR) {
                ch = r.wParam;
                char_msg = r.msg;
            }
        }
        EXPECT_TRUE(saw_down) << row.vk;
        EXPECT_EQ(ch, row.character) << row.vk;
        // The kind of character message is checked only for rows that produce one.
        if (row.character >= 0) {
            EXPECT_EQ(char_msg, row.char_msg) << row.vk;
        }
    }
    // Caps Lock toggles upper case.
    key_event(VK_CAPITAL, true);
    key_event(VK_CAPITAL, false);
    received().clear();
    key_event('Q', true);
    pump();
    EXPECT_EQ(received().back().wParam, 'Q');
}

TEST_F(UserTest, GetKeyStateReportsTheMomentOfTheMessage) {
    register_class("KeyState", 0, key_state_proc);
    top("K", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 100, 100}, 0, "KeyState");
    key_event(VK_CONTROL, true);
    key_event(VK_DELETE, true);
    key_event(VK_DELETE, false);
    // All four events are queued before pump(), so the procedure must see Control as down at its
    // message time, even though it is already up.
    key_event(VK_CONTROL, false); // released before the program looks
    pump();
    EXPECT_LT(key_state_seen, 0);
    // After the queue is drained, the current state shows Control up (high bit clear).
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
    // SetKeyboardState changes what GetKeyState answers.
    BYTE keys[256];
    GetKeyboardState(keys);
    // 0x80 in a key's byte marks it as down, so GetKeyState then answers negative.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
}

TEST_F(UserTest, FocusMovesWithKillFocusBeforeSetFocus) {
    HWND main = top("Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = child(main, 1, {0, 0, 20, 20});
    HWND b = child(main, 2, {20, 0, 40, 20});
    // SetFocus answers the previous focus window; the new main window held it.
    EXPECT_EQ(SetFocus(a), main);
    received().clear();
    EXPECT_EQ(SetFocus(b), a);
    // Exactly two messages: the loser hears first and is told the winner, then the winner hears
    // and is told the loser.
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].hwnd, a);
    EXPECT_EQ(received()[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(received()[0].wParam, b);
    EXPECT_EQ(received()[1].hwnd, b);
    EXPECT_EQ(received()[1].msg, WM_SETFOCUS);
    EXPECT_EQ(received()[1].wParam, a);
    // Disabling the focus window takes the focus away; keys then go to the active window as system keys.
    EXPECT_FALSE(EnableWindow(b, FALSE));
    EXPECT_FALSE(IsWindowEnabled(b));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_TRUE(EnableWindow(b, TRUE));
    received().clear();
    key_event('X', true);
    pump();
    ASSERT_FALSE(received().empty());
    EXPECT_EQ(received()[0].hwnd, main);
    // With no focus window, a plain key arrives at the active window as WM_SYSKEYDOWN.
    EXPECT_EQ(received()[0].msg, WM_SYSKEYDOWN);
}

TEST_F(UserTest, ActivationMessagesBetweenTwoWindows) {
    // B is created last, so it is active and focused before the click.
    HWND a = top("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    HWND b = top("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    received().clear();
    click_at(100, 100); // into A's client area
    pump();
    std::vector<std::pair<HWND, UINT>> got;
    for (auto& r : received())
        if (r.msg == WM_ACTIVATE || r.msg == WM_NCACTIVATE || r.msg == WM_MOUSEACTIVATE ||
            r.msg == WM_SETFOCUS || r.msg == WM_KILLFOCUS || r.msg == WM_LBUTTONDOWN)
            got.emplace_back(r.hwnd, r.msg);
    // The expected order: mouse activation asked of A, B deactivated (caption, then window), A
    // activated likewise, focus moved from B to A, and only then the button press.
    std::vector<std::pair<HWND, UINT>> want = {{a, WM_MOUSEACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_ACTIVATE},
                                               {a, WM_NCACTIVATE},    {a, WM_ACTIVATE},   {b, WM_KILLFOCUS},
                                               {a, WM_SETFOCUS},      {a, WM_LBUTTONDOWN}};
    EXPECT_EQ(got, want);
    for (auto& r : received())
        if (r.hwnd == a && r.msg == WM_ACTIVATE) {
            EXPECT_EQ(r.wParam, WA_CLICKACTIVE);
            // lParam's low word names the window losing activation.
            EXPECT_EQ(LOWORD(r.lParam), b);
        }
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), a); // activation brought it to the top
}

TEST_F(UserTest, ADisabledOwnerSendsClicksToItsModalPopup) {
    HWND owner = top("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND popup = top("Modal", WS_POPUP | WS_CAPTION | WS_VISIBLE, {400, 0, 500, 100}, owner);
    // Disabling the owner leaves its owned popup active.
    EnableWindow(owner, FALSE);
    EXPECT_EQ(GetActiveWindow(), popup);
    received().clear();
    click_at(150, 150);
    pump();
    // A click on the disabled owner delivers no button messages to it, and activation stays with
    // the popup.
    EXPECT_TRUE(button_messages(owner).empty());
    EXPECT_EQ(GetActiveWindow(), popup);
}

TEST_F(UserTest, StaticsPassClicksThroughToWhatLiesBeneath) {
    WNDCLASS wc;
    // Answering WM_NCHITTEST with HTTRANSPARENT makes mouse input fall through to the window
    // beneath. WindowFromPoint still reports the label.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_NCHITTEST) return HTTRANSPARENT;
        return recording_proc(h, m, w, l);
    };
    wc.hInstance = kInstance;
    wc.lpszClassName = "Label";
    RegisterClass(&wc);
    HWND dlg = top("Dialog", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND label = child(dlg, 3, {10, 10, 100, 30}, WS_CHILD | WS_VISIBLE, "Label");
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), label);
    click_at(20, 20);
    pump();
    EXPECT_TRUE(button_messages(label).empty());
    EXPECT_EQ(button_messages(dlg), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

    // A group frame stacked above a button lets the button take the click beneath it.
    HWND frame = child(dlg, 4, {40, 100, 190, 190}, WS_CHILD | WS_VISIBLE, "Label");
    HWND button = child(dlg, 5, {60, 120, 120, 150}, WS_CHILD | WS_VISIBLE, "Rec");
    // The frame, created before the button, is asserted to lie above it at this point.
    ASSERT_EQ(WindowFromPoint(POINT{70, 130}), frame); // the frame lies on top
    received().clear();
    click_at(70, 130);
    // Inside the frame but outside the button, so the click falls through to the dialog.
    click_at(150, 170); // the frame's empty part: the dialog
    pump();
    EXPECT_EQ(button_messages(button), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(button_messages(dlg), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(button_messages(frame).empty());
}

TEST_F(UserTest, DraggingTheCaptionMovesTheWindow) {
    HWND w = top("Drag me", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
    // Pressing on the caption and moving by (50, 50) moves the window: {100, 100, 300, 250}
    // becomes {150, 150, 350, 300}, width unchanged.
    mouse_move(200, 110); // on the caption
    mouse_button(MouseButton::Left, true);
    mouse_move(250, 160);
    mouse_button(MouseButton::Left, false);
    pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right - r.left, 200);
    // Dragging the bottom-right corner sizes it.
    mouse_move(r.right - 1, r.bottom - 1);
    mouse_button(MouseButton::Left, true);
    mouse_move(r.right + 19, r.bottom + 9);
    mouse_button(MouseButton::Left, false);
    pump();
    RECT s;
    GetWindowRect(w, &s);
    EXPECT_EQ(s.right - s.left, 220);
    EXPECT_EQ(s.bottom - s.top, 160);
    // A double click on the caption maximizes; the minimize button minimizes.
    click_at(200, 160);
    click_at(200, 160);
    pump();
    EXPECT_TRUE(IsZoomed(w));
    RECT m;
    GetWindowRect(w, &m);
    // One button width plus eight pixels left of the right edge, ten pixels down, is the point the
    // test expects on the minimize button.
    mouse_move(m.right - GetSystemMetrics(SM_CXSIZE) - 8, m.top + 10);
    mouse_button(MouseButton::Left, true);
    mouse_button(MouseButton::Left, false);
    pump();
    EXPECT_TRUE(IsIconic(w));
}
