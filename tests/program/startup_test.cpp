// Start-up of ORVANTEX.EXE: the first run and its settings file, the layout the screen calls for,
// the saved place, a second start, and the failures that end the start.
#include <sstream>
#include <utility>

#include "program_fixture.h"
#include "session/session_end.h"

namespace program_test {
namespace {

// The key block SaveSettings writes for a record that holds nothing but the defaults.
const char* const kDefaultKeyBlock =
    "[orvantex]\r\nPathName = 0\r\n\\ to / = 0\r\nEntries = 20\r\nMinimize on Use = 0\r\n"
    "Prompt on Overwrite = 8\r\nPrompt on Delete = 8\r\nShow Selected Only = 8\r\nMedium File Size = 100\r\n"
    "Med Col = 16711935\r\nLar Col = 255\r\nOld Col = 16711680\r\nNew Col = 32768\r\nArc Col = 16711680\r\n"
    "Hid Col = 16777215\r\nSys Col = 255\r\nRdo Col = 16711935\r\nDbk Col = 12632256\r\nVbk Col = "
    "12632256\r\n"
    "Unh Col = 0\r\nVtx Col = 0\r\nSel Col = 255\r\nLarge File Size = 500\r\nNew Days = 7\r\nOld Days = "
    "365\r\n"
    "Sort Type = 201\r\nSort Descending = 0\r\nPreserve Date = 8\r\nPrompt on Directory Delete = 8\r\n"
    "Mouse Action = 103\r\nDate/Time Opt = 99\r\nInclude/All Files = 0\r\nExtended Selection = 1\r\n"
    "Lock Icons = 1\r\nShow Icons = 1\r\n";

// The first start only creates an empty settings file after one information notice; the defaults
// are written at exit, and the exit must not show the notice a second time.
TEST_F(ProgramRun, FirstRunAnnouncesTheSettingsFileAndWritesTheDefaultsAtExit) {
    start();
    ASSERT_EQ(boxes_saying("Creating new orvantex.ini file:"), 1);
    const auto& notice = orv::user::message_box_log().front();
    EXPECT_EQ(notice.caption, "Orvantex");
    EXPECT_EQ(notice.style & 0xF0u, 0x40u); // information icon
    ASSERT_TRUE(fs::exists(settings_file()));
    EXPECT_EQ(fs::file_size(settings_file()), 0u) << "the first run only creates the file";

    exit_program();
    EXPECT_FALSE(program_running());
    std::string file = read_bytes(settings_file());
    // Compares the exact prefix, so each key's spelling, order, spacing and CRLF ending is fixed,
    // not merely present.
    ASSERT_EQ(file.substr(0, std::string(kDefaultKeyBlock).size()), kDefaultKeyBlock);
    std::string rest = file.substr(std::string(kDefaultKeyBlock).size());
    // rfind starting at 0 can only match at index 0, so this is a starts-with test: the editor
    // line and the empty file-pattern slot follow the key block directly.
    EXPECT_EQ(rest.rfind("Editor Path =notepad.exe  \r\nDefFileSpec00=\r\n", 0), 0u) << rest.substr(0, 80);
    // The directory the run ended in heads the history; the main window never moved from its
    // first-run place (the hard-drive icon's place follows it), and the clipboard history is empty.
    EXPECT_NE(rest.find("\r\nPathSpec00=c:\\\r\nPathSpec01=\r\n"), std::string::npos);
    // Floppy24 Pos holds -1,-1, the same corner TheScreenHeightPicksTheLayout sees for a first-run
    // window.
    EXPECT_NE(rest.find("\r\nFloppy24 Pos = -1,-1\r\nFloppy25 Pos = "), std::string::npos);
    // "[Clipboard]" is 11 characters, so the file ends with that header and nothing after it, not
    // even a line break.
    EXPECT_EQ(rest.substr(rest.size() - 11), "[Clipboard]");
    EXPECT_EQ(boxes_saying("Creating new orvantex.ini file:"), 1);
}

// Three closing paths, each in a fresh fixture, must all end the program, remove its window and
// leave the default key block at the head of the file.
TEST_F(ProgramRun, EveryWayOfClosingSavesTheSettingsAndEndsTheProgram) {
    enum class Way { Exit, SystemClose, SessionEnd };
    const std::pair<Way, const char*> ways[] = {{Way::Exit, "E&xit"},
                                                {Way::SystemClose, "the system menu's Close"},
                                                {Way::SessionEnd, "the session ending"}};
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        // SetUp removes and remakes the drive folder, so the previous case's saved file cannot
        // carry over; reset_all first ends whatever that case left running.
        reset_all();
        SetUp();
        start();
        // An empty file proves this is a first run, so whatever the check below finds was written
        // by the closing path.
        ASSERT_EQ(fs::file_size(settings_file()), 0u);
        switch (way) {
            case Way::Exit: exit_program(); break;
            case Way::SystemClose:
                // Posted, not sent, so Close is handled only when a.idle() lets the program's loop
                // take it from the queue.
                PostMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
                a.idle();
                break;
            // end_session is expected to report success; the checks after the switch then hold for
            // this path as for the others.
            case Way::SessionEnd: EXPECT_TRUE(orv::session::end_session(false)); break;
        }
        EXPECT_FALSE(program_running());
        EXPECT_EQ(FindWindow(nullptr, "Orvantex"), 0);
        EXPECT_EQ(read_bytes(settings_file()).rfind(kDefaultKeyBlock, 0), 0u);
    }
}

// Screen heights of 500 and 501 fall on either side of the layout boundary: 500 gets the small
// layout with a plain OK button, 501 the large one.
TEST_F(ProgramRun, TheScreenHeightPicksTheLayout) {
    struct Case {
        int height;
        const char* ok_text;
        const char* ok_class;
        const char* resources_caption;
    } cases[] = {
        {500, "OK", "button", "Resources:"},
        {501, "Confirm", "BorBtn", "Available Resources"},
    };
    int small_height = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        reset_all();
        SetUp();
        // Set after SetUp, which gives an 800x600 screen, and before start() lays the window out.
        screen(640, c.height);
        start();
        HWND ok = GetDlgItem(main, 1);
        char text[64] = {}, cls[64] = {};
        GetWindowText(ok, text, sizeof text);
        GetClassName(ok, cls, sizeof cls);
        EXPECT_STREQ(text, c.ok_text);
        EXPECT_STRCASEEQ(cls, c.ok_class);
        GetDlgItemText(main, 304, text, sizeof text);
        EXPECT_STREQ(text, c.resources_caption);

        // Browsing shows the compact size: the window ends at the corner marker's lower right.
        RECT window, corner;
        GetWindowRect(main, &window);
        GetWindowRect(GetDlgItem(main, 377), &corner);
        EXPECT_EQ(window.right, corner.right);
        EXPECT_EQ(window.bottom, corner.bottom);
        // A first run puts the window's corner one pixel off the screen's top left corner.
        EXPECT_EQ(window.left, -1);
        EXPECT_EQ(window.top, -1);
        int height = window.bottom - window.top;
        if (c.height == 500) {
            EXPECT_LE(height, 500) << "the small layout fits its screen";
            // Kept for the next case, which relies on the 500 case coming first in the array; the
            // large layout must then exceed it by more than 50 pixels.
            small_height = height;
        } else {
            EXPECT_GT(height, small_height + 50) << "the large layout is the taller one";
        }
        EXPECT_TRUE(IsWindowVisible(main));
    }
}

// Edits the saved place between two runs, proving that a start reads it back and the next exit
// writes it again.
TEST_F(ProgramRun, TheMainWindowReturnsToItsSavedPlace) {
    start();
    exit_program();
    std::string file = read_bytes(settings_file());
    std::size_t at = file.find("Floppy24 Pos = -1,-1");
    ASSERT_NE(at, std::string::npos);
    // 20 is the length of "Floppy24 Pos = -1,-1", so only that text is swapped and the rest of the
    // line stays.
    file.replace(at, 20, "Floppy24 Pos = 120,40");
    write_bytes(settings_file(), file);

    start(false);
    RECT window;
    GetWindowRect(main, &window);
    EXPECT_EQ(window.left, 120);
    EXPECT_EQ(window.top, 40);
    exit_program();
    EXPECT_NE(read_bytes(settings_file()).find("Floppy24 Pos = 120,40\r\n"), std::string::npos);
}

// The second start must raise the minimized first copy, beep once, and add no window and no
// message box before it ends.
TEST_F(ProgramRun, ASecondStartRestoresTheFirstCopyWithOneBeepAndNoWindow) {
    start();
    ShowWindow(main, SW_MINIMIZE);
    a.idle();
    ASSERT_TRUE(IsIconic(main));
    // Drains earlier beeps, so the check below sees only those the second start makes.
    orv::user::take_beeps();
    std::size_t windows_before = orv::user::state().windows.size();
    std::size_t boxes_before = orv::user::message_box_log().size();

    ASSERT_EQ(a.run("ORVANTEX.EXE"), "");
    a.idle();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(orv::user::take_beeps(), std::vector<UINT>{0});
    EXPECT_EQ(orv::user::state().windows.size(), windows_before);
    EXPECT_EQ(orv::user::message_box_log().size(), boxes_before);
    int running_tasks = 0;
    // Only instances whose task is still alive count, so the second copy adds nothing once it has
    // ended.
    for (const auto& i : orv::session::instances()) // the companions run beside it
        running_tasks += i.module_name == "ORVANTEX" && IsTask(i.task) ? 1 : 0;
    EXPECT_EQ(running_tasks, 1) << "the second copy has ended";
    EXPECT_EQ(FindWindow(nullptr, "Orvantex"), main);
}

// With the timer limit at 0 no timer can be had; the start gets as far as the main window and then
// must end after its message.
TEST_F(ProgramRun, NoTimerLeftEndsTheStartWithItsMessage) {
    orv::user::set_timer_limit(0);
    start();
    EXPECT_EQ(boxes_saying("Too many timers in use!"), 1);
    const auto& box = orv::user::message_box_log().back();
    EXPECT_TRUE(box.toolkit);
    EXPECT_EQ(box.caption, "Orvantex");
    EXPECT_EQ(box.style & 0xF0u, 0x30u); // exclamation
    ASSERT_EQ(a.answer("OK"), "");
    a.idle();
    EXPECT_FALSE(program_running());
    EXPECT_EQ(FindWindow(nullptr, "Orvantex"), 0) << "the main window went with the program";
    orv::user::set_timer_limit(-1);
}

TEST_F(ProgramRun, AMainWindowThatCannotBeMadeIsReportedAsOutOfMemory) {
    // Window creation is made to fail before the run, so start() cannot be used here: it would
    // demand the main window.
    orv::user::state().fail_window_creation = 1;
    ASSERT_EQ(a.run("ORVANTEX.EXE"), "");
    EXPECT_EQ(boxes_saying("Out of Memory"), 1);
    ASSERT_EQ(a.answer("OK"), "");
    a.idle();
    EXPECT_FALSE(program_running());
    EXPECT_EQ(FindWindow(nullptr, "Orvantex"), 0);
}

TEST_F(ProgramRun, TheProgramsClassesAreRegisteredWithItsInstance) {
    start();
    HINSTANCE instance = frameState().appInstance;
    struct Row {
        const char* name;
        UINT style;
        int extra;
    } rows[] = {
        {"Detail", 0x000B, 0},  {"Floppy3", 0x000B, 0}, {"Floppy5", 0x000B, 0}, {"hard", 0x000B, 0},
        {"drawbit", 0x000B, 0}, {"View", 0x000B, 0},    {"Meter", 0x0003, 4},
    };
    for (const Row& r : rows) {
        WNDCLASS wc;
        ASSERT_TRUE(GetClassInfo(instance, r.name, &wc)) << r.name;
        EXPECT_EQ(wc.style, r.style) << r.name;
        EXPECT_EQ(wc.cbWndExtra, r.extra) << r.name;
    }
    WNDCLASS model, copy;
    // Instance 0 reads the system class; each copy must keep its style minus the redraw bits, its
    // extra bytes, no cursor and an icon of its own.
    ASSERT_TRUE(GetClassInfo(0, "bordlg", &model));
    for (const char* name : {"bordlg_Zarad", "bordlg_search"}) {
        ASSERT_TRUE(GetClassInfo(instance, name, &copy)) << name;
        EXPECT_EQ(copy.style, model.style & ~(CS_VREDRAW | CS_HREDRAW)) << name;
        EXPECT_EQ(copy.cbWndExtra, model.cbWndExtra) << name;
        EXPECT_EQ(copy.hCursor, 0) << name;
        EXPECT_NE(copy.hIcon, 0) << name;
    }
    ASSERT_TRUE(GetClassInfo(instance, "ListBox_Zarad", &copy));
    ASSERT_TRUE(GetClassInfo(0, "listbox", &model));
    EXPECT_EQ(copy.style, model.style);
    EXPECT_EQ(copy.cbWndExtra, model.cbWndExtra);
    char cls[32] = {};
    GetClassName(main, cls, sizeof cls);
    EXPECT_STREQ(cls, "bordlg_Zarad");
}

} // namespace
} // namespace program_test
