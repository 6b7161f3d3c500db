// Create Dir and Delete Current Dir from the Directories menu, answered as a user answers: the
// levels of a new path asked one by one, names the dialog refuses, and the removal of an empty,
// a full and the root directory.
#include "mainwin/directory_commands.h"

#include "frame/helpers.h"
#include "mainwin/main_window_fixture.h"

#include "mainwin/operations_fixture.h"

namespace program_test {
namespace {

const char* kCreateCaption = "\"Orvantex - Create Directory\"";

class DirectoryCommands : public Operations {
  protected:
    // Opens Create Dir, types the name and presses OK.
    void create(const std::string& name) {
        menu(525);
        ASSERT_NE(FindWindow(nullptr, "Orvantex - Create Directory"), 0);
        HWND edit = GetDlgItem(FindWindow(nullptr, "Orvantex - Create Directory"), 704);
        SetWindowText(edit, "");
        ASSERT_EQ(a.click(target(std::string(kCreateCaption) + "/704")), "");
        ASSERT_EQ(a.type(name), "");
        ASSERT_EQ(a.click(target(std::string(kCreateCaption) + "/1")), "");
    }
    static bool dialog_open() { return FindWindow(nullptr, "Orvantex - Create Directory") != 0; }
};

TEST_F(DirectoryCommands, ANewPathAsksOnceForEachMissingLevelButTheLast) {
    fs::create_directories(drive / "A");
    start();
    create("A\\B\\C");
    EXPECT_EQ(open_box(), "A\\B  Doesn't Exist ---  Create  ?");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_FALSE(dialog_open());
    EXPECT_TRUE(fs::is_directory(drive / "A" / "B" / "C"));
    EXPECT_EQ(boxes_saying("A\\B  Doesn't Exist ---  Create  ?"), 1);
    // The tree shows the new directory of the current one.
    const Strings tree = list(305);
    EXPECT_NE(std::find(tree.begin(), tree.end(), "[a]"), tree.end());
}

TEST_F(DirectoryCommands, DecliningALevelKeepsTheDialogOpenAndCreatesNothing) {
    start();
    create("X\\Y");
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_TRUE(dialog_open());
    EXPECT_FALSE(exists("X"));
    ASSERT_EQ(a.click(target(std::string(kCreateCaption) + "/2")), "");
    EXPECT_FALSE(dialog_open());
}

TEST_F(DirectoryCommands, OkWaitsForAnEditAndRefusedCharactersOnlyBeep) {
    start();
    menu(525);
    HWND dialog = FindWindow(nullptr, "Orvantex - Create Directory");
    ASSERT_NE(dialog, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1)));
    for (const char* bad : {"NEW DIR", "A[1]", "WHAT?", "ALL*"}) {
        SCOPED_TRACE(bad);
        SetWindowText(GetDlgItem(dialog, 704), "");
        ASSERT_EQ(a.click(target(std::string(kCreateCaption) + "/704")), "");
        ASSERT_EQ(a.type(bad), "");
        orv::user::take_beeps();
        ASSERT_EQ(a.click(target(std::string(kCreateCaption) + "/1")), "");
        EXPECT_EQ(orv::user::take_beeps(), (std::vector<UINT>{0}));
        EXPECT_TRUE(dialog_open());
    }
    ASSERT_EQ(a.click(target(std::string(kCreateCaption) + "/2")), "");
    for (const char* bad : {"NEW DIR", "A[1]", "WHAT?", "ALL*"})
        EXPECT_FALSE(exists(bad)) << bad;
}

// A name with a drive but no backslash is relative to that drive's current directory; its
// levels are walked from behind the drive, so a missing first level is asked for too.
TEST(DirectoryNames, TheWalkStartsBehindTheDriveAndTheRoot) {
    struct Case {
        const char* typed;
        bool acceptable;
        const char* path;
        std::size_t walkStart;
    } cases[] = {
        {"A\\B\\C", true, "A\\B\\C", 0},
        {"C:NEW", true, "C:NEW", 2},
        {"C:NEW\\SUB", true, "C:NEW\\SUB", 2},
        {"C:\\TOP\\SUB", true, "C:\\TOP\\SUB", 3},
        {"\\TOP\\SUB", true, "\\TOP\\SUB", 1},
        {"A\\B\\", true, "A\\B", 0},
        {"C:\\", false, "C:\\", 3},
        {"C:", false, "C:", 2},
        {"", false, "", 0},
        {"MY DIR", false, "MY DIR", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const mw::DirectoryName name = mw::ParseDirectoryName(c.typed);
        EXPECT_EQ(name.acceptable, c.acceptable);
        EXPECT_EQ(name.path, c.path);
        EXPECT_EQ(name.walkStart, c.walkStart);
    }
}

TEST_F(DirectoryCommands, ADriveRelativeNameIsMadeInTheDrivesCurrentDirectory) {
    fs::create_directories(drive / "WORK");
    start();
    enter("c:\\work");
    create("C:NEW\\SUB");
    EXPECT_EQ(open_box(), "C:NEW  Doesn't Exist ---  Create  ?");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_TRUE(fs::is_directory(drive / "WORK" / "NEW" / "SUB"));
}

TEST_F(DirectoryCommands, DeletingAnEmptyCurrentDirectoryShowsItsParent) {
    fs::create_directories(drive / "TOP" / "EMPTY");
    start();
    enter("c:\\top\\empty");
    menu(526);
    EXPECT_FALSE(exists("TOP/EMPTY"));
    EXPECT_EQ(text(999), "c:\\top");
    EXPECT_EQ(orv::user::message_box_log().size(), 1u) << "only the first run's notice";
}

TEST_F(DirectoryCommands, DeletingTheRootWarnsFirstAndCancelChangesNothing) {
    put("KEEP.TXT");
    start();
    enter("c:\\");
    menu(526);
    EXPECT_EQ(open_box(), "You are about to delete your root directory!!! - Continue?");
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_TRUE(exists("KEEP.TXT"));
    EXPECT_EQ(text(999), "c:\\");
}

TEST_F(DirectoryCommands, ADirectoryGoneMeanwhileIsReportedAsNotFound) {
    fs::create_directories(drive / "TOP" / "GONE");
    start();
    enter("c:\\top\\gone");
    // Another program removes it while it is shown.
    fs::remove(drive / "TOP" / "GONE");
    menu(526);
    EXPECT_EQ(open_box(), "Directory Not Found");
    ASSERT_EQ(a.answer("OK"), "");
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

// A level that exists counts whatever its attributes: a read-only directory is walked through
// without a question, and one that is current is removed like any other.
TEST_F(DirectoryCommands, AReadOnlyDirectoryIsADirectory) {
    fs::create_directories(drive / "RO" / "IN");
    fs::permissions(drive / "RO", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_directories(drive / "TOP" / "LOCKED");
    fs::permissions(drive / "TOP" / "LOCKED", fs::perms::owner_write, fs::perm_options::remove);
    start();
    const auto boxes = orv::user::message_box_log().size();
    create("RO\\IN\\NEW");
    EXPECT_EQ(orv::user::message_box_log().size(), boxes) << "no question for existing levels";
    EXPECT_TRUE(fs::is_directory(drive / "RO" / "IN" / "NEW"));
    enter("c:\\top\\locked");
    menu(526);
    EXPECT_EQ(orv::user::message_box_log().size(), boxes);
    EXPECT_FALSE(exists("TOP/LOCKED"));
    EXPECT_EQ(text(999), "c:\\top");
    fs::permissions(drive / "RO", fs::perms::owner_write, fs::perm_options::add);
}

// Going on past the root warning cannot remove the root; the files in it stay unless the user
// also agrees to delete them.
TEST_F(DirectoryCommands, TheRootIsNeverRemoved) {
    put("KEEP.TXT");
    start();
    enter("c:\\");
    menu(526);
    ASSERT_EQ(a.answer("OK"), "");
    // The root answers "access denied" as a full directory does.
    EXPECT_EQ(open_box(), "Directory, Not Empty, Delete all Files?");
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_TRUE(exists("KEEP.TXT"));
    EXPECT_TRUE(fs::is_directory(drive / "WINDOWS"));
    EXPECT_EQ(text(999), "c:\\");
}

} // namespace
} // namespace program_test

namespace mainwin_test {
namespace {

// The removal failure that is neither "not found" nor "not empty" has its own text, kept in a
// string table of its own at the end of the resource script: it must reach the compiled table.
TEST_F(MainWindowTest, TheRemovalFailureTextIsInTheStringTable) {
    EXPECT_STREQ(ResourceText(IDS_CANT_REMOVE_DIR), "Directory can't be Removed");
}

} // namespace
} // namespace mainwin_test
