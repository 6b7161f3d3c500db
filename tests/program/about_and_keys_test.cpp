// The About box from the Help menu, and Alt+A reaching the main window as Select All.
#include "program_fixture.h"

namespace program_test {
namespace {

std::string menu_text(HWND window, UINT id) {
    char text[64] = {};
    // The label comes back as the menu shows it, with its & mnemonic marker and its key name, and
    // the steps below compare it whole.
    GetMenuString(GetMenu(window), id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

int selected_files(HWND window) {
    // Only the main window's list 302 is counted, through LB_GETSELCOUNT.
    return static_cast<int>(SendDlgItemMessage(window, 302, LB_GETSELCOUNT, 0, 0));
}

TEST_F(ProgramRun, TheAboutBoxOpensFromTheHelpMenuAndAnyButtonClosesIt) {
    struct Way {
        const char* name;
        const char* action; // a script line
    } ways[] = {
        {"OK", "click \"About Orvantex 4.1\"/1"},
        {"picture button", "click \"About Orvantex 4.1\"/52"},
        {"Escape", "key Esc"},
        {"Enter", "key Enter"},
    };
    start();
    // Each way opens the box afresh through command 502, so one loop can check all four ways of
    // closing it. The box is modal only while its owner is the main window and the main window
    // stays disabled; once it is closed, the main window must be enabled again.
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        ASSERT_EQ(a.command(target("\"Orvantex\""), 502), "");
        HWND about = FindWindow(nullptr, "About Orvantex 4.1");
        ASSERT_NE(about, 0);
        char cls[32] = {}, text[32] = {};
        GetClassName(about, cls, sizeof cls);
        EXPECT_STREQ(cls, "bordlg");
        GetDlgItemText(about, 509, text, sizeof text);
        EXPECT_STREQ(text, "Orvantex 4.1 ");
        EXPECT_EQ(GetWindow(about, GW_OWNER), main);
        EXPECT_FALSE(IsWindowEnabled(main)) << "the About box is modal";

        ASSERT_EQ(a.run_line(w.action), "");
        EXPECT_EQ(FindWindow(nullptr, "About Orvantex 4.1"), 0);
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_TRUE(program_running());
    }
}

TEST_F(ProgramRun, AnAboutBoxThatCannotBeMadeIsReported) {
    start();
    // The next window creation fails, so the About box cannot be made, and the program must tell
    // the user instead of failing silently.
    orv::user::state().fail_window_creation = 1;
    ASSERT_EQ(a.command(target("\"Orvantex\""), 502), "");
    EXPECT_EQ(FindWindow(nullptr, "About Orvantex 4.1"), 0);
    ASSERT_EQ(boxes_saying("Not enough Memory to Open Dialog Box"), 1);
    // Within the icon bits 0xF0 of the message box style, 0x10 is MB_ICONHAND, the stop icon.
    EXPECT_EQ(orv::user::message_box_log().back().style & 0xF0u, 0x10u); // stop icon
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_TRUE(program_running());
    EXPECT_TRUE(IsWindowEnabled(main));
}

// The three files make a full selection count as 3. The steps run in order and build on each
// other: Alt+A from where start-up left the focus selects all, Alt+A after a click on 307 clears
// the selection, and Alt+A after a click on the list selects all again. The label of menu item
// 3490 follows each change.
TEST_F(ProgramRun, AltASelectsAllFromTheListsAndTheFileBox) {
    for (const char* name : {"ALPHA.TXT", "BETA.TXT", "GAMMA.EXE"})
        write_bytes(drive / name, "x");
    start();
    ASSERT_EQ(SendDlgItemMessage(main, 302, LB_GETCOUNT, 0, 0), 3);
    ASSERT_TRUE(IsChild(main, GetFocus())) << "start-up leaves the focus in the main window";
    EXPECT_EQ(menu_text(main, 3490), "Select &All     Alt A");

    struct Step {
        const char* focus; // a target to click first, or nullptr: where start-up left it
        int selected;
        const char* menu;
    } steps[] = {
        {nullptr, 3, "DeSelect &All   Atl A"},
        {"\"Orvantex\"/307", 0, "Select &All     Alt A"},
        {"\"Orvantex\"/302", 3, "DeSelect &All   Atl A"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.focus ? s.focus : "file list");
        if (s.focus) {
            ASSERT_EQ(a.click(target(s.focus)), "");
            // This checks that the click really moved the focus, so the Alt+A that follows comes
            // from that control.
            ASSERT_EQ(GetFocus(), a.find(target(s.focus), nullptr));
        }
        ASSERT_EQ(a.key("Alt+A"), "");
        EXPECT_EQ(selected_files(main), s.selected);
        EXPECT_EQ(menu_text(main, 3490), s.menu);
    }
}

} // namespace
} // namespace program_test
