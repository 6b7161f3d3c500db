// The README window at the end of an install: the 32,000-character limit, an empty file, a text
// that no key changes, and the edit following the window's size.
#include "installer/readme_window.h"
#include "installer_fixture.h"

namespace install_test {
namespace {

class ReadMeWindow : public InstallerTest {
  protected:
    // Installs a one-file application whose readme holds `text`, up to the README window.
    void install_with_readme(const std::string& text) {
        // The script's file list names only README.TXT, and `put` fills that file on host drive a
        // before the install starts.
        write_diskettes(SampleScript("", "Read me, README.TXT, 0, 1, N\r\n"));
        put(host("a", "README.TXT"), text);
        start();
        accept_destination();
        // The box expected after the destination is kNoGroup, and its OK leads on to the README
        // window.
        EXPECT_EQ(last_box(), kNoGroup);
        answer("OK");
    }
    // Control 1 of the README window is the edit that holds the file's text.
    static HWND edit() { return GetDlgItem(readme(), 1); }
};

TEST_F(ReadMeWindow, ThirtyTwoThousandCharactersAreShownOneMoreIsTooLarge) {
    const struct {
        std::size_t size;
        bool shown;
    } cases[] = {{32000, true}, {32001, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Clearing the box log keeps the previous case's last box from passing for this one.
        orv::user::reset_message_boxes();
        std::string text(c.size, 'r');
        // A newline goes at 80, 161, 242 and so on, giving lines of 80 letters. The newlines count
        // toward the size, since the edit's length is compared with c.size. For size 0 the loop
        // never runs.
        for (std::size_t i = 80; i < text.size(); i += 81)
            text[i] = '\n';
        install_with_readme(text);
        ASSERT_NE(readme(), 0);
        if (c.shown) {
            EXPECT_EQ(last_box(), kNoGroup);
            EXPECT_EQ(GetWindowTextLength(edit()), static_cast<int>(c.size));
        } else {
            EXPECT_EQ(last_box(), "README file is too large: the limit is 32,000 characters.");
            answer("OK");
            EXPECT_EQ(GetWindowTextLength(edit()), 0);
        }
        close_readme();
        // Whether the text was shown or refused, closing the README window ends the installer.
        EXPECT_FALSE(installer_running());
    }
}

TEST_F(ReadMeWindow, NoKeyChangesTheText) {
    const std::string text = "Line one\r\nLine two\r\n";
    install_with_readme(text);
    ASSERT_NE(readme(), 0);
    // Putting text on the clipboard gives Shift+Insert and Ctrl+V something to paste, so a change
    // would show.
    ASSERT_EQ(a.run_line("clip-text \"pasted\""), "");
    SetFocus(edit());
    SendMessage(edit(), EM_SETSEL, 0, MAKELPARAM(2, 6)); // a selection for cut and delete to act on
    const char* keys[] = {"a",        "Z",      "7",      "Space",        "Backspace",
                          "Tab",      "Enter",  "Delete", "Shift+Delete", "Shift+Insert",
                          "Ctrl+V",   "Ctrl+X", "Ctrl+Z", "Ctrl+Insert",  "End",
                          "Backspace"};
    // Each key is checked on its own, comparing the whole text, so the failure names the key that
    // changed it.
    for (const char* k : keys) {
        ASSERT_EQ(a.key(k), "") << k;
        std::string now(static_cast<std::size_t>(GetWindowTextLength(edit())), '\0');
        GetWindowText(edit(), now.data(), static_cast<int>(now.size() + 1));
        EXPECT_EQ(now, text) << "after " << k;
    }
    // Typed letters and punctuation must leave the length unchanged as well.
    ASSERT_EQ(a.type("typed, with punctuation!?"), "");
    EXPECT_EQ(GetWindowTextLength(edit()), static_cast<int>(text.size()));
    close_readme();
}

TEST_F(ReadMeWindow, TheTextAreaFollowsTheWindowsSize) {
    install_with_readme("text");
    HWND r = readme();
    ASSERT_NE(r, 0);
    // Two sizes show the edit follows a resize in both directions. The client rectangle starts at
    // 0,0, so its right and bottom are its width and height.
    for (const auto& [w, h] : {std::pair{300, 200}, std::pair{520, 410}}) {
        MoveWindow(r, 10, 10, w, h, TRUE);
        // Idling lets the size messages be handled before anything is measured.
        a.idle();
        RECT client, area;
        GetClientRect(r, &client);
        GetWindowRect(edit(), &area);
        EXPECT_EQ(area.right - area.left, client.right) << w;
        EXPECT_EQ(area.bottom - area.top, client.bottom) << h;
    }
    close_readme();
}

TEST_F(ReadMeWindow, AMissingReadmeLeavesAnEmptyWindow) {
    write_diskettes(SampleScript("", "Program one, ONE.EXE, 0, 1, N\r\n")); // README.TXT not copied
    start();
    accept_destination();
    // This OK answers the box after the destination. Then the missing readme gives its own box,
    // and the window still opens, empty.
    answer("OK");
    EXPECT_EQ(last_box(), "Unable to open README file.  Please verify the distribution diskette.");
    answer("OK");
    ASSERT_NE(readme(), 0);
    EXPECT_EQ(GetWindowTextLength(edit()), 0);
    close_readme();
    EXPECT_FALSE(installer_running());
}

} // namespace
} // namespace install_test
