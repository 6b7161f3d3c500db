// The automation engine driving the demo program, the script syntax, and the command line.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo_program.h"
#include "display/compositor.h"
#include "gdi/bitmap.h"
#include "session/automation.h"
#include "session/options.h"
#include "user_fixture.h"

namespace fs = std::filesystem;
using orv::session::Automation;
using orv::session::Target;

namespace {

// Members are initialised in declaration order, and that order matters: the compositor binds to
// the backend by reference, and the automation takes the compositor's address. Declaring them in
// any other order would hand each one an object that is not yet constructed.
class AutomationTest : public UserTest {
  protected:
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    Automation a{&compositor};
    // A scratch folder for files the tests write. Its name carries the process id, so test
    // processes running at the same time do not share it; it is created in SetUp and removed with
    // its contents in TearDown.
    fs::path dir;

    void SetUp() override {
        UserTest::SetUp();
        // Registering the demo is what lets the scripts' run "DEMO" start something; every test
        // here that runs DEMO depends on this step.
        orv::demo::register_demo();
        dir = fs::temp_directory_path() / ("orv-auto-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        UserTest::TearDown();
    }
    // Returns an empty string when the whole script succeeds and the engine's error text
    // otherwise. A test can then check success with EXPECT_EQ(…, ""), and a failure prints the
    // reason.
    std::string script(const std::string& text) {
        std::istringstream in(text);
        std::string error;
        return a.run_script(in, &error) ? std::string() : error;
    }
};

} // namespace

// Each row gives an input, whether parse_target must accept it, and for accepted input the
// expected kind, name and id path. The rejected rows show the rules: a caption must be quoted, a
// quote must be closed, class= needs a name, each '/' needs an id after it, and nothing may follow
// the closing quote.
TEST(TargetSyntax, ParsesCaptionsClassesAndIdSteps) {
    struct Row {
        const char* text;
        bool ok;
        bool by_class;
        const char* name;
        std::vector<int> ids;
    } rows[] = {
        {"\"Orvantex\"", true, false, "Orvantex", {}},
        {"\"Orvantex\"/302", true, false, "Orvantex", {302}},
        {"class=PROGMAN/1/2", true, true, "PROGMAN", {1, 2}},
        {"\"Say \\\"hi\\\"\"", true, false, "Say \"hi\"", {}},
        {"Orvantex", false, false, "", {}},
        {"\"open", false, false, "", {}},
        {"class=", false, false, "", {}},
        {"\"A\"/", false, false, "", {}},
        {"\"A\"x", false, false, "", {}},
    };
    for (const Row& r : rows) {
        Target t;
        std::string e;
        EXPECT_EQ(orv::session::parse_target(r.text, &t, &e), r.ok) << r.text;
        // A rejected target must come with an error message; the target's fields are not checked
        // then.
        if (!r.ok) {
            EXPECT_FALSE(e.empty()) << r.text;
            continue;
        }
        EXPECT_EQ(t.by_class, r.by_class) << r.text;
        EXPECT_EQ(t.name, r.name) << r.text;
        EXPECT_EQ(t.ids, r.ids) << r.text;
    }
}

TEST_F(AutomationTest, ScriptMovesMinimizesAndRestoresTheDemoWindows) {
    EXPECT_EQ(script("run \"DEMO\"\n"
                     "# comments and blank lines are fine\n"
                     "\n"
                     "click \"Demo Two\"\n"),
              "");
    // The window is found by both class and caption, and the preceding click must have made it the
    // active window.
    HWND two = FindWindow("DemoWindow", "Demo Two");
    ASSERT_NE(two, 0);
    EXPECT_EQ(GetActiveWindow(), two);
    EXPECT_EQ(script("command \"Demo Two\" 61472\n"), ""); // WM_COMMAND is not a system command
    EXPECT_FALSE(IsIconic(two));
    // Double-clicking the caption maximizes through the default window procedure.
    PostMessage(two, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The minimize is only posted, so the test relies on idle dispatching it before IsIconic is
    // checked.
    a.idle();
    EXPECT_TRUE(IsIconic(two));
    EXPECT_EQ(script("dblclick \"Demo Two\"\n"), ""); // a double click on the icon opens it
    EXPECT_FALSE(IsIconic(two));
    // Alt+F4 must end in the window being destroyed, not merely hidden or minimized.
    EXPECT_EQ(script("key Alt+F4\n"), "");
    EXPECT_FALSE(IsWindow(two));
}

TEST_F(AutomationTest, FailingLinesNameTheLineAndTheReason) {
    struct Row {
        const char* script;
        const char* expected;
    } rows[] = {
        {"run \"NOSUCH\"", "line 1: cannot start \"NOSUCH\" (error 2)"},
        {"idle\nclick \"Nobody\"", "line 2: no window \"Nobody\""},
        {"frobnicate", "line 1: unknown command \"frobnicate\""},
        {"key Alt+Nope", "line 1: unknown key \"Nope\""},
        {"type hello", "line 1: type: a quoted string is expected"},
        {"advance soon", "line 1: advance: milliseconds expected"},
        {"answer \"OK\"", "line 1: no message box or dialog is open"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(script(r.script), r.expected) << r.script;
    // Two windows with one caption are ambiguous.
    script("run \"DEMO\"\nrun \"DEMO\"");
    // Running DEMO twice leaves two windows captioned "Demo One". A caption that matches more than
    // one window is refused instead of one of them being picked.
    EXPECT_EQ(script("click \"Demo One\""), "line 1: several windows \"Demo One\"");
}

TEST_F(AutomationTest, TypingReachesTheFocusWindowAsCharacters) {
    HWND w = top("Typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetFocus(), w);
    // Clearing the log first means only the messages caused by typing are inspected.
    received().clear();
    // The driver's own window: its messages are handled by pumping, as a program's loop would.
    EXPECT_EQ(a.type("Hi!"), "");
    pump();
    std::string chars;
    // Only WM_CHAR messages are collected, so key-down and key-up messages are ignored. The result
    // equals the typed text only if each character yields exactly one WM_CHAR.
    for (auto& r : received())
        if (r.msg == WM_CHAR) chars += static_cast<char>(r.wParam);
    EXPECT_EQ(chars, "Hi!");
}

TEST_F(AutomationTest, TypingTurnsTheScriptsUtf8IntoAnsiCharacters) {
    HWND w = top("Typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_EQ(GetFocus(), w);
    received().clear();
    // é is one ANSI character (0xE9) with no key of its own; Ω is not in code page 1252.
    EXPECT_EQ(script("type \"caf\u00e9 \u03a9\""), "");
    pump();
    std::string chars;
    for (auto& r : received())
        if (r.msg == WM_CHAR) chars += static_cast<char>(r.wParam);
    // "café Ω" arrives as c, a, f, the byte 0xE9, a space and '?'. A character that cannot be
    // converted is replaced rather than dropped, and the script does not fail.
    EXPECT_EQ(chars, "caf\xE9 ?");
}

TEST_F(AutomationTest, DumpDescribesTheWindowTree) {
    script("run \"DEMO\"\nclick \"Demo One\"");
    HWND one = FindWindow(nullptr, "Demo One");
    MessageBeep(48);
    std::string json = a.dump_json();
    // rfind(prefix, 0) == 0 tests whether the string starts with the prefix. The dump must open
    // with the 800x600 screen, then focus and active both equal to the clicked window's handle,
    // then the window array. The field order is part of what is checked.
    EXPECT_EQ(json.rfind("{\"screen\":{\"width\":800,\"height\":600},\"focus\":" + std::to_string(one) +
                             ",\"active\":" + std::to_string(one) + ",\"windows\":[",
                         0),
              0u)
        << json;
    // The exact substring pins the order of every field of a top-level window entry. Reordering
    // fields in the dump breaks this match even if the values stay the same.
    EXPECT_NE(json.find("{\"hwnd\":" + std::to_string(one) +
                        ",\"class\":\"DemoWindow\",\"text\":\"Demo One\",\"id\":0,\"rect\":[40,30,360,250],"
                        "\"visible\":true,\"enabled\":true,\"minimized\":false,\"owner\":0,\"children\":[]}"),
              std::string::npos)
        << json;
    // The beep value passed to MessageBeep above must appear in the dump's beeps list.
    EXPECT_NE(json.find("\"beeps\":[48]"), std::string::npos);
    // Beeps are those since the last dump.
    EXPECT_NE(a.dump_json().find("\"beeps\":[]"), std::string::npos);
}

namespace {

// Holds the procedure that SetWindowLong returns. Each call overwrites it, so the test relies on
// all four ListBox windows returning the same previous procedure.
WNDPROC g_list_base = nullptr;
// Forwards every message unchanged, so a subclassed list answers exactly as it did before.
LRESULT passing_list(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(g_list_base, hwnd, msg, wParam, lParam);
}

} // namespace

TEST_F(AutomationTest, ListsReadAsTheSessionDumpWhatTheirMessagesGive) {
    HWND w = top("Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
    const DWORD styles[] = {LBS_EXTENDEDSEL, LBS_SORT, LBS_OWNERDRAWFIXED,
                            LBS_OWNERDRAWFIXED | LBS_HASSTRINGS};
    std::vector<HWND> lists;
    for (DWORD style : styles) {
        // The index places each list 90 pixels to the right of the previous one and gives the
        // lists ids 10 to 13.
        int i = static_cast<int>(lists.size());
        HWND list =
            child(w, 10 + i, RECT{i * 90, 0, i * 90 + 80, 200}, WS_CHILD | WS_VISIBLE | style, "ListBox");
        // The items are added as beta, Alpha, gamma. The LBS_SORT list stores them as Alpha, beta,
        // gamma, so its indices differ from the others.
        for (const char* t : {"beta", "Alpha", "gamma"})
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        if (style & LBS_EXTENDEDSEL) {
            // LB_SETSEL takes TRUE in wParam and the item index in lParam, so items 0 and 2 of the
            // extended-selection list are selected.
            SendMessage(list, LB_SETSEL, TRUE, 0);
            SendMessage(list, LB_SETSEL, TRUE, 2);
        } else {
            SendMessage(list, LB_SETCURSEL, 1, 0);
        }
        lists.push_back(list);
    }
    std::string direct = a.dump_json();
    EXPECT_NE(direct.find("\"items\":[\"beta\",\"Alpha\",\"gamma\"],\"selected\":[0,2]"), std::string::npos)
        << direct;
    // In the sorted list, index 1 set by LB_SETCURSEL is "beta", so its dump shows the sorted
    // items and selected [1].
    EXPECT_NE(direct.find("\"items\":[\"Alpha\",\"beta\",\"gamma\"],\"selected\":[1]"), std::string::npos)
        << direct;
    // Subclassed lists answer through their messages: the dump must not change.
    for (HWND list : lists)
        g_list_base = LongToProc(SetWindowLong(list, GWL_WNDPROC, ProcToLong(passing_list)));
    // After subclassing, the dump must match the earlier one byte for byte, because the dump reads
    // each list through its messages.
    EXPECT_EQ(a.dump_json(), direct);
}

TEST_F(AutomationTest, ScreenshotShowsTheDesktopAndTheWindows) {
    fs::path png = dir / "shot.png";
    // The path is quoted in the script line and points into the fixture's scratch folder, so
    // TearDown removes the image.
    EXPECT_EQ(script("run \"DEMO\"\nscreenshot \"" + png.string() + "\""), "");
    auto shot = orv::gdi::read_png(png);
    // read_png yields an empty optional when it cannot read the file; the ASSERT stops the test
    // before the image is dereferenced.
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 800);
    EXPECT_EQ(shot->pixel(5, 590), GetSysColor(COLOR_BACKGROUND));     // the desktop
    EXPECT_EQ(shot->pixel(600, 80), GetSysColor(COLOR_ACTIVECAPTION)); // the caption of the last window
    EXPECT_EQ(shot->pixel(700, 250), GetSysColor(COLOR_WINDOW));       // its client area
}

TEST_F(AutomationTest, AdvanceFiresTimersOnTheVirtualClock) {
    HWND w = top("Timer");
    SetTimer(w, 1, 1000, nullptr);
    received().clear();
    EXPECT_EQ(a.advance(3500), "");
    pump(); // the driver's window: its loop is the test
    // With a 1000 ms timer and 3500 ms advanced, three intervals pass, yet exactly one WM_TIMER is
    // expected. Advancing the clock must not queue one message per elapsed interval.
    EXPECT_EQ(messages_of(w), (std::vector<UINT>{WM_TIMER}));
}

TEST(CommandLine, OptionsTable) {
    using orv::session::Options;
    // Each row gives an argument list and whether it must parse. The rejected rows show the rules:
    // a screen must be WIDTHxHEIGHT, a scale of 0 is refused, an impossible calendar date is
    // refused, a drive needs a letter, floppy is not an accepted kind, an unknown option is
    // refused, and an option may not lack its value.
    struct Row {
        std::vector<std::string> args;
        bool ok;
    } rows[] = {
        {{"--headless", "--screen", "640x480", "NOTEPAD.EXE", "a.txt"}, true},
        {{"--screen", "640"}, false},
        {{"--scale", "0"}, false},
        {{"--clock", "2024-02-30 10:00:00"}, false},
        {{"--drive", "E:=/tmp,cdrom,label=DISC"}, true},
        {{"--drive", "/tmp"}, false},
        {{"--drive", "E:=/tmp,floppy"}, false},
        {{"--drive", "R:=/tmp,ramdisk"}, true},
        {{"--bogus"}, false},
        {{"--script"}, false},
    };
    for (const Row& r : rows) {
        Options o;
        std::string e;
        EXPECT_EQ(orv::session::parse_command_line(r.args, &o, &e), r.ok) << r.args[0];
        // Success and an empty error must go together, in both directions.
        EXPECT_EQ(e.empty(), r.ok) << r.args[0];
    }
    Options o;
    std::string e;
    // The words after the program name are handed to the program unread, even when they look like
    // options such as --not-an-option.
    ASSERT_TRUE(orv::session::parse_command_line(
        {"--headless", "--screen", "640x480", "--clock", "1994-06-01 08:30:00", "--drive",
         "E:=/tmp,cdrom,label=DISC", "NOTEPAD.EXE", "--not-an-option", "x"},
        &o, &e));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.clock->year, 1994);
    EXPECT_EQ(o.drives[0].letter, 'E');
    EXPECT_EQ(o.drives[0].kind, "cdrom");
    EXPECT_EQ(o.drives[0].label, "DISC");
    EXPECT_EQ(o.program, "NOTEPAD.EXE");
    EXPECT_EQ(o.args, (std::vector<std::string>{"--not-an-option", "x"})); // the program's own arguments
}

TEST(ConfigFile, CreatedWithDefaultsThenRead) {
    // The folder is removed first, so the first load_config must create the missing folders and
    // the file itself.
    fs::path dir = fs::temp_directory_path() / ("orv-cfg-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path file = dir / "orvantex" / "session.ini";
    orv::session::Options o;
    std::string e;
    ASSERT_TRUE(orv::session::load_config(file, &o, &e)) << e;
    ASSERT_TRUE(fs::exists(file));
    orv::session::Options again;
    // The second load reads back the defaults that the first load wrote: an 800-pixel width and
    // not headless.
    ASSERT_TRUE(orv::session::load_config(file, &again, &e)) << e;
    EXPECT_EQ(again.width, 800);
    EXPECT_FALSE(again.headless);
    {
        std::ofstream f(file);
        // The backslashes in the path value are stored exactly as written. A [drives] entry has
        // the form LETTER=host,kind.
        f << "[session]\nscreen=640x480\ndisplay=headless\npath=C:\\UTILS;D:\\\n[drives]\nE=/srv/x,remote\n";
    }
    orv::session::Options custom;
    ASSERT_TRUE(orv::session::load_config(file, &custom, &e)) << e;
    EXPECT_EQ(custom.height, 480);
    EXPECT_TRUE(custom.headless);
    EXPECT_EQ(custom.path, "C:\\UTILS;D:\\");
    ASSERT_EQ(custom.drives.size(), 1u);
    EXPECT_EQ(custom.drives[0].kind, "remote");
    {
        std::ofstream f(file);
        f << "[session]\nscreen=huge\n";
    }
    // A bad value makes load_config fail. The error names the file line as ":2:" and the key that
    // was wrong.
    EXPECT_FALSE(orv::session::load_config(file, &custom, &e));
    EXPECT_NE(e.find(":2: screen"), std::string::npos) << e;
    // A comment may follow a value after a blank; a '#' inside a value stays.
    {
        std::ofstream f(file);
        // A '#' starts a comment only after a blank, whether a space or a tab. The '#' inside
        // /srv/c#/share stays part of the host path.
        f << "[session]\nscreen=640x480   # WIDTHxHEIGHT\nscale=2\t# window scale\n"
             "[drives]\nE=/srv/c#/share,ramdisk,label=RAM # a RAM disk\n";
    }
    orv::session::Options commented;
    ASSERT_TRUE(orv::session::load_config(file, &commented, &e)) << e;
    EXPECT_EQ(commented.width, 640);
    EXPECT_EQ(commented.scale, 2);
    ASSERT_EQ(commented.drives.size(), 1u);
    EXPECT_EQ(commented.drives[0].host, "/srv/c#/share");
    EXPECT_EQ(commented.drives[0].kind, "ramdisk");
    EXPECT_EQ(commented.drives[0].label, "RAM");
    fs::remove_all(dir);
}
