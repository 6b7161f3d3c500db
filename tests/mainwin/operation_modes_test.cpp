// The main window's operation modes as a user meets them: a copy mode that grows the window
// and lists the target, a delete review, the compare that alternates between same names and
// differing files, Select All undone by a directory change, and Cancel, which leaves every file
// where it was.
#include "mainwin/operations_fixture.h"

namespace program_test {
namespace {

const char* kCopyStatus = " Choose Target Directory then Press Copy >> Button to Copy Selected Files";
const char* kDeleteStatus = " Press Delete Button to Delete Selected Files";
const char* kBrowseStatus = " Select Files or Directory or type in File: Box";

TEST_F(Operations, CopyModeShowsTheTargetPaneAndCancelReturnsWithoutCopying) {
    put("SRC/ONE.TXT");
    put("SRC/TWO.TXT");
    put("DST/TWO.TXT", "older");
    put("DST/OTHER.DAT");
    start();
    enter("c:\\src");
    const int compact = window_width();
    pick({"one.txt", "two.txt"});
    press(330);

    EXPECT_GT(window_width(), compact);
    EXPECT_EQ(text(570), "c:\\src");
    EXPECT_TRUE(visible(570));
    EXPECT_TRUE(visible(2));
    EXPECT_EQ(text(311), "Target:");
    EXPECT_EQ(text(313), "Copy Files: ");
    EXPECT_EQ(text(783), "Cpy>>R&en");
    EXPECT_EQ(menu_text(3783), "Cpy>>R&en");
    EXPECT_EQ(text(700), kCopyStatus);
    EXPECT_FALSE(enabled(332)) << "Move is not the running kind";
    EXPECT_TRUE(enabled(330));

    // A directory change lists into the target list; the source list keeps its selection, and
    // the names already in the target are marked there.
    enter("c:\\dst");
    EXPECT_EQ(list(349), (Strings{"other.dat", "two.txt"}));
    EXPECT_EQ(selected(349), (Strings{"two.txt"}));
    EXPECT_EQ(list(302), (Strings{"one.txt", "two.txt"}));
    EXPECT_EQ(selected(302), (Strings{"one.txt", "two.txt"}));

    press(2);
    EXPECT_EQ(window_width(), compact);
    EXPECT_FALSE(visible(2));
    EXPECT_FALSE(visible(570));
    EXPECT_EQ(text(311), "Directory:");
    EXPECT_EQ(text(313), "Files:");
    EXPECT_EQ(text(783), "&Rename");
    EXPECT_TRUE(list(349).empty());
    EXPECT_EQ(text(999), "c:\\src");
    EXPECT_EQ(list(302), (Strings{"one.txt", "two.txt"}));
    EXPECT_EQ(text(700), kBrowseStatus);
    EXPECT_FALSE(exists("DST/ONE.TXT"));
    EXPECT_EQ(content("DST/TWO.TXT"), "older");
    EXPECT_EQ(mainState().operationMode, 0);
}

TEST_F(Operations, ThreeFilesAndDeleteAskForASecondPressAndCancelDeletesNothing) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        put(std::string("WORK/") + name);
    start();
    enter("c:\\work");
    const int compact = window_width();
    pick({"a.txt", "b.txt", "c.txt"});
    const auto boxes = orv::user::message_box_log().size();
    press(345);
    EXPECT_EQ(text(700), kDeleteStatus);
    EXPECT_EQ(text(313), "Del Files: ");
    EXPECT_EQ(window_width(), compact) << "the delete review stays compact";
    EXPECT_TRUE(visible(2));
    EXPECT_EQ(orv::user::message_box_log().size(), boxes) << "no question before the second press";
    press(2);
    EXPECT_EQ(list(302), (Strings{"a.txt", "b.txt", "c.txt"}));
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        EXPECT_TRUE(exists(std::string("WORK/") + name)) << name;
    EXPECT_EQ(text(313), "Files:");
}

TEST_F(Operations, ComparePressedThreeTimesAlternatesSameNamesAndDifferences) {
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
    put("LEFT/SAME.TXT", "equal");
    put("LEFT/LONGER.TXT", "left side");
    put("LEFT/ONLYHERE.TXT");
    put("RIGHT/SAME.TXT", "equal");
    put("RIGHT/LONGER.TXT", "right side, longer");
    put("RIGHT/EXTRA.TXT");
    for (const char* p : {"LEFT/SAME.TXT", "RIGHT/SAME.TXT", "LEFT/LONGER.TXT", "RIGHT/LONGER.TXT"})
        fs::last_write_time(drive / p, stamp);
    start();
    enter("c:\\left");
    pick({"longer.txt", "onlyhere.txt", "same.txt"});
    press(323);
    EXPECT_TRUE(visible(346)) << "Compare Info";
    EXPECT_FALSE(visible(318)) << "the copy options are hidden in a compare";
    enter("c:\\right");
    const Strings sameNames{"longer.txt", "same.txt"};
    EXPECT_EQ(selected(349), sameNames);
    EXPECT_EQ(text(700), " Select  Target Directory, Press Compare Again to Show  Mismatched Files");

    press(323);
    EXPECT_EQ(selected(349), (Strings{"longer.txt"}));
    EXPECT_EQ(text(700), " Highlighted Files, Have Same Name, but Differ.  Press Cancel to End Compare.  ");

    press(323);
    EXPECT_EQ(selected(349), sameNames);
    EXPECT_EQ(mainState().compareState, 3);

    press(2);
    EXPECT_EQ(mainState().compareState, 0);
    EXPECT_FALSE(visible(346));
    EXPECT_TRUE(visible(318));
    EXPECT_EQ(text(999), "c:\\left");
}

// The marking walks the source selection in list order and stops at the first item it cannot
// read, keeping what it marked before.
TEST_F(Operations, CompareStopsAtTheFirstUnreadableSourceItem) {
    struct Case {
        const char* title;
        Strings picked;
        const char* vanishes; // removed from the host after it was picked
        Strings marked;
    } cases[] = {
        {"a directory sorts first", {"[sub]", "a.txt"}, nullptr, {}},
        {"a file gone meanwhile", {"a.txt", "b.txt"}, "LEFT/B.TXT", {"a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reset_all();
        SetUp();
        put("LEFT/SUB/X.TXT");
        put("LEFT/A.TXT", "a");
        put("LEFT/B.TXT", "b");
        put("RIGHT/A.TXT", "a longer");
        put("RIGHT/B.TXT", "b longer");
        start();
        menu(347); // directories in the file list
        enter("c:\\left");
        pick(c.picked);
        press(323);
        enter("c:\\right");
        if (c.vanishes) fs::remove(drive / c.vanishes);
        press(323);
        EXPECT_EQ(boxes_saying("Problem Reading File"), 1);
        EXPECT_EQ(selected(349), c.marked);
    }
}

TEST_F(Operations, SelectAllIsUndoneByADirectoryChange) {
    put("ONE/A.TXT");
    put("ONE/B.TXT");
    start();
    enter("c:\\one");
    ASSERT_EQ(a.key("Alt+A"), "");
    EXPECT_EQ(selected(302), (Strings{"a.txt", "b.txt"}));
    EXPECT_EQ(menu_text(3490), "DeSelect &All   Atl A");
    EXPECT_TRUE(enabled(345));
    // A mouse pick of the drive's level in the directory tree enters the root.
    ASSERT_EQ(a.item(target("\"Orvantex\"/305"), "[<00c:\\]", false, false, false), "");
    EXPECT_EQ(text(999), "c:\\");
    EXPECT_TRUE(selected(302).empty());
    EXPECT_EQ(menu_text(3490), "Select &All     Alt A");
    EXPECT_FALSE(enabled(345)) << "Delete waits for a new selection";
    EXPECT_TRUE(GetMenuState(GetMenu(main), 530, MF_BYCOMMAND) & MF_GRAYED);
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

// Command 1032 comes from the options dialog after OK: Show Selected Only, newly set, takes the
// unselected names out of a running mode's list; while browsing it changes nothing.
TEST_F(Operations, ShowSelectedOnlyAppliesAgainInAMode) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        put(std::string("WORK/") + name);
    start();
    mainState().settings.showSelectedOnly = 0;
    enter("c:\\work");
    pick({"a.txt", "c.txt"});
    menu(1032);
    EXPECT_EQ(list(302), (Strings{"a.txt", "b.txt", "c.txt"})) << "browsing";
    press(330);
    EXPECT_EQ(list(302), (Strings{"a.txt", "b.txt", "c.txt"}));
    mainState().settings.showSelectedOnly = 1; // as the options dialog leaves it
    menu(1032);
    EXPECT_EQ(list(302), (Strings{"a.txt", "c.txt"}));
    EXPECT_EQ(selected(302), (Strings{"a.txt", "c.txt"}));
    press(2);
    EXPECT_EQ(list(302), (Strings{"a.txt", "b.txt", "c.txt"}));
}

} // namespace
} // namespace program_test
