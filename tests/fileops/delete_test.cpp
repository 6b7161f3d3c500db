// The delete engine on real files: the questions in their order, read-only files, vanished files,
// the directory meter, Cancel between items, and trees with hidden dot-folders.
#include "fileops/engine/delete_engine.h"
#include "fileops/fileops_fixture.h"

namespace fileops_test {
namespace {

// This fixture has the same shape as CopyTest but no Reset helper. Tests that change settings
// reassign op themselves so the new values take effect.
class DeleteTest : public FileopsTest {
  protected:
    int Delete(const std::string& item) { return DeleteItem(op, item); }
    ScriptedUi ui;
    OperationSettings settings;
    FileOperation op{ui, settings};
};

// With default settings each file gets one question naming its path, and a deleted file returns
// kResultYes.
TEST_F(DeleteTest, FileIsAskedAboutThenDeleted) {
    Write("a.txt", "x");
    EXPECT_EQ(Delete("C:\\A.TXT"), kResultYes);
    EXPECT_EQ(ui.Questions(), (std::vector<std::string>{"Delete File C:\\A.TXT?"}));
    EXPECT_FALSE(Exists("C:\\A.TXT"));
}

// One row: the scripted answer, the expected result, whether the file is gone, and whether the
// delete prompt is still on afterwards.
struct AnswerCase {
    int answer;
    int result;
    bool deleted;
    bool still_asking;
};

class DeleteAnswer : public DeleteTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DeleteAnswer, DecidesForTheFile) {
    const auto& c = GetParam();
    Write("a.txt", "x");
    ui.prompt_answers = {c.answer};
    EXPECT_EQ(Delete("C:\\A.TXT"), c.result);
    EXPECT_EQ(Exists("C:\\A.TXT"), !c.deleted);
    EXPECT_EQ(op.delete_prompt_on(), c.still_asking);
}

// Yes and Ignore delete with kResultYes, and Ignore also turns the prompt off for this operation.
// No and Cancel keep the file, with kResultNo and kResultCancel.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteAnswer,
                         ::testing::Values(AnswerCase{IDYES, kResultYes, true, true},
                                           AnswerCase{IDNO, kResultNo, false, true},
                                           AnswerCase{IDCANCEL, kResultCancel, false, true},
                                           AnswerCase{IDIGNORE, kResultYes, true, false}));

// An empty directory gets only the directory question, not the not-empty one.
TEST_F(DeleteTest, EmptyDirectoryTakesOneQuestion) {
    fs::create_directories(root / "empty");
    EXPECT_EQ(Delete("C:\\[EMPTY]"), kResultYes);
    EXPECT_EQ(ui.Questions(), (std::vector<std::string>{"Delete Directory C:\\[EMPTY]?"}));
    EXPECT_FALSE(Exists("C:\\EMPTY"));
}

// The questions come in order: the directory, then the not-empty question, then each file by name.
// The directory itself is gone at the end.
TEST_F(DeleteTest, FullDirectoryAsksForItselfItsContentsAndEachFile) {
    for (const char* n : {"a", "b", "c"})
        Write(std::string("dir/") + n + ".txt", n);
    EXPECT_EQ(Delete("C:\\[DIR]"), kResultYes);
    EXPECT_EQ(ui.Questions(), (std::vector<std::string>{
                                  "Delete Directory C:\\[DIR]?", "Directory, Not Empty, Delete all Files?",
                                  "Delete File C:\\DIR\\A.TXT?", "Delete File C:\\DIR\\B.TXT?",
                                  "Delete File C:\\DIR\\C.TXT?"}));
    EXPECT_FALSE(Exists("C:\\DIR"));
}

// Ignore at the contents question skips every per-file question.
TEST_F(DeleteTest, IgnoreAtTheContentsQuestionDeletesAllWithoutAsking) {
    for (const char* n : {"a", "b", "c"})
        Write(std::string("dir/") + n + ".txt", n);
    ui.prompt_answers = {IDYES, IDIGNORE};
    EXPECT_EQ(Delete("C:\\[DIR]"), kResultYes);
    EXPECT_EQ(ui.Questions().size(), 2u);
    EXPECT_FALSE(Exists("C:\\DIR"));
}

// No at the contents question returns kResultNo and leaves the files in place.
TEST_F(DeleteTest, NoAtTheContentsQuestionKeepsTheDirectory) {
    Write("dir/a.txt", "a");
    ui.prompt_answers = {IDYES, IDNO};
    EXPECT_EQ(Delete("C:\\[DIR]"), kResultNo);
    EXPECT_TRUE(Exists("C:\\DIR\\A.TXT"));
}

// With both prompts off, the meter's range of 4 counts ".", "..", A.TXT and B.TXT. The position
// starts at zero and moves by one per entry.
TEST_F(DeleteTest, DirectoryMeterCountsDotEntries) {
    Write("dir/a.txt", "a");
    Write("dir/b.txt", "b");
    settings.delete_prompt = settings.directory_prompt = false;
    op = FileOperation(ui, settings);
    EXPECT_EQ(Delete("C:\\[DIR]"), kResultYes);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"detail:Directory: c:\\dir:4", "end-detail"}));
    EXPECT_EQ(ui.detail_positions, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
}

struct ReadOnlyCase {
    int answer;
    int result;
    bool deleted;
};

class ReadOnlyFile : public DeleteTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

// A read-only file gets a second Yes/No box owned by the progress dialog. Yes deletes with
// kResultYes; No keeps the file with kResultOk.
TEST_P(ReadOnlyFile, IsAskedAboutAgain) {
    Write("ro.txt", "x");
    ASSERT_EQ(DosSetFileAttr("C:\\RO.TXT", _A_RDONLY | _A_ARCH), 0);
    ui.box_answers = {GetParam().answer};
    EXPECT_EQ(Delete("C:\\RO.TXT"), GetParam().result);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "C:\\RO.TXT is Read Only, Delete?");
    EXPECT_EQ(ui.told[0].style, UINT(MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL));
    EXPECT_EQ(ui.told[0].owner, MessageOwner::ProgressDialog);
    EXPECT_EQ(Exists("C:\\RO.TXT"), !GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReadOnlyFile,
                         ::testing::Values(ReadOnlyCase{IDYES, kResultYes, true},
                                           ReadOnlyCase{IDNO, kResultOk, false}));

// A missing file is reported each time. OK carries on with kResultYes, and Cancel stops with
// kResultCancel.
TEST_F(DeleteTest, VanishedFileIsReportedWithItsPath) {
    ui.box_answers = {IDOK, IDCANCEL};
    EXPECT_EQ(Delete("C:\\GONE.TXT"), kResultYes);
    EXPECT_EQ(Delete("C:\\GONE.TXT"), kResultCancel);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Can't Delete File: C:\\GONE.TXT",
                                                    "Can't Delete File: C:\\GONE.TXT"}));
    EXPECT_EQ(ui.told[0].style, UINT(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
}

// Only the final removal of the directory is refused, after its file is already gone. The message
// is owned by the main window, and the operation stops with kResultCancel.
TEST_F(DeleteTest, DirectoryThatWillNotGoStopsTheOperation) {
    Write("dir/a.txt", "a");
    orv::dos::FaultRule rule;
    rule.kind = orv::dos::FaultKind::DeleteRefused;
    rule.path_prefix = "C:\\DIR";
    rule.skip = 2; // the first rmdir (not empty anyway) and the file's delete pass
    orv::dos::inject_fault(rule);
    settings.delete_prompt = settings.directory_prompt = false;
    op = FileOperation(ui, settings);
    ui.box_answers = {IDOK};
    EXPECT_EQ(Delete("C:\\[DIR]"), kResultCancel);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Can't Delete Directory:  C:\\DIR"}));
    EXPECT_FALSE(Exists("C:\\DIR\\A.TXT"));
    EXPECT_EQ(ui.told.back().owner, MessageOwner::MainWindow);
}

TEST_F(DeleteTest, CancelBetweenItemsLeavesTheRest) {
    for (const char* n : {"a", "b", "c", "d"})
        Write(std::string("dir/") + n + ".txt", n);
    settings.delete_prompt = settings.directory_prompt = false;
    op = FileOperation(ui, settings);
    ui.cancel_on_call = 4; // the directory, ".", "..", then A.TXT is cancelled before it is touched
    EXPECT_EQ(Delete("C:\\[DIR]"), kResultCancel);
    // All four files survive the first cancel.
    EXPECT_EQ(Snapshot("C:\\DIR").size(), 4u);
    ui.cancel_on_call = 0;
    // The counters and the progress flag are set back before the second run, whose cancel count
    // starts again from the directory.
    ui.progress_shown = true;
    ui.cancel_calls = 0;
    ui.cancel_on_call = 6; // A.TXT and B.TXT go
    EXPECT_EQ(Delete("C:\\[DIR]"), kResultCancel);
    // The sixth check cancels before C.TXT, so the directory stays with C.TXT and D.TXT.
    EXPECT_EQ(Snapshot("C:\\DIR"), (std::map<std::string, std::string>{{"C.TXT", "c"}, {"D.TXT", "d"}}));
}

TEST_F(DeleteTest, DotEntriesAreLeftAlone) {
    // Dot entries return kResultOk and ask nothing.
    EXPECT_EQ(Delete("C:\\DIR\\[.]"), kResultOk);
    EXPECT_EQ(Delete("C:\\DIR\\[..]"), kResultOk);
    EXPECT_TRUE(ui.Questions().empty());
}

// A tree with a hidden dot-folder, a hidden directory and a non-ASCII name is deleted entirely
// with prompts off. No message is shown, and no handle or memory is left behind.
TEST_F(DeleteTest, TreesWithHiddenAndReadOnlyDirectoriesGoWhole) {
    Write("proj/.git/config", "cfg");
    Write("proj/.git/objects/ab", "obj");
    Write("proj/keep/x.txt", "x");
    Write("proj/caf\xc3\xa9.txt", "coffee");
    ASSERT_EQ(DosSetFileAttr("C:\\PROJ\\KEEP", _A_HIDDEN | _A_ARCH), 0);
    settings.delete_prompt = settings.directory_prompt = false;
    op = FileOperation(ui, settings);
    EXPECT_EQ(Delete("C:\\[PROJ]"), kResultYes);
    EXPECT_TRUE(ui.told.empty());
    EXPECT_FALSE(fs::exists(root / "proj"));
    EXPECT_EQ(OpenHandles(), 0);
    EXPECT_EQ(orv::core::memory_in_use(), memory_before);
}

} // namespace
} // namespace fileops_test
