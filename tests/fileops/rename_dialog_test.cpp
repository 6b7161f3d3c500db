// Rename through the new-name dialog as a user types it: the whole table of patterns, refused
// characters that beep, OK waiting for an edit, a directory, Cancel part way through three
// files, the copy-and-rename mode of a copy, and a dialog that cannot be made.
#include "dialog_fixture.h"
#include "fileops/engine/copy_engine.h"
#include "fileops/window/rename.h"
#include "user/window.h"

namespace fileops_dialog_test {
namespace {

// The exact title bar text of the rename dialog; RenameDialog looks windows up by it, so if the
// caption changes every lookup returns 0 and each test fails at its first ASSERT_NE.
constexpr const char* kCaption = "Orvantex - ReName";

// Counts the calls of the callback handed to RenameSelected; StartRename sets it back to 0, and
// the tests expect 1 after renaming a directory and 0 when only files were renamed.
int directories_changed = 0;
void CountDirectoriesChanged(HWND) {
    ++directories_changed;
}

class RenameDialogTest : public DialogTest {
  protected:
    // Returns 0 once no window has this caption; the tests rely on that to check that the dialog
    // has closed.
    static HWND RenameDialog() { return FindWindow(nullptr, kCaption); }
    // Reads into a 64-byte buffer, so a text longer than 63 characters would come back cut short.
    static std::string ItemText(HWND dialog, int id) {
        char text[64] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    // The counter is reset before RenameSelected starts, so each test counts only the directory
    // changes of its own renaming; the tests find the dialog open right after this call.
    void StartRename() {
        directories_changed = 0;
        Run([](HWND h) { RenameSelected(h, IDC_FILE_LIST, CountDirectoriesChanged); });
    }
    // Builds the lower-case form that the list shows; each char goes through unsigned char first
    // because std::tolower is undefined for negative values other than EOF.
    std::string Lower(std::string text) const {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    // Every file and folder on C: but the WINDOWS folder goes.
    void ClearDrive() {
        for (auto& e : fs::directory_iterator(drive))
            if (e.path().filename() != "WINDOWS") fs::remove_all(e.path());
    }
    // Collects the indices of the host list's selected items; LB_GETSEL gives a positive value for
    // a selected item and 0 for one that is not, so "> 0" keeps only the selected ones.
    std::vector<int> SelectedItems() const {
        std::vector<int> out;
        HWND list = GetDlgItem(host, IDC_FILE_LIST);
        // The item count is read once, before the loop starts.
        for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i)
            if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(RenameDialogTest, EveryPatternOfTheTableThroughTheDialog) {
    // One typed pattern applied to one old name; for example "NEW*.DOC" on "REPORT.TXT" puts NEW
    // over the first three characters, the star keeps the rest of the old base "ORT", and the
    // extension becomes DOC, giving "NEWORT.DOC".
    struct Row {
        const char* old_name;
        const char* typed;
        const char* new_name;
    } rows[] = {
        {"REPORT.TXT", "NEW*.DOC", "NEWORT.DOC"},
        {"REPORT.TXT", "*.BAK", "REPORT.BAK"},
        {"REPORT.TXT", "A*", "AEPORT"},
        {"REPORT.TXT", "NEW.*", "NEW.TXT"},
        {"REPORT.TXT", "NEW.T*", "NEW.TXT"},
        {"REPORT.TXT", "LETTER", "LETTER"},
        {"README", "X*.*", "XEADME."},
        {"AB.TXT", "ABCDEF*.*", "ABCDEF.TXT"},
        {"REPORT.TXT", "*", "REPORT"},
        {"AB.TXT", "VERYLONGNAME.TXT", "VERYLONG.TXT"},
        {"AB.TXT", "ABCDEFGHIJ", "ABCDEFGH.J"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.old_name) + " with " + r.typed);
        // Each row starts on an emptied drive so that the file renamed by the previous row cannot
        // show up in Exists or ListItems.
        ClearDrive();
        Write(r.old_name, "content");
        // The lower-case name is passed both as the list contents and as its selection, so exactly
        // this one file is renamed.
        ListFiles({Lower(r.old_name)}, {Lower(r.old_name)});
        StartRename();
        HWND dialog = RenameDialog();
        ASSERT_NE(dialog, 0);
        // The old name is shown as the list holds it, in lower case, and not as it is stored on
        // the drive.
        EXPECT_EQ(ItemText(dialog, IDC_RENAME_OLD_NAME), Lower(r.old_name));
        ASSERT_EQ(a.type(r.typed), ""); // replaces the old name, which starts selected
        ASSERT_EQ(a.key("Enter"), "");
        EXPECT_EQ(RenameDialog(), 0);
        // Only the drive check drops a trailing dot; the list item keeps it, so "xeadme." is still
        // expected at the end of the loop.
        std::string dos_name = r.new_name;
        if (dos_name.back() == '.') dos_name.pop_back(); // "XEADME." names XEADME
        EXPECT_TRUE(Exists("C:\\" + dos_name));
        EXPECT_FALSE(Exists(std::string("C:\\") + r.old_name));
        EXPECT_EQ(ListItems(), std::vector<std::string>{Lower(r.new_name)});
        EXPECT_TRUE(SelectedItems().empty()); // the new item is not selected
    }
}

TEST_F(RenameDialogTest, ACharacterNoNameMayHaveBeepsAndKeepsTheDialogOpen) {
    Write("REPORT.TXT", "content");
    for (const char* typed : {"A?B", "A B", "A[B", "A]B", "A:B", "A\\B"}) {
        SCOPED_TRACE(typed);
        // Each string reopens the dialog on the same file, which is still present because the
        // previous string ended with Cancel.
        ListFiles({"report.txt"}, {"report.txt"});
        StartRename();
        ASSERT_NE(RenameDialog(), 0);
        // Empties the beep record first so that the check below sees only the beeps caused by this
        // Enter.
        orv::user::take_beeps();
        ASSERT_EQ(a.type(typed), "");
        ASSERT_EQ(a.key("Enter"), "");
        // Enter makes exactly one beep, with value 0.
        EXPECT_EQ(orv::user::take_beeps(), std::vector<UINT>{0});
        HWND dialog = RenameDialog();
        ASSERT_NE(dialog, 0); // still open for the user to correct
        EXPECT_EQ(ItemText(dialog, IDC_RENAME_NEW_NAME), typed);
        ASSERT_EQ(a.answer("Cancel"), "");
        EXPECT_EQ(RenameDialog(), 0);
        EXPECT_TRUE(Exists("C:\\REPORT.TXT"));
        EXPECT_EQ(ListItems(), std::vector<std::string>{"report.txt"});
    }
}

TEST_F(RenameDialogTest, OkWaitsUntilTheNameIsEdited) {
    Write("REPORT.TXT", "content");
    ListFiles({"report.txt"}, {"report.txt"});
    StartRename();
    HWND dialog = RenameDialog();
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(ItemText(dialog, IDC_RENAME_NEW_NAME), "report.txt");
    // OK starts disabled while the new name still equals the old one.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    ASSERT_EQ(a.key("Enter"), ""); // a disabled OK does not confirm the old name
    EXPECT_EQ(RenameDialog(), dialog);
    // End then Backspace leaves "report.tx", which differs from the old name and so enables OK.
    ASSERT_EQ(a.key("End"), "");
    ASSERT_EQ(a.key("Backspace"), "");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    ASSERT_EQ(a.type("x"), "");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(RenameDialog(), 0);
    // The typed "x" gives "report.txx"; the drive holds it in upper case and the list shows it in
    // lower case.
    EXPECT_TRUE(Exists("C:\\REPORT.TXX"));
    EXPECT_EQ(ListItems(), std::vector<std::string>{"report.txx"});
}

TEST_F(RenameDialogTest, ADirectoryKeepsItsBracketsAndTheDirectoriesAreListedAgain) {
    fs::create_directories(drive / "OLD");
    Write("OLD/INSIDE.TXT", "inside");
    // Directories appear in brackets, and only "[old]" is selected.
    ListFiles({"[old]", "a.txt"}, {"[old]"});
    StartRename();
    HWND dialog = RenameDialog();
    ASSERT_NE(dialog, 0);
    // The dialog shows the bare name, without the brackets the list uses.
    EXPECT_EQ(ItemText(dialog, IDC_RENAME_OLD_NAME), "old");
    ASSERT_EQ(a.type("NEW"), "");
    ASSERT_EQ(a.key("Enter"), "");
    EXPECT_TRUE(fs::is_directory(drive / "NEW"));
    EXPECT_EQ(ReadHost(drive / "NEW" / "INSIDE.TXT"), "inside");
    EXPECT_FALSE(fs::exists(drive / "OLD"));
    // The renamed entry gets its brackets back and keeps its place ahead of the file.
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"[new]", "a.txt"}));
    EXPECT_EQ(directories_changed, 1);
}

TEST_F(RenameDialogTest, CancelAtTheSecondOfThreeFilesLeavesTheRestAlone) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        Write(name, name);
    ListFiles({"a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt", "c.txt"});
    StartRename();
    ASSERT_NE(RenameDialog(), 0);
    // One dialog comes up per selected item, in list order.
    EXPECT_EQ(ItemText(RenameDialog(), IDC_RENAME_OLD_NAME), "a.txt");
    ASSERT_EQ(a.type("X.TXT"), "");
    ASSERT_EQ(a.key("Enter"), "");
    HWND second = RenameDialog();
    ASSERT_NE(second, 0);
    EXPECT_EQ(ItemText(second, IDC_RENAME_OLD_NAME), "b.txt");
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(RenameDialog(), 0); // the third is not offered
    // X.TXT holds "A.TXT", the text written into A.TXT, so the first file was renamed and not
    // created anew.
    EXPECT_EQ(ReadHost(drive / "X.TXT"), "A.TXT");
    EXPECT_TRUE(Exists("C:\\B.TXT"));
    EXPECT_TRUE(Exists("C:\\C.TXT"));
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"x.txt", "b.txt", "c.txt"}));
    // Only files were renamed, so the directory callback never ran.
    EXPECT_EQ(directories_changed, 0);
}

TEST_F(RenameDialogTest, ACopyAndRenameAsksANameForEveryFile) {
    Write("A.TXT", "first");
    Write("B.TXT", "second");
    fs::create_directories(drive / "OUT");
    std::vector<int> results;
    // `results` is filled only when RunOperation returns, which the check at the end needs to
    // happen after the Cancel.
    Run([&results](HWND h) {
        DialogOperationUi ui(h);
        OperationSettings settings;
        settings.rename_each = true;
        const char* names[] = {"A.TXT", "B.TXT"};
        results = RunOperation(ui, settings, 2, [&](FileOperation& op, int i) {
            return CopyItem(op, std::string("C:\\") + names[i], std::string("C:\\OUT\\") + names[i], true);
        });
    });
    HWND dialog = RenameDialog();
    ASSERT_NE(dialog, 0);
    // The dialog is owned by the host window that was passed to DialogOperationUi.
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), host);
    // Here the old name appears exactly as given to CopyItem, in upper case, not lowered as it is
    // in the list.
    EXPECT_EQ(ItemText(dialog, IDC_RENAME_OLD_NAME), "A.TXT");
    // "FIRST.*" keeps the source extension, so the copy is named FIRST.TXT.
    ASSERT_EQ(a.type("FIRST.*"), "");
    ASSERT_EQ(a.key("Enter"), "");
    ASSERT_NE(RenameDialog(), 0);
    EXPECT_EQ(ItemText(RenameDialog(), IDC_RENAME_OLD_NAME), "B.TXT");
    ASSERT_EQ(a.answer("Cancel"), ""); // stops the operation
    // RunOperation gives one result per item: OK for the first copy and Cancel for the second.
    EXPECT_EQ(results, (std::vector<int>{kResultOk, kResultCancel}));
    EXPECT_EQ(ReadHost(drive / "OUT" / "FIRST.TXT"), "first");
    EXPECT_FALSE(Exists("C:\\OUT\\B.TXT"));
    // The source of the cancelled copy stays where it was.
    EXPECT_TRUE(Exists("C:\\B.TXT"));
}

TEST_F(RenameDialogTest, ADialogThatCannotBeMadeIsReportedAndEndsTheRenaming) {
    Write("REPORT.TXT", "content");
    ListFiles({"report.txt"}, {"report.txt"});
    // Makes window creation fail, so the rename dialog cannot be created.
    orv::user::state().fail_window_creation = 1;
    StartRename();
    // A message box reports the failure in place of the dialog.
    ASSERT_FALSE(orv::user::message_box_log().empty());
    EXPECT_EQ(orv::user::message_box_log().back().text, "Not enough Memory to Open Dialog Box");
    // Dismissing the box ends the renaming: no dialog follows, and the file and the list stay as
    // they were.
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(RenameDialog(), 0);
    EXPECT_TRUE(Exists("C:\\REPORT.TXT"));
    EXPECT_EQ(ListItems(), std::vector<std::string>{"report.txt"});
}

TEST_F(RenameDialogTest, ScreenshotOfTheRenameDialog) {
    Write("REPORT.TXT", "content");
    ListFiles({"report.txt"}, {"report.txt"});
    StartRename();
    ASSERT_NE(RenameDialog(), 0);
    // The pattern is typed so that the captured dialog shows an edited name.
    ASSERT_EQ(a.type("NEW*.DOC"), "");
    const fs::path shot = ShotPath("rename-dialog.png");
    ASSERT_EQ(a.screenshot(shot), "");
    EXPECT_TRUE(fs::exists(shot));
    // Cancel closes the dialog without renaming anything.
    ASSERT_EQ(a.answer("Cancel"), "");
}

} // namespace
} // namespace fileops_dialog_test
