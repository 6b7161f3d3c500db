// Window classes, class and window words, subclassing.
#include "user_fixture.h"

namespace {

LRESULT other_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int subclass_calls = 0;
LONG previous_proc = 0;
LRESULT counting_subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 7) ++subclass_calls;
    return CallWindowProc(previous_proc, hwnd, msg, wParam, lParam);
}

LRESULT answers_user(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 7) return 77;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

TEST_F(UserTest, RegistrationRulesAndLookup) {
    // Same name for the same program fails, whatever the case; another program may reuse it.
    EXPECT_EQ(register_class("rec", 0, other_proc), 0);
    WNDCLASS wc;
    wc.lpfnWndProc = other_proc;
    wc.hInstance = 0x999;
    wc.lpszClassName = "Rec";
    EXPECT_NE(RegisterClass(&wc), 0);
    // A class without procedure or name is refused.
    wc.lpszClassName = nullptr;
    EXPECT_EQ(RegisterClass(&wc), 0);

    // A global class is found from any program; the program's own class comes first.
    register_class("Meter", CS_GLOBALCLASS, other_proc, 4);
    WNDCLASS info;
    ASSERT_TRUE(GetClassInfo(0x777, "METER", &info));
    EXPECT_EQ(info.cbWndExtra, 4);
    EXPECT_EQ(info.lpfnWndProc, other_proc);
    ASSERT_TRUE(GetClassInfo(0x999, "rec", &info));
    EXPECT_EQ(info.lpfnWndProc, other_proc);
    ASSERT_TRUE(GetClassInfo(kInstance, "rec", &info));
    EXPECT_EQ(info.lpfnWndProc, recording_proc);
    EXPECT_FALSE(GetClassInfo(kInstance, "NoSuchClass", &info));
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, kInstance, nullptr), 0);

    // A class with live windows cannot go.
    HWND w = top("x", WS_OVERLAPPED);
    EXPECT_FALSE(UnregisterClass("Rec", kInstance));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("Rec", kInstance));
}

TEST_F(UserTest, ExtraBytesReadAsWordsAndLongs) {
    register_class("Extra", 0, other_proc, 6, 4);
    HWND a = top("a", WS_OVERLAPPED, {0, 0, 50, 50}, 0, "Extra");
    HWND b = top("b", WS_OVERLAPPED, {0, 0, 50, 50}, 0, "Extra");
    EXPECT_EQ(GetWindowWord(a, 0), 0);
    EXPECT_EQ(SetWindowWord(a, 0, 0x1234), 0);
    EXPECT_EQ(SetWindowWord(a, 2, 0xABCD), 0);
    EXPECT_EQ(GetWindowLong(a, 0), static_cast<LONG>(0xABCD1234)); // little endian, as on the target
    EXPECT_EQ(SetWindowLong(a, 2, 0x01020304), static_cast<LONG>(0xABCD));
    EXPECT_EQ(GetWindowWord(a, 4), 0x0102);
    // Out of range reads give 0 and writes change nothing.
    EXPECT_EQ(GetWindowWord(a, 5), 0);
    EXPECT_EQ(SetWindowLong(a, 3, 5), 0);
    EXPECT_EQ(GetWindowWord(b, 0), 0); // each window has its own bytes
    EXPECT_EQ(GetWindowWord(a, GWW_HINSTANCE), kInstance);

    // Class words are shared by every window of the class.
    SetClassWord(a, 2, 0x5555);
    EXPECT_EQ(GetClassWord(b, 2), 0x5555);
    SetClassWord(a, GCW_HBRBACKGROUND, 0x0042);
    EXPECT_EQ(GetClassWord(b, GCW_HBRBACKGROUND), 0x0042);
    EXPECT_EQ(GetClassWord(b, GCW_CBWNDEXTRA), 6);
}

TEST_F(UserTest, SubclassingThroughWindowProcValues) {
    register_class("Answer", 0, answers_user);
    HWND w = top("s", WS_OVERLAPPED, {0, 0, 50, 50}, 0, "Answer");
    previous_proc = SetWindowLong(w, GWL_WNDPROC, counting_subclass);
    ASSERT_NE(previous_proc, 0);
    EXPECT_EQ(LongToProc(previous_proc), answers_user);
    EXPECT_EQ(SendMessage(w, WM_USER + 7, 0, 0), 77);
    EXPECT_EQ(subclass_calls, 1);
    // Putting the old value back restores the class procedure.
    SetWindowLong(w, GWL_WNDPROC, previous_proc);
    EXPECT_EQ(SendMessage(w, WM_USER + 7, 0, 0), 77);
    EXPECT_EQ(subclass_calls, 1);
    // A value that names no procedure is refused.
    EXPECT_EQ(SetWindowLong(w, GWL_WNDPROC, LONG{12345}), 0);
    EXPECT_EQ(SendMessage(w, WM_USER + 7, 0, 0), 77);
}
