// TRASH.EXE: files dropped on its icon go into the trash folder and come back or go for good.
#include <strings.h>

#include "programs/trash/trash_ids.h"
#include "programs/trash/trash_module.h"
#include "programs_fixture.h"

namespace programs_test {
namespace {

// Each test gets drive C with C:\DOCS\A.TXT, C:\DOCS\B.TXT and an empty folder C:\DOCS\OLD, plus a
// second fixed drive D labelled DATA that holds D:\NOTES\C.TXT. That way a move within one drive
// and a copy across drives can both be checked.
class Trash : public ProgramsRun {
  protected:
    // The host folders are made first because _lcreat makes only files. D must be mounted before
    // write() can reach D:\NOTES\C.TXT.
    void RegisterExtraModules() override {
        trash::RegisterTrashModule();
        other = tmp.path() / "d";
        fs::create_directories(other / "notes");
        orv::dos::mount('D', other, orv::dos::DriveKind::Fixed, "DATA");
        fs::create_directories(drive / "docs" / "old");
        write("C:\\DOCS\\A.TXT", "alpha");
        write("C:\\DOCS\\B.TXT", "bravo");
        write("D:\\NOTES\\C.TXT", "charlie");
    }

    // Writes through the emulated DOS file calls, so the content lands where the program under
    // test will look. A failed create records a fatal failure and returns before anything is
    // written.
    static void write(const std::string& path, const std::string& text) {
        HFILE f = _lcreat(path.c_str(), 0);
        ASSERT_NE(f, HFILE_ERROR) << path;
        _lwrite(f, text.data(), static_cast<UINT>(text.size()));
        _lclose(f);
    }
    // Any nonzero result from DosGetFileAttr counts as absent. A directory counts as existing,
    // which the refusal test relies on for C:\DOCS\OLD.
    static bool exists(const std::string& path) {
        WORD attrib = 0;
        return DosGetFileAttr(path.c_str(), &attrib) == 0;
    }
    // Returns only the packed DOS date word; the time word is read and dropped.
    static WORD date_of(const std::string& path) {
        HFILE f = _lopen(path.c_str(), OF_READ);
        WORD date = 0, time = 0;
        DosGetFileTime(f, &date, &time);
        _lclose(f);
        return date;
    }

    // SW_SHOWMINNOACTIVE starts the program as an icon, and a WinExec result below 32 is an error
    // code. idle() lets the program create its window before it is looked up by class name.
    HWND start_trash() {
        EXPECT_GE(WinExec("TRASH.EXE", SW_SHOWMINNOACTIVE), 32u);
        a.idle();
        HWND w = FindWindow("Trash", nullptr);
        EXPECT_NE(w, 0) << "no Trash window";
        return w;
    }
    // Delivers the paths to the window of class Trash, as a drop from the file manager would. An
    // empty string from a.drop means the drop was delivered.
    void drop(const std::vector<std::string>& paths) {
        orv::session::Target t;
        std::string error;
        ASSERT_TRUE(orv::session::parse_target("class=Trash", &t, &error)) << error;
        ASSERT_EQ(a.drop(t, paths), "");
    }
    // Opens the icon as the user does, and returns the list of trashed files.
    std::vector<std::string> open_list(HWND w) {
        // idle() lets the program handle the restore before the list box is read.
        ShowWindow(w, SW_RESTORE);
        a.idle();
        HWND list = GetDlgItem(w, ID_TRASH_LIST);
        std::vector<std::string> items;
        const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // Each item is read into a fresh, zeroed buffer.
            char text[256] = {};
            SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    // LB_SETCURSEL sends no notification to the parent. The program sees the selection only when a
    // later command reads the current one.
    void select(HWND w, int index) { SendMessage(GetDlgItem(w, ID_TRASH_LIST), LB_SETCURSEL, index, 0); }
    void command(HWND w, int id) {
        // The command is posted rather than sent, so it runs inside idle(). Any message box it
        // opens is left open for a.answer() afterwards.
        PostMessage(w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        a.idle();
    }
    static std::string last_box() {
        const auto& log = orv::user::message_box_log();
        // Only the newest entry of the message-box log is compared. An empty log gives an empty
        // string, so a missing box shows up as a mismatch.
        return log.empty() ? "" : log.back().text;
    }

    // Returns every line of TRASH.IDX after the "TRASH 1" header, each as "data name=original
    // path" without its CRLF. For "TRASH 1\r\nX\r\n" the first CRLF is at 7, so "X" is taken from
    // 9 up to the next CRLF, where at + 2 reaches the end and the loop stops. A missing index,
    // which read_dos reports as "<missing>", gives an empty list.
    static std::vector<std::string> LoadTrashPaths() {
        const std::string index = read_dos("C:\\WINDOWS\\TRASH\\TRASH.IDX");
        std::vector<std::string> lines;
        if (index == "<missing>") return lines;
        for (std::size_t at = index.find("\r\n"); at != std::string::npos && at + 2 < index.size();
             at = index.find("\r\n", at + 2))
            lines.push_back(index.substr(at + 2, index.find("\r\n", at + 2) - at - 2));
        return lines;
    }

    // Host folder behind drive D.
    fs::path other;
};

TEST_F(Trash, StandsAsAnIconThatAcceptsFiles) {
    // The window must start minimized, accept dropped files and carry the title Trash. A second
    // start must then fail.
    HWND w = start_trash();
    ASSERT_NE(w, 0);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_TRUE(GetWindowLong(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    char title[32] = {};
    GetWindowText(w, title, sizeof title);
    EXPECT_STREQ(title, "Trash");
    // Once at most: the file manager looks for the window before it starts another.
    EXPECT_LT(WinExec("TRASH.EXE", SW_SHOWMINNOACTIVE), 32u);
}

TEST_F(Trash, MovesDroppedFilesIntoItsFolderAndRemembersWhereTheyCameFrom) {
    // The date is read first because the source is gone after the drop.
    const WORD date = date_of("D:\\NOTES\\C.TXT");
    ASSERT_NE(start_trash(), 0);
    // One drop of two files numbers them TR000001 and TR000002 in drop order. The index pairs each
    // data file name with the path it came from.
    drop({"C:\\DOCS\\A.TXT", "D:\\NOTES\\C.TXT"});
    EXPECT_FALSE(exists("C:\\DOCS\\A.TXT"));
    EXPECT_FALSE(exists("D:\\NOTES\\C.TXT"));
    EXPECT_TRUE(exists("C:\\DOCS\\B.TXT"));
    EXPECT_EQ(read_dos("C:\\WINDOWS\\TRASH\\TRASH.IDX"),
              "TRASH 1\r\nTR000001.DAT=C:\\DOCS\\A.TXT\r\nTR000002.DAT=D:\\NOTES\\C.TXT\r\n");
    EXPECT_EQ(read_dos("C:\\WINDOWS\\TRASH\\TR000001.DAT"), "alpha");
    // The file from another drive was copied whole, with its date, before it was deleted.
    EXPECT_EQ(read_dos("C:\\WINDOWS\\TRASH\\TR000002.DAT"), "charlie");
    // The DOS date word must survive the copy across drives.
    EXPECT_EQ(date_of("C:\\WINDOWS\\TRASH\\TR000002.DAT"), date);
    // A successful move shows no message box.
    EXPECT_TRUE(orv::user::message_box_log().empty());
}

TEST_F(Trash, RefusesDirectoriesMissingFilesAndItsOwnFilesWithAMessage) {
    HWND w = start_trash();
    ASSERT_NE(w, 0);
    // A.TXT goes in first so that TR000001.DAT exists for the third case, which drops a file that
    // is already in the trash.
    drop({"C:\\DOCS\\A.TXT"});
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"C:\\DOCS\\OLD", "C:\\DOCS\\OLD is a directory: only files go into the trash."},
        {"C:\\DOCS\\GONE.TXT", "Cannot find C:\\DOCS\\GONE.TXT."},
        {"C:\\WINDOWS\\TRASH\\TR000001.DAT", "C:\\WINDOWS\\TRASH\\TR000001.DAT is in the trash already."},
    };
    for (const Case& c : cases) {
        // Each refusal shows one box, answered with OK before the next drop.
        drop({c.path});
        EXPECT_EQ(last_box(), c.message);
        ASSERT_EQ(a.answer("OK"), "");
    }
    // The refused directory stays in place, and the list still holds only the first drop.
    EXPECT_TRUE(exists("C:\\DOCS\\OLD"));
    EXPECT_EQ(open_list(w), std::vector<std::string>{"C:\\DOCS\\A.TXT"});
}

TEST_F(Trash, RestoresTheSelectedFileUnlessOneOfThatNameIsBack) {
    HWND w = start_trash();
    ASSERT_NE(w, 0);
    // The list keeps drop order, mixing both drives.
    drop({"C:\\DOCS\\A.TXT", "D:\\NOTES\\C.TXT", "C:\\DOCS\\B.TXT"});
    EXPECT_EQ(open_list(w),
              (std::vector<std::string>{"C:\\DOCS\\A.TXT", "D:\\NOTES\\C.TXT", "C:\\DOCS\\B.TXT"}));
    MoveWindow(w, 60, 60, 360, 200, TRUE);
    // Index 1 is D:\NOTES\C.TXT, so this restore puts a file back on the other drive.
    select(w, 1);
    a.idle();
    keep_screenshot("trash.png");

    command(w, CMD_RESTORE);
    EXPECT_EQ(read_dos("D:\\NOTES\\C.TXT"), "charlie");
    // The restored entry leaves the list, and the others keep their order.
    EXPECT_EQ(open_list(w), (std::vector<std::string>{"C:\\DOCS\\A.TXT", "C:\\DOCS\\B.TXT"}));

    // A new A.TXT stands where the old one was: the old one stays in the trash.
    write("C:\\DOCS\\A.TXT", "new alpha");
    // After that removal, index 0 is still C:\DOCS\A.TXT.
    select(w, 0);
    command(w, CMD_RESTORE);
    EXPECT_EQ(last_box(), "Cannot restore C:\\DOCS\\A.TXT: a file of that name is there.");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(read_dos("C:\\DOCS\\A.TXT"), "new alpha");
    // The refused entry stays, so two entries remain.
    EXPECT_EQ(open_list(w).size(), 2u);

    // Restoring by double click on the list, as the user does.
    orv::session::Target list;
    std::string error;
    // The "/100" part of the target addresses child control 100 of the Trash window.
    ASSERT_TRUE(orv::session::parse_target("class=Trash/100", &list, &error)) << error;
    // B.TXT is picked by its text, not its index, and comes back with its old content.
    ASSERT_EQ(a.item(list, "C:\\DOCS\\B.TXT", true, false, false), "");
    EXPECT_EQ(read_dos("C:\\DOCS\\B.TXT"), "bravo");
    EXPECT_EQ(open_list(w), std::vector<std::string>{"C:\\DOCS\\A.TXT"});
}

TEST_F(Trash, EmptiesOnlyWhenTheUserSaysYes) {
    HWND w = start_trash();
    ASSERT_NE(w, 0);
    drop({"C:\\DOCS\\A.TXT", "C:\\DOCS\\B.TXT"});
    // The confirmation text counts the files held.
    command(w, CMD_EMPTY);
    EXPECT_EQ(last_box(), "Delete the 2 file(s) in the trash for good?");
    ASSERT_EQ(a.answer("No"), "");
    // Answering No leaves the data files and the list untouched.
    EXPECT_TRUE(exists("C:\\WINDOWS\\TRASH\\TR000001.DAT"));
    EXPECT_EQ(open_list(w).size(), 2u);

    command(w, CMD_EMPTY);
    ASSERT_EQ(a.answer("Yes"), "");
    // Answering Yes deletes every data file and rewrites the index down to its header line.
    EXPECT_FALSE(exists("C:\\WINDOWS\\TRASH\\TR000001.DAT"));
    EXPECT_FALSE(exists("C:\\WINDOWS\\TRASH\\TR000002.DAT"));
    EXPECT_EQ(read_dos("C:\\WINDOWS\\TRASH\\TRASH.IDX"), "TRASH 1\r\n");
    EXPECT_TRUE(open_list(w).empty());
}

TEST_F(Trash, ClosesOnCommand102AndKeepsItsContentForTheNextStart) {
    HWND w = start_trash();
    ASSERT_NE(w, 0);
    drop({"C:\\DOCS\\A.TXT"});
    // The close box only puts it back to its icon.
    ShowWindow(w, SW_RESTORE);
    // WM_CLOSE only minimizes the window again. The window survives, unlike after command 102
    // below.
    PostMessage(w, WM_CLOSE, 0, 0);
    a.idle();
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(IsIconic(w));

    // Command 102 is sent, then idle() lets the window be destroyed and the program end.
    SendMessage(w, WM_COMMAND, 102, 0);
    a.idle();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(FindWindow("Trash", nullptr), 0);

    HWND again = start_trash();
    ASSERT_NE(again, 0);
    // The index stays on disk, so a new start lists the old entry.
    EXPECT_EQ(open_list(again), std::vector<std::string>{"C:\\DOCS\\A.TXT"});
    // Numbering goes on after what the trash holds.
    drop({"C:\\DOCS\\B.TXT"});
    // B.TXT gets number 2 because number 1 is still held by A.TXT.
    EXPECT_EQ(read_dos("C:\\WINDOWS\\TRASH\\TR000002.DAT"), "bravo");
}

TEST_F(Trash, AMoveThatFailsLeavesTheOriginalWhereItWas) {
    // Each case injects one DOS fault and drops one file. The move must fail with a single
    // message, and the original must still be readable unchanged.
    ASSERT_NE(start_trash(), 0);
    struct Case {
        orv::dos::FaultRule fault;
        const char* path;
        const char* content;
        const char* why;
    };
    // The first case aims at the data file written in the trash folder, the second at the index,
    // and the third at the source file itself.
    const Case cases[] = {
        {{orv::dos::FaultKind::DiskFull, "C:\\WINDOWS\\TRASH\\TR", 3},
         "D:\\NOTES\\C.TXT",
         "charlie",
         "the copy from another drive runs out of disk"},
        {{orv::dos::FaultKind::OpenRefused, "C:\\WINDOWS\\TRASH\\TRASH."},
         "C:\\DOCS\\A.TXT",
         "alpha",
         "the index cannot be written: the file goes back"},
        {{orv::dos::FaultKind::RenameRefused, "C:\\DOCS\\B.TXT"},
         "C:\\DOCS\\B.TXT",
         "bravo",
         "the rename is refused"},
    };
    for (const Case& c : cases) {
        // Faults are cleared before each injection so only one rule is active. They are cleared
        // again before the read-back so that read_dos is not hit by them.
        orv::dos::clear_faults();
        orv::dos::inject_fault(c.fault);
        drop({c.path});
        EXPECT_EQ(last_box(), std::string("Cannot move ") + c.path + ".") << c.why;
        ASSERT_EQ(a.answer("OK"), "");
        orv::dos::clear_faults();
        EXPECT_EQ(read_dos(c.path), c.content) << c.why;
    }
    // No failed move may leave a data file or an index line behind.
    EXPECT_FALSE(exists("C:\\WINDOWS\\TRASH\\TR000001.DAT"));
    EXPECT_TRUE(LoadTrashPaths().empty());
}

} // namespace
} // namespace programs_test
