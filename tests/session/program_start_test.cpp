// Starting programs by module name: instances, the previous instance, module queries, errors,
// and the end of the session.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "dos/drives.h"
#include "dos/state.h"
#include "session/program_search.h"
#include "session/session_end.h"
#include "session/session_start.h"
#include "shell/program_stub.h"
#include "user_fixture.h"

namespace fs = std::filesystem;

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
UINT inner_exec_result = 0; // what WinExec answered inside the program ("exec:" command lines)

LRESULT notepad_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYENDSESSION || msg == WM_ENDSESSION)
        received().push_back(Received{hwnd, msg, wParam, lParam});
    if (msg == WM_QUERYENDSESSION) return !refuse_end;
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int notepad_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    seen().push_back(Seen{instance, previous, command_line, show});
    if (std::strncmp(command_line, "exec:", 5) == 0) {
        inner_exec_result = WinExec(command_line + 5, SW_SHOWNORMAL);
        return 0;
    }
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
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return static_cast<int>(m.wParam);
}

// A system drive C: in a temporary folder, prepared as a session start prepares it.
class ProgramStart : public UserTest {
  protected:
    fs::path root;

    void SetUp() override {
        UserTest::SetUp();
        orv::dos::reset_module();
        root = fs::temp_directory_path() / ("orv-exec-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        orv::dos::mount('C', root, orv::dos::DriveKind::Fixed);
        DosSetDrive(2, nullptr);
        orv::session::set_session_path("");
        seen().clear();
        inner_exec_result = 0;
        refuse_end = FALSE;
        orv::session::ModuleInfo info;
        info.name = "notepad";
        info.entry = notepad_main;
        orv::session::register_module(info);
        orv::session::set_module_refusal("NOTEPAD", 0);
        orv::session::prepare_session();
    }
    void TearDown() override {
        UserTest::TearDown();
        orv::dos::reset_module();
        orv::session::set_session_path("");
        fs::remove_all(root);
    }
    // Writes a file on C: (host names in upper case are their own DOS names).
    void put(const std::string& relative, const std::string& content) {
        fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void stub(const std::string& relative, const std::string& module) {
        put(relative, orv::shell::stub_text(module));
    }
    // Ends every running copy of the test program.
    void close_all() {
        while (HWND w = FindWindow("Notepad", nullptr)) {
            PostMessage(w, WM_CLOSE, 0, 0);
            orv::user::idle();
        }
        orv::user::idle();
    }
};

} // namespace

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
    } rows[] = {{"", 2},          {"   ", 2}, {"NOSUCH.EXE", 2}, {"NOTEPAD.COM", 2}, {"C:\\X\\NOSUCH", 3},
                {"C:\\NOSUCH", 2}};
    for (const Row& r : rows)
        EXPECT_EQ(WinExec(r.command, SW_SHOWNORMAL), r.expected) << r.command;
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

TEST_F(ProgramStart, WinExecSearchesTheDrivesInOrder) {
    // Stubs of the same name in several places show which one the search reached first.
    stub("WORK/TOOL.EXE", "notepad");
    stub("WINDOWS/TOOL.EXE", "notepad");
    stub("WINDOWS/SYSTEM/SYS.EXE", "notepad");
    stub("UTILS/PATHED.EXE", "notepad");
    stub("APPS/OTHER.EXE", "notepad");
    stub("WORK/GHOST.EXE", "ghost"); // names a module nobody registered
    put("WORK/JUNK.EXE", "MZ but not a program of ours");
    put("WORK/README.TXT", "text");
    ASSERT_EQ(DosChDir("C:\\WORK"), 0);
    orv::session::set_session_path("C:\\NOWHERE; C:\\UTILS");
    orv::session::ModuleInfo hidden;
    hidden.name = "HIDDEN"; // registered after the stubs were written: it has no file
    hidden.entry = notepad_main;
    orv::session::register_module(hidden);
    struct Row {
        const char* command;
        UINT error;       // 0: starts
        const char* path; // the file it started from
    } rows[] = {
        {"TOOL", 0, "C:\\WORK\\TOOL.EXE"}, // the current directory first
        {"tool.exe arg", 0, "C:\\WORK\\TOOL.EXE"},
        {"NOTEPAD", 0, "C:\\WINDOWS\\NOTEPAD.EXE"},        // the stub written at session start
        {"SYS", 0, "C:\\WINDOWS\\SYSTEM\\SYS.EXE"},        // the system directory
        {"PATHED", 0, "C:\\UTILS\\PATHED.EXE"},            // the session's PATH, missing folders skipped
        {"C:\\APPS\\OTHER.EXE", 0, "C:\\APPS\\OTHER.EXE"}, // an explicit path
        {"\\APPS\\OTHER", 0, "C:\\APPS\\OTHER.EXE"},       // ... on the current drive
        {"OTHER", 2, nullptr},                             // not on the search path
        {"HIDDEN", 0, "C:\\WINDOWS\\HIDDEN.EXE"},          // no file: the registered name answers
        {"C:\\WINDOWS\\HIDDEN.EXE", 2, nullptr},           // an explicit path is that file only
        {"JUNK", 11, nullptr},                             // a file that is no stub
        {"README.TXT", 11, nullptr},
        {"GHOST", 11, nullptr}, // a stub of an unknown module
        {"C:\\NOWHERE\\X.EXE", 3, nullptr},
        {"Q:\\X.EXE", 3, nullptr}, // a drive that is not mounted
        {"C:\\WORK\\", 2, nullptr},
    };
    for (const Row& r : rows) {
        UINT got = WinExec(r.command, SW_SHOWNORMAL);
        if (r.error) {
            EXPECT_EQ(got, r.error) << r.command;
            continue;
        }
        ASSERT_GE(got, 32u) << r.command;
        char path[OFS_MAXPATHNAME] = {};
        GetModuleFileName(static_cast<HINSTANCE>(got), path, sizeof path);
        EXPECT_STREQ(path, r.path) << r.command;
        close_all();
    }
}

TEST_F(ProgramStart, ARunningProgramFindsProgramsInItsOwnDirectory) {
    stub("APPS/LAUNCHER.EXE", "notepad");
    stub("APPS/HELPER.EXE", "notepad");
    ASSERT_GE(WinExec("C:\\APPS\\HELPER.EXE", SW_SHOWNORMAL), 32u); // keeps the module's file
    close_all();
    // From the driver (no program file of its own) the helper is out of reach.
    EXPECT_EQ(WinExec("HELPER", SW_SHOWNORMAL), 2u);
    // The launcher, started from C:\APPS, reaches it.
    ASSERT_GE(WinExec("C:\\APPS\\LAUNCHER.EXE exec:HELPER", SW_SHOWNORMAL), 32u);
    orv::user::idle();
    EXPECT_GE(inner_exec_result, 32u);
    close_all();
}

TEST_F(ProgramStart, SessionStartWritesStubsOnlyWhereNoFileIs) {
    // prepare_session wrote the registered program's stub; a file of the user's is never replaced.
    EXPECT_EQ(orv::shell::read_program_stub("C:\\WINDOWS\\NOTEPAD.EXE"), "NOTEPAD");
    put("WINDOWS/NOTEPAD.EXE", "mine");
    orv::session::prepare_session();
    std::ifstream in(root / "WINDOWS" / "NOTEPAD.EXE");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mine");
    EXPECT_EQ(WinExec("NOTEPAD", SW_SHOWNORMAL), 11u);
}

TEST_F(ProgramStart, ShellReadsBuiltInModulesResourcesThroughTheSession) {
    static const std::uint8_t blob[] = {1, 2, 3, 4};
    orv::session::ModuleInfo info;
    info.name = "pictures";
    info.entry = notepad_main;
    info.resource_blob = blob;
    orv::session::register_module(info);
    auto found = orv::shell::module_resource_blob("PICTURES");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->data(), blob);
    EXPECT_EQ(found->size(), sizeof blob);
    EXPECT_FALSE(orv::shell::module_resource_blob("NOTEPAD").has_value()); // registered without resources
    EXPECT_FALSE(orv::shell::module_resource_blob("NOBODY").has_value());
}

TEST_F(ProgramStart, ControlClassesAreThereAfterEverySessionReset) {
    for (int round = 0; round < 2; ++round) {
        for (const char* cls : {"Button", "ListBox", "Edit", "ComboBox", "Static", "ScrollBar"}) {
            WNDCLASS wc;
            EXPECT_TRUE(GetClassInfo(0, cls, &wc)) << cls << " round " << round;
        }
        register_class("Rec", 0, recording_proc); // the reset forgets the test's own classes
        HWND parent = top("Parent");
        HWND button = CreateWindow("button", "OK", WS_CHILD | BS_CHECKBOX, 0, 0, 50, 20, parent,
                                   static_cast<HMENU>(1), kInstance, nullptr);
        ASSERT_NE(button, 0) << "parent " << parent << " round " << round;
        SendMessage(button, WM_USER + 1, 1, 0); // BM_SETCHECK answered by the real button
        EXPECT_EQ(SendMessage(button, WM_USER + 0, 0, 0), 1);
        orv::session::reset_module();
    }
}

namespace {
int returns_at_once(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
} // namespace

TEST_F(ProgramStart, ProgramEndingBeforeItsFirstYieldLeavesNoInstance) {
    orv::session::ModuleInfo info;
    info.name = "quick";
    info.entry = returns_at_once;
    orv::session::register_module(info);
    // Alone, and as a second program next to a running one whose instance must stay.
    UINT alone = WinExec("QUICK", SW_SHOWNORMAL);
    ASSERT_GE(alone, 32u);
    EXPECT_TRUE(orv::session::instances().empty());
    EXPECT_EQ(GetModuleHandle("QUICK"), 0);
    UINT running = WinExec("NOTEPAD", SW_SHOWNORMAL);
    ASSERT_GE(running, 32u);
    ASSERT_GE(WinExec("QUICK", SW_SHOWNORMAL), 32u);
    orv::user::idle();
    ASSERT_EQ(orv::session::instances().size(), 1u);
    EXPECT_EQ(orv::session::instances()[0].handle, running);
    EXPECT_TRUE(IsTask(orv::session::instances()[0].task));
    // A copy that ends at once after starting another program: the new one keeps its own record.
    ASSERT_GE(WinExec("NOTEPAD exec:NOTEPAD", SW_SHOWNORMAL), 32u);
    EXPECT_GE(inner_exec_result, 32u);
    ASSERT_EQ(orv::session::instances().size(), 2u);
    for (const auto& i : orv::session::instances())
        EXPECT_TRUE(IsTask(i.task)) << i.handle;
    EXPECT_TRUE(orv::session::end_session(false));
    EXPECT_TRUE(orv::session::instances().empty());
}
