// Copy, move and delete run from the main window over real files: the questions a user meets
// (the engine's prompt, new names in the copy-and-rename mode, the engine's boxes), what ends up
// on the drive, and the window back in browsing at the source directory.
#include <array>

#include "fileops/window/window_state.h"
#include "mainwin/operations_fixture.h"

namespace program_test {
namespace {

class RunOperation : public Operations {
  protected:
    // The operation prompt's question now open, answered with `button`.
    std::string answer_prompt(const std::string& button) {
        std::string question = fileopsWindowState().promptText.data();
        EXPECT_EQ(a.answer(button), "") << question;
        return question;
    }
    // Nothing is waiting for an answer: no prompt, box or dialog over the main window.
    void expect_no_question() {
        EXPECT_NE(a.answer("Yes"), "");
        EXPECT_NE(a.answer("OK"), "");
    }
    void expect_browsing_at(const std::string& path) {
        EXPECT_EQ(mainState().operationMode, 0);
        EXPECT_EQ(text(999), path);
        EXPECT_FALSE(visible(2)) << "Cancel";
        EXPECT_FALSE(visible(570)) << "Source:";
        EXPECT_TRUE(list(349).empty());
        EXPECT_EQ(text(313), "Files:");
        EXPECT_EQ(text(307), "*.*");
        EXPECT_EQ(ProgressDialogOpen(), false);
    }
    static bool ProgressDialogOpen() { return fileopsWindowState().progressDialog != 0; }
};

TEST_F(RunOperation, OneFileAndDeleteAsksOnlyTheEnginesQuestion) {
    put("WORK/GONE.TXT");
    put("WORK/STAYS.TXT");
    start();
    enter("c:\\work");
    pick({"gone.txt"});
    const auto boxes = orv::user::message_box_log().size();
    press(345);
    EXPECT_NE(answer_prompt("Yes").find("gone.txt"), std::string::npos);
    expect_no_question();
    EXPECT_EQ(orv::user::message_box_log().size(), boxes);
    EXPECT_FALSE(exists("WORK/GONE.TXT"));
    EXPECT_TRUE(exists("WORK/STAYS.TXT"));
    expect_browsing_at("c:\\work");
    EXPECT_EQ(list(302), (Strings{"stays.txt"}));
}

TEST_F(RunOperation, ThreeFilesAreDeletedAtTheSecondPressIgnoreAsksNoMore) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "KEEP.TXT"})
        put(std::string("WORK/") + name);
    start();
    enter("c:\\work");
    pick({"a.txt", "b.txt", "c.txt"});
    press(345);
    expect_no_question();
    press(345);
    answer_prompt("Ignore");
    expect_no_question();
    EXPECT_EQ(list(302), (Strings{"keep.txt"}));
    EXPECT_TRUE(exists("WORK/KEEP.TXT"));
    expect_browsing_at("c:\\work");
}

TEST_F(RunOperation, CopyIntoAnotherDirectoryReturnsToTheSource) {
    put("SRC/ONE.TXT", "one");
    put("SRC/TWO.TXT", "two");
    put("SRC/NOT.TXT", "not picked");
    fs::create_directories(drive / "DST");
    start();
    enter("c:\\src");
    const int compact = window_width();
    pick({"one.txt", "two.txt"});
    press(330);
    enter("c:\\dst");
    press(330);
    expect_no_question();
    EXPECT_EQ(content("DST/ONE.TXT"), "one");
    EXPECT_EQ(content("DST/TWO.TXT"), "two");
    EXPECT_FALSE(exists("DST/NOT.TXT"));
    EXPECT_EQ(content("SRC/ONE.TXT"), "one") << "a copy keeps its source";
    expect_browsing_at("c:\\src");
    EXPECT_EQ(list(302), (Strings{"not.txt", "one.txt", "two.txt"}));
    EXPECT_TRUE(selected(302).empty());
    EXPECT_EQ(window_width(), compact);
    EXPECT_EQ(text(783), "&Rename");
}

TEST_F(RunOperation, AnOverwriteCancelledStopsTheRestAndReturnsToBrowsing) {
    put("SRC/A.TXT", "new a");
    put("SRC/B.TXT", "new b");
    put("SRC/C.TXT", "new c");
    put("DST/B.TXT", "old b");
    start();
    enter("c:\\src");
    pick({"a.txt", "b.txt", "c.txt"});
    press(330);
    enter("c:\\dst");
    press(330);
    EXPECT_NE(answer_prompt("Cancel").find("b.txt exists, overwrite?"), std::string::npos);
    EXPECT_EQ(content("DST/A.TXT"), "new a") << "the item before stays copied";
    EXPECT_EQ(content("DST/B.TXT"), "old b");
    EXPECT_FALSE(exists("DST/C.TXT"));
    expect_browsing_at("c:\\src");
}

// In a copy or move mode the Cpy>>Ren button copies, asking each file's new name; in a move
// mode too it copies, and the sources stay.
TEST_F(RunOperation, CopyAndRenameAsksANameForEachFile) {
    for (int copy_mode : {1, 0}) {
        SCOPED_TRACE(copy_mode ? "copy mode" : "move mode");
        reset_all();
        SetUp();
        put("SRC/ONE.TXT", "one");
        put("SRC/TWO.TXT", "two");
        fs::create_directories(drive / "DST");
        start();
        enter("c:\\src");
        pick({"one.txt", "two.txt"});
        press(copy_mode ? 330 : 332);
        enter("c:\\dst");
        EXPECT_EQ(text(783), "Cpy>>R&en");
        press(783);
        for (const char* name : {"FIRST.TXT", "SECOND.TXT"}) {
            HWND dialog = FindWindow(nullptr, "Orvantex - ReName");
            ASSERT_NE(dialog, 0) << name;
            SetWindowText(GetDlgItem(dialog, 611), "");
            ASSERT_EQ(a.click(target("\"Orvantex - ReName\"/611")), "");
            ASSERT_EQ(a.type(name), "");
            ASSERT_EQ(a.click(target("\"Orvantex - ReName\"/1")), "");
        }
        expect_no_question();
        EXPECT_EQ(content("DST/FIRST.TXT"), "one");
        EXPECT_EQ(content("DST/SECOND.TXT"), "two");
        EXPECT_TRUE(exists("SRC/ONE.TXT"));
        EXPECT_TRUE(exists("SRC/TWO.TXT"));
        expect_browsing_at("c:\\src");
        EXPECT_EQ(mainState().copyRenameMode, 0);
    }
}

// A tree holding a hidden dot-folder is copied, moved and deleted whole, its hidden folder
// included.
TEST_F(RunOperation, ATreeWithAHiddenDotFolderGoesWhole) {
    struct Case {
        const char* title;
        int button;
        bool sourceStays;
        bool copied;
    } cases[] = {
        {"copy", 330, true, true},
        {"move", 332, false, true},
        {"delete", 345, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reset_all();
        SetUp();
        put("SRC/TREE/TOP.TXT", "top");
        put("SRC/TREE/.cache/DEEP.DAT", "deep");
        put("SRC/TREE/SUB/LEAF.TXT", "leaf");
        fs::create_directories(drive / "DST");
        const Strings tree = files_below("SRC/TREE");
        ASSERT_EQ(tree.size(), 3u);
        start();
        menu(347); // directories in the file list
        enter("c:\\src");
        pick({"[tree]"});
        press(c.button);
        if (c.button != 345) {
            enter("c:\\dst");
            press(c.button);
        } else {
            // A directory alone: the questions for the directory and its contents.
            for (int i = 0; i < 8 && a.answer("Ignore") == ""; ++i) {
            }
        }
        expect_no_question();
        EXPECT_EQ(exists("SRC/TREE"), c.sourceStays);
        if (c.copied) {
            ASSERT_TRUE(exists("DST/TREE"));
            const Strings copied = files_below("DST/TREE");
            ASSERT_EQ(copied.size(), 3u);
            EXPECT_TRUE(std::count(copied.begin(), copied.end(), "TOP.TXT"));
            EXPECT_TRUE(std::count(copied.begin(), copied.end(), "SUB/LEAF.TXT"));
        }
        expect_browsing_at("c:\\src");
    }
}

// A copied directory is created only while its path stays within 66 characters: one of 66 is
// made, one of 67 is refused with the engine's box and skipped.
TEST_F(RunOperation, DirectoriesPastSixtySixCharactersAreNotCreated) {
    const std::string target = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFF"; // c:\ + 51 = 54
    fs::create_directories(drive / target);
    put("SRC/ABCDEF.GHI/IN.TXT");  // c:\...\FFFFFFF\ABCDEF.GHI: 66 characters
    put("SRC/ABCDEFG.HIJ/IN.TXT"); // 67 characters
    start();
    menu(347);
    enter("c:\\src");
    pick({"[abcdef.ghi]", "[abcdefg.hij]"});
    press(330);
    enter("c:\\aaaaaaaa\\bbbbbbbb\\cccccccc\\dddddddd\\eeeeeeee\\fffffff");
    ASSERT_EQ(text(999).size() + 1 + 10, 66u);
    press(330);
    EXPECT_EQ(open_box(), "Created DOS Pathname > 66 chars.");
    ASSERT_EQ(a.answer("OK"), "");
    expect_no_question();
    EXPECT_TRUE(exists(target + "/ABCDEF.GHI/IN.TXT"));
    EXPECT_FALSE(exists(target + "/ABCDEFG.HIJ"));
    expect_browsing_at("c:\\src");
}

// A directory whose twin already exists in the target cannot be created there: the engine says
// so and the run stops, leaving the twin as it was.
TEST_F(RunOperation, ADirectoryWhoseTwinExistsStopsTheCopy) {
    put("SRC/SUB/NEW.TXT", "new");
    put("SRC/Z.TXT", "z");
    put("DST/SUB/OLD.TXT", "old");
    start();
    menu(347);
    enter("c:\\src");
    pick({"[sub]", "z.txt"});
    press(330);
    enter("c:\\dst");
    press(330);
    EXPECT_EQ(open_box(), "Can't Create Directory");
    ASSERT_EQ(a.answer("OK"), "");
    expect_no_question();
    EXPECT_EQ(files_below("DST"), (Strings{"SUB/OLD.TXT"}));
    expect_browsing_at("c:\\src");
}

TEST_F(RunOperation, DeletingAFullCurrentDirectoryEmptiesItAfterTwoQuestions) {
    put("TOP/FULL/A.TXT");
    put("TOP/FULL/B.TXT");
    start();
    enter("c:\\top\\full");
    menu(526);
    EXPECT_EQ(open_box(), "Directory, Not Empty, Delete all Files?");
    EXPECT_EQ(orv::user::message_box_log().back().caption, "c:\\top\\full");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(open_box(), "Are you Sure?");
    ASSERT_EQ(a.answer("Yes"), "");
    answer_prompt("Ignore"); // the delete engine's own question
    expect_no_question();
    EXPECT_FALSE(exists("TOP/FULL"));
    EXPECT_EQ(text(999), "c:\\top");
    EXPECT_EQ(mainState().deleteRepeat, 0);
}

TEST_F(RunOperation, ADirectoryThatKeepsASubdirectoryNamesItAsTheReason) {
    put("TOP/FULL/A.TXT");
    put("TOP/FULL/INNER/B.TXT");
    start(); // directories are not in the file list, so INNER survives the emptying
    enter("c:\\top\\full");
    menu(526);
    ASSERT_EQ(a.answer("OK"), "");
    ASSERT_EQ(a.answer("Yes"), "");
    answer_prompt("Yes");
    EXPECT_EQ(open_box(), "Directory, Still not Empty, Delete all Directories First!");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_FALSE(exists("TOP/FULL/A.TXT"));
    EXPECT_TRUE(exists("TOP/FULL/INNER/B.TXT"));
    EXPECT_EQ(text(999), "c:\\top\\full");
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

TEST_F(RunOperation, RenameWhileBrowsingRenamesTheSelectedFile) {
    put("WORK/OLD.TXT", "kept");
    start();
    enter("c:\\work");
    pick({"old.txt"});
    press(783);
    HWND dialog = FindWindow(nullptr, "Orvantex - ReName");
    ASSERT_NE(dialog, 0);
    SetWindowText(GetDlgItem(dialog, 611), "");
    ASSERT_EQ(a.click(target("\"Orvantex - ReName\"/611")), "");
    ASSERT_EQ(a.type("NEW.TXT"), "");
    ASSERT_EQ(a.click(target("\"Orvantex - ReName\"/1")), "");
    EXPECT_EQ(content("WORK/NEW.TXT"), "kept");
    EXPECT_FALSE(exists("WORK/OLD.TXT"));
    EXPECT_EQ(mainState().operationMode, 0);
}

// The copy mode with its target list, as the user guide shows it. With the variable
// ORV_DOC_IMAGES set to a folder, the picture is written there.
TEST_F(RunOperation, ScreenshotOfTheCopyMode) {
    screen(640, 480);
    for (const char* name : {"BUDGET.XLS", "LETTER.DOC", "NOTES.TXT", "REPORT.DOC"})
        put(std::string("DOCS/") + name);
    put("BACKUP/NOTES.TXT");
    put("BACKUP/OLD.DOC");
    start();
    enter("c:\\docs");
    pick({"letter.doc", "notes.txt"});
    press(330);
    enter("c:\\backup");
    const char* folder = std::getenv("ORV_DOC_IMAGES");
    const fs::path shot = folder ? fs::path(folder) / "copy-mode.png" : tmp.path() / "copy-mode.png";
    ASSERT_EQ(a.screenshot(shot), "");
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_EQ(selected(349), (Strings{"notes.txt"}));
    press(2);
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

// The Copy command arriving during a compare (its button and menu item are disabled there, so it
// comes as a command) copies at once into the compared directory, and the window leaves the
// compare too: Compare Info hidden, the copy options back for the next copy mode.
TEST_F(RunOperation, CopyDuringACompareRunsAndEndsTheCompare) {
    put("LEFT/NEW.TXT", "newer");
    fs::create_directories(drive / "RIGHT");
    start();
    enter("c:\\left");
    pick({"new.txt"});
    press(323);
    enter("c:\\right");
    EXPECT_FALSE(enabled(330));
    menu(512);
    expect_no_question();
    EXPECT_EQ(content("RIGHT/NEW.TXT"), "newer");
    expect_browsing_at("c:\\left");
    EXPECT_EQ(mainState().compareState, 0);
    EXPECT_FALSE(visible(346));
    pick({"new.txt"});
    press(330);
    EXPECT_TRUE(visible(318)) << "the copy options in the next copy mode";
    EXPECT_TRUE(visible(326));
    press(2);
}

} // namespace
} // namespace program_test
