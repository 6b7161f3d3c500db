// The operation prompt with the real engines: the overwrite question answered Yes, No, Cancel
// and Ignore (Ignore lasting one operation), the single-file form with Yes and Cancel only, the
// read-only question of a delete, and a prompt that cannot be opened.
#include "dialog_fixture.h"
#include "fileops/engine/copy_engine.h"
#include "fileops/engine/delete_engine.h"
#include "fileops/window/prompt_dialog.h"
#include "user/window.h"

namespace fileops_dialog_test {
namespace {

// Adds ways to find the waiting operation prompt, read its question and buttons, and set up three
// files that all exist in the target.
class PromptDialogTest : public DialogTest {
  protected:
    // The prompt waiting for an answer: the popup in front of the progress dialog, or of the host
    // when no progress dialog is open. 0 when none is open.
    static HWND OpenPrompt() {
        // Walks the top-level windows from the desktop's first child and returns the first visible
        // one having both a question control and an Ignore control; GetDlgItem finds Ignore even
        // while it is hidden.
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w) && GetDlgItem(w, IDC_PROMPT_QUESTION) && GetDlgItem(w, IDIGNORE)) return w;
        return 0;
    }
    static std::string Question(HWND prompt) {
        char text[256] = {};
        GetDlgItemText(prompt, IDC_PROMPT_QUESTION, text, sizeof text);
        return text;
    }
    // Ids are checked in the fixed order Yes, No, Cancel, Ignore, so expected vectors must use
    // that order.
    static std::vector<int> VisibleButtons(HWND prompt) {
        std::vector<int> out;
        for (int id : {IDYES, IDNO, IDCANCEL, IDIGNORE})
            if (IsWindowVisible(GetDlgItem(prompt, id))) out.push_back(id);
        return out;
    }

    // Copies A.TXT, B.TXT and C.TXT of C:\ into C:\OUT, where all three exist, as one operation.
    void CopyThreeOverOld(std::vector<int>& results) {
        // `results` is captured by reference and only filled when the whole operation ends, after
        // the last answer, so the caller's vector must still exist then.
        Run([&results](HWND h) {
            DialogOperationUi ui(h);
            const char* names[] = {"A.TXT", "B.TXT", "C.TXT"};
            results = RunOperation(ui, OperationSettings{}, 3, [&](FileOperation& op, int i) {
                return CopyItem(op, std::string("C:\\") + names[i], std::string("C:\\OUT\\") + names[i],
                                true);
            });
        });
    }
    // Each source holds its own "new <name>" text while every target holds "old", so OutContents
    // tells replaced files from kept ones; all three are listed and selected, so the prompt offers
    // all four buttons.
    void PutThreeOverOld() {
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
            Write(name, std::string("new ") + name);
            Write(std::string("OUT/") + name, "old");
        }
        ListFiles({"a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt", "c.txt"});
    }
    std::vector<std::string> OutContents() const {
        std::vector<std::string> out;
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            out.push_back(ReadHost(drive / "OUT" / name));
        return out;
    }
};

// Each row answers the questions in turn; Cancel's 2 ends the run, so the second row has two
// results, and one Ignore copies all three with no further question.
TEST_F(PromptDialogTest, TheOverwriteQuestionAnsweredYesNoCancelOrIgnore) {
    struct Row {
        std::vector<const char*> answers; // in order, one per question asked
        std::vector<int> results;
        std::vector<std::string> contents; // of A, B and C in the target afterwards
    } rows[] = {
        {{"Yes", "No", "Yes"}, {1, 7, 1}, {"new A.TXT", "old", "new C.TXT"}},
        {{"No", "Cancel"}, {7, 2}, {"old", "old", "old"}},
        {{"Ignore"}, {1, 1, 1}, {"new A.TXT", "new B.TXT", "new C.TXT"}},
    };
    for (const Row& r : rows) {
        PutThreeOverOld();
        // Drops beeps left from earlier rows so the count afterwards covers only this row's
        // prompts.
        orv::user::take_beeps();
        std::vector<int> results;
        CopyThreeOverOld(results);
        const char* names[] = {"A.TXT", "B.TXT", "C.TXT"};
        // Run has already returned at the first prompt; each answer lets the host go on to the
        // next item's question.
        for (std::size_t i = 0; i < r.answers.size(); ++i) {
            SCOPED_TRACE(r.answers[i]);
            HWND prompt = OpenPrompt();
            ASSERT_NE(prompt, 0);
            EXPECT_EQ(Question(prompt), std::string("C:\\OUT\\") + names[i] + " exists, overwrite?");
            ASSERT_NE(ProgressDialog(), 0);
            EXPECT_EQ(GetWindow(prompt, GW_OWNER), ProgressDialog()); // the progress dialog stays
            EXPECT_EQ(VisibleButtons(prompt), (std::vector<int>{IDYES, IDNO, IDCANCEL, IDIGNORE}));
            ASSERT_EQ(a.answer(r.answers[i]), "");
        }
        EXPECT_EQ(OpenPrompt(), 0); // no further question
        EXPECT_EQ(results, r.results);
        EXPECT_EQ(OutContents(), r.contents);
        const auto beeps = orv::user::take_beeps();
        // One question beep is expected for each prompt shown.
        EXPECT_EQ(std::count(beeps.begin(), beeps.end(), MB_ICONQUESTION), std::ptrdiff_t(r.answers.size()));
    }
}

TEST_F(PromptDialogTest, ScreenshotOfTheOverwritePrompt) {
    PutThreeOverOld();
    std::vector<int> results;
    CopyThreeOverOld(results);
    ASSERT_NE(OpenPrompt(), 0);
    const fs::path shot = ShotPath("overwrite-prompt.png");
    ASSERT_EQ(a.screenshot(shot), "");
    EXPECT_TRUE(fs::exists(shot));
    // Cancel lets the host's operation end before teardown.
    ASSERT_EQ(a.answer("Cancel"), "");
}

TEST_F(PromptDialogTest, IgnoreLastsOneOperation) {
    PutThreeOverOld();
    std::vector<int> results;
    CopyThreeOverOld(results);
    ASSERT_EQ(a.answer("Ignore"), "");
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1}));
    // The next operation asks again.
    CopyThreeOverOld(results);
    HWND prompt = OpenPrompt();
    ASSERT_NE(prompt, 0);
    EXPECT_EQ(Question(prompt), "C:\\OUT\\A.TXT exists, overwrite?");
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(results, std::vector<int>{kResultCancel});
}

// The Yes-and-Cancel form appears only when exactly one file entry is selected; a selected
// "[sub]", two files or none give all four buttons. In the short form the note and its rule are
// hidden and No takes Yes's rectangle.
TEST_F(PromptDialogTest, OneSelectedFileIsOfferedYesAndCancelOnly) {
    struct Row {
        std::vector<std::string> selected;
        std::vector<int> buttons;
    } rows[] = {
        {{"a.txt"}, {IDYES, IDCANCEL}},
        {{"[sub]"}, {IDYES, IDNO, IDCANCEL, IDIGNORE}},
        {{"a.txt", "b.txt"}, {IDYES, IDNO, IDCANCEL, IDIGNORE}},
        {{}, {IDYES, IDNO, IDCANCEL, IDIGNORE}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selected.empty() ? "none"
                                        : r.selected[0] + " of " + std::to_string(r.selected.size()));
        ListFiles({"[sub]", "a.txt", "b.txt"}, r.selected);
        int answer = 0;
        // Calls the prompt outside any operation, so no progress dialog exists and the prompt has
        // no owner.
        Run([&answer](HWND h) {
            answer = AskOperationPrompt("Delete File C:\\A.TXT?", GetDlgItem(h, IDC_FILE_LIST));
        });
        HWND prompt = OpenPrompt();
        ASSERT_NE(prompt, 0);
        EXPECT_EQ(GetWindow(prompt, GW_OWNER), 0); // no progress dialog is open
        EXPECT_EQ(VisibleButtons(prompt), r.buttons);
        const bool single = r.buttons.size() == 2;
        EXPECT_EQ(IsWindowVisible(GetDlgItem(prompt, IDC_PROMPT_NOTE)) != 0, !single);
        EXPECT_EQ(IsWindowVisible(GetDlgItem(prompt, IDC_PROMPT_NOTE_RULE)) != 0, !single);
        RECT yes, no;
        GetWindowRect(GetDlgItem(prompt, IDYES), &yes);
        GetWindowRect(GetDlgItem(prompt, IDNO), &no);
        if (single) {
            EXPECT_TRUE(yes.left == no.left && yes.top == no.top && yes.right == no.right &&
                        yes.bottom == no.bottom);
        } else {
            EXPECT_LT(yes.right, no.left);
        }
        ASSERT_EQ(a.run_line("key Esc"), ""); // Escape is Cancel
        EXPECT_EQ(OpenPrompt(), 0);
        EXPECT_EQ(answer, IDCANCEL);
    }
}

// Yes to the delete prompt brings a second question as a message box; Yes there deletes the file,
// No keeps it, and each row expects the result shown.
TEST_F(PromptDialogTest, AReadOnlyFileIsAskedAboutAgainBeforeItIsDeleted) {
    struct Row {
        const char* answer; // to "... is Read Only, Delete?"
        int result;
        bool deleted;
    } rows[] = {{"Yes", 6, true}, {"No", 1, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer);
        Write("RO.TXT", "keep me");
        // Removing every write bit makes the file read-only, which the box's "is Read Only" text
        // depends on.
        fs::permissions(drive / "RO.TXT",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        ListFiles({"ro.txt"}, {"ro.txt"});
        std::vector<int> results;
        Run([&results](HWND h) {
            DialogOperationUi ui(h);
            results = RunOperation(ui, OperationSettings{}, 1,
                                   [](FileOperation& op, int) { return DeleteItem(op, "C:\\RO.TXT"); });
        });
        HWND prompt = OpenPrompt();
        ASSERT_NE(prompt, 0);
        EXPECT_EQ(Question(prompt), "Delete File C:\\RO.TXT?");
        // Counted before answering so exactly one new box can be demanded.
        const std::size_t boxes = orv::user::message_box_log().size();
        ASSERT_EQ(a.answer("Yes"), "");
        ASSERT_EQ(orv::user::message_box_log().size(), boxes + 1);
        const auto& box = orv::user::message_box_log().back();
        EXPECT_EQ(box.text, "C:\\RO.TXT is Read Only, Delete?");
        EXPECT_EQ(box.caption, "Orvantex");
        EXPECT_EQ(box.style & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_NE(box.owner, 0);
        EXPECT_EQ(box.owner, ProgressDialog()); // owned by the progress dialog
        ASSERT_EQ(a.answer(r.answer), "");
        EXPECT_EQ(results, std::vector<int>{r.result});
        EXPECT_EQ(Exists("C:\\RO.TXT"), !r.deleted);
        std::error_code ec;
        // Write permission is restored so the next row's Write can replace the file; the
        // error_code absorbs the case where the file was deleted.
        fs::permissions(drive / "RO.TXT", fs::perms::owner_write, fs::perm_options::add, ec);
    }
}

// With window creation failing, the prompt shows a memory box instead, and once it is answered
// with OK the prompt gives IDCANCEL.
TEST_F(PromptDialogTest, APromptThatCannotBeOpenedAnswersCancel) {
    int answer = 0;
    orv::user::state().fail_window_creation = 1;
    Run([&answer](HWND h) {
        answer = AskOperationPrompt("C:\\A.TXT exists, overwrite?", GetDlgItem(h, IDC_FILE_LIST));
    });
    ASSERT_FALSE(orv::user::message_box_log().empty());
    EXPECT_EQ(orv::user::message_box_log().back().text, "Not enough Memory to Open Dialog Box");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(answer, IDCANCEL);
}

} // namespace
} // namespace fileops_dialog_test
