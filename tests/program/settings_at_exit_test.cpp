// What Exit does with the settings file when it cannot be replaced, and the typed patterns it
// keeps for the next start.
#include <vector>

#include "program_fixture.h"

namespace program_test {
namespace {

// The items of a combo box of the main window.
std::vector<std::string> combo_items(HWND main, int id) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessage(main, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[128] = {};
        SendDlgItemMessage(main, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

class SettingsAtExit : public ProgramRun {
  protected:
    // A first run that ends normally, then a second start: the file holds a whole save.
    void start_with_saved_file() {
        start();
        exit_program();
        ASSERT_FALSE(program_running());
        start(false);
    }
    // Types into the File box and presses OK, as a user would.
    void enter(const std::string& entry) {
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        SetDlgItemText(main, 307, "");
        ASSERT_EQ(a.type(entry), "");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }
    fs::path temporary_file() const { return drive / "WINDOWS" / "orvantex.$$$"; }
};

TEST_F(SettingsAtExit, ASaveThatCannotReplaceTheFileSaysSoAndKeepsTheOldFile) {
    enum class Obstacle { ReadOnly, OpenElsewhere };
    const std::pair<Obstacle, const char*> cases[] = {{Obstacle::ReadOnly, "made read-only after the load"},
                                                      {Obstacle::OpenElsewhere, "opened by another program"}};
    for (const auto& [obstacle, name] : cases) {
        SCOPED_TRACE(name);
        reset_all();
        SetUp();
        start_with_saved_file();
        const std::string before = read_bytes(settings_file());
        ASSERT_FALSE(before.empty());
        // Something the run changed, so that a save would differ from the file.
        enter("*.zzz");

        HFILE held = HFILE_ERROR;
        if (obstacle == Obstacle::ReadOnly) {
            fs::permissions(settings_file(),
                            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        } else {
            OFSTRUCT other;
            held = OpenFile("C:\\WINDOWS\\ORVANTEX.INI", &other, OF_READ | OF_SHARE_DENY_NONE);
            ASSERT_NE(held, HFILE_ERROR);
        }

        const std::size_t boxes_before = orv::user::message_box_log().size();
        ASSERT_EQ(a.command(target("\"Orvantex\""), 501), "");
        ASSERT_EQ(a.answer("OK"), "") << "the failed save is announced in a box";
        a.idle();
        if (held != HFILE_ERROR) _lclose(held);
        fs::permissions(settings_file(), fs::perms::owner_write, fs::perm_options::add);

        EXPECT_FALSE(program_running());
        const auto& log = orv::user::message_box_log();
        ASSERT_EQ(log.size(), boxes_before + 1);
        EXPECT_EQ(log.back().text, "Can't Open orvantex.ini");
        EXPECT_EQ(log.back().caption, "Orvantex");
        EXPECT_EQ(log.back().style & 0xF0u, MB_ICONSTOP);
        EXPECT_EQ(read_bytes(settings_file()), before) << "the old file stays as it was";
        EXPECT_FALSE(fs::exists(temporary_file())) << "the temporary is removed";
    }
}

TEST_F(SettingsAtExit, ATypedPatternThatFitsTheFileBoxSurvivesExitAndANewStart) {
    const std::string pattern = "quarterly_report_??.*"; // longer than a DOS name, shorter than the box
    ASSERT_GT(pattern.size(), 15u);
    start();
    enter(pattern);
    ASSERT_EQ(combo_items(main, 315).at(5), pattern);
    exit_program();
    ASSERT_FALSE(program_running());
    EXPECT_NE(read_bytes(settings_file()).find("DefFileSpec00=" + pattern + "\r\n"), std::string::npos);

    start(false);
    const std::vector<std::string> patterns = combo_items(main, 315);
    ASSERT_EQ(patterns.size(), 6u);
    EXPECT_EQ(patterns[5], pattern);
    exit_program();
}

} // namespace
} // namespace program_test
