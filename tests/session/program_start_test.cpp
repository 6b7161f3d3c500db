// Starting programs by module name: instances, the previous instance, module queries, errors,
// and the end of the session.
#include <cstring>

#include "session/session_end.h"
#include "user_fixture.h"

namespace {

struct Seen {
    HINSTANCE instance;
    HINSTANCE previous;
    std::string command_line;
    int show;
};
std::vector<Seen>& seen() {
    static std::vector<Seen> v;
    return v;
}
BOOL refuse_end = FALSE;

LRESULT notepad_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYENDSESSION || msg == WM_ENDSESSION) received().push_back(Received{hwnd, msg, wParam, lParam});
    if (msg == WM_QUERYENDSESSION) return !refuse_end;
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int notepad_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    seen().push_back(Seen{instance, previous, command_line, show});
    if (!previous) {
        WNDCLASS wc;
        wc.lpfnWndProc = notepad_proc;
        wc.hInstance = instance;
        wc.lpszClassName = "Notepad";
        RegisterClass(&wc);
    }
    HWND w = CreateWindow("Notepad", "Notepad", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, instance, nullptr);
    ShowWindow(w, show);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return static_cast<int>(m.wParam);
}

class ProgramStart : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        seen().clear();
        refuse_end = FALSE;
        orv::session::ModuleInfo info;
        info.name = "notepad";
        info.entry = notepad_main;
        orv::session::register_module(info);
        orv::session::set_module_refusal("NOTEPAD", 0);
    }
};

}  // namespace

TEST_F(ProgramStart, WinExecStartsARegisteredModule) {
    UINT first = WinExec("C:\\WINDOWS\\NOTEPAD.EXE  C:\\DOCS\\README.TXT", SW_SHOWNORMAL);
    ASSERT_GE(first, 32u);
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].instance, first);
    EXPECT_EQ(seen()[0].previous, 0);
    EXPECT_EQ(seen()[0].command_line, "C:\\DOCS\\README.TXT");
    EXPECT_EQ(seen()[0].show, SW_SHOWNORMAL);
    // The program's window exists and carries the instance WinExec returned.
    HWND w = FindWindow("Notepad", nullptr);
    ASSERT_NE(w, 0);
    EXPECT_EQ(GetWindowWord(w, GWW_HINSTANCE), first);
    EXPECT_TRUE(IsWindowVisible(w));

    UINT second = WinExec("notepad", SW_SHOWMINIMIZED);
    ASSERT_GE(second, 32u);
    EXPECT_NE(second, first);
    EXPECT_EQ(seen()[1].previous, first);
    EXPECT_EQ(GetModuleUsage(first), 2);

    HMODULE mod = GetModuleHandle("NOTEPAD.EXE");
    EXPECT_NE(mod, 0);
    EXPECT_EQ(GetModuleHandle("notepad"), mod);
    char path[80];
    EXPECT_EQ(GetModuleFileName(first, path, sizeof path), 22);
    EXPECT_STREQ(path, "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(GetModuleFileName(mod, path, 8), 7);
    EXPECT_STREQ(path, "C:\\WIND");
    ASSERT_EQ(orv::session::exec_log().size(), 2u);
    EXPECT_EQ(orv::session::exec_log()[1].result, second);
}

TEST_F(ProgramStart, WinExecErrorsTable) {
    struct Row {
        const char* command;
        UINT expected;
    } rows[] = {{"", 2}, {"   ", 2}, {"NOSUCH.EXE", 2}, {"NOTEPAD.COM", 2}, {"C:\\X\\NOSUCH", 2}};
    for (const Row& r : rows) EXPECT_EQ(WinExec(r.command, SW_SHOWNORMAL), r.expected) << r.command;
    orv::session::set_module_refusal("notepad", 8);
    EXPECT_EQ(WinExec("NOTEPAD", SW_SHOWNORMAL), 8u);
    EXPECT_TRUE(seen().empty());
}

TEST_F(ProgramStart, InstanceGoesWhenTheProgramEnds) {
    UINT inst = WinExec("NOTEPAD", SW_SHOWNORMAL);
    HWND w = FindWindow("Notepad", nullptr);
    ASSERT_TRUE(IsWindow(w));
    PostMessage(w, WM_CLOSE, 0, 0);
    orv::user::idle();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(orv::session::find_instance(inst), nullptr);
    EXPECT_EQ(GetModuleHandle("NOTEPAD"), 0);
    // A new start is a first instance again.
    WinExec("NOTEPAD", SW_SHOWNORMAL);
    EXPECT_EQ(seen().back().previous, 0);
}

TEST_F(ProgramStart, SessionEndAsksEveryProgramThenEndsThem) {
    WinExec("NOTEPAD", SW_SHOWNORMAL);
    HWND w = FindWindow("Notepad", nullptr);
    refuse_end = TRUE;
    EXPECT_FALSE(orv::session::end_session(false));
    EXPECT_TRUE(IsWindow(w));
    received().clear();
    refuse_end = FALSE;
    EXPECT_TRUE(orv::session::end_session(false));
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].msg, WM_QUERYENDSESSION);
    EXPECT_EQ(received()[1].msg, WM_ENDSESSION);
    EXPECT_EQ(received()[1].wParam, TRUE);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_TRUE(orv::session::instances().empty());
    EXPECT_TRUE(orv::session::session_ended());
}
