// The copy and move engine on real files: questions and their answers, the existing-file rules,
// the meters, directories, Cancel and a full disk, and trees with hidden dot-folders.
#include <string>

#include "fileops/engine/copy_engine.h"
#include "fileops/engine/file_stamp.h"
#include "fileops/engine/meter_values.h"
#include "fileops/fileops_fixture.h"

namespace fileops_test {
namespace {

// Builds n bytes that cycle through 23 characters starting at seed, so with seed 'a' they run 'a'
// to 'w' and repeat. Two calls with the same arguments give equal content, while a truncated,
// shifted or old file compares unequal.
std::string Bytes(std::size_t n, char seed = 'a') {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>(seed + i % 23);
    return out;
}

// Every copy test gets one scripted UI, one settings object and one operation. op is declared
// after ui and settings because members are constructed in declaration order, so both exist by the
// time op is built from them.
class CopyTest : public FileopsTest {
  protected:
    // keep true copies. keep false turns the call into a move, which the move tests below show by
    // the source disappearing after a successful copy.
    int Copy(const std::string& from, const std::string& to, bool keep = true) {
        return CopyItem(op, from, to, keep);
    }
    ScriptedUi ui;
    OperationSettings settings;
    FileOperation op{ui, settings};

    // The settings are assigned before op is rebuilt, so the new operation is made from the new
    // values. Rebuilding also drops per-operation state, such as an overwrite prompt that Ignore
    // turned off.
    void Reset(const OperationSettings& s) {
        settings = s;
        op = FileOperation(ui, settings);
    }
};

TEST_F(CopyTest, CopiesAFileWholeAndKeepsTheSource) {
    Write("src/a.txt", Bytes(65536));
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\A.TXT"), kResultOk);
    EXPECT_EQ(ReadHost(root / "A.TXT"), Bytes(65536));
    EXPECT_EQ(ReadHost(root / "src/a.txt"), Bytes(65536));
    EXPECT_TRUE(ui.events.empty()); // 65,536 bytes: no meter, no question
    EXPECT_EQ(ui.cancel_calls, 2);  // pumped after each of the two blocks
    // After the copy, no DOS handle is left open and the core allocator is back to the level
    // recorded before the test.
    EXPECT_EQ(OpenHandles(), 0);
    EXPECT_EQ(orv::core::memory_in_use(), memory_before);
}

TEST_F(CopyTest, DetailMeterFollowsOnlyFilesAbove100000Bytes) {
    Write("src/even.bin", Bytes(100000));
    Write("src/over.bin", Bytes(100001));
    // Exactly 100,000 bytes stays below the meter.
    EXPECT_EQ(Copy("C:\\SRC\\EVEN.BIN", "C:\\EVEN.BIN"), kResultOk);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(Copy("C:\\SRC\\OVER.BIN", "C:\\OVER.BIN"), kResultOk);
    // The range 3 matches 100,001 divided by the 32,768-byte block size and rounded down. The
    // meter shows the source path in lower case and is closed once the copy ends.
    EXPECT_EQ(ui.events, (std::vector<std::string>{"detail:File: c:\\src\\over.bin:3", "end-detail"}));
    // Five positions are recorded for the 100,001-byte file: two zeros, then a rise of one at a
    // time up to the range.
    EXPECT_EQ(ui.detail_positions, (std::vector<std::uint64_t>{0, 0, 1, 2, 3}));
    EXPECT_EQ(ReadHost(root / "OVER.BIN"), Bytes(100001));
}

// Copying a file onto itself is refused with a message owned by the main window. Cancel ends the
// call with kResultCancel, and the file keeps its content.
TEST_F(CopyTest, SourceAndDestinationTheSameIsRefused) {
    Write("a.txt", "old");
    ui.box_answers = {IDCANCEL};
    EXPECT_EQ(Copy("C:\\A.TXT", "C:\\A.TXT"), kResultCancel);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Source and Dest. Match, choose new target"}));
    EXPECT_EQ(ui.told[0].owner, MessageOwner::MainWindow);
    EXPECT_EQ(ReadHost(root / "a.txt"), "old");
}

// A source that can't be opened is reported with its path as given, in an OK/Cancel box with an
// exclamation icon. Answering OK yields kResultOk rather than kResultCancel.
TEST_F(CopyTest, MissingSourceTellsItsPath) {
    ui.box_answers = {IDOK};
    EXPECT_EQ(Copy("C:\\NONE.TXT", "C:\\B.TXT"), kResultOk);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "Can't Open Source File: C:\\NONE.TXT");
    EXPECT_EQ(ui.told[0].style, UINT(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
}

// One row of the overwrite-question table: the scripted answer, the result CopyItem must return,
// what the destination holds afterwards, and whether the operation still asks before the next
// overwrite.
struct OverwriteCase {
    int answer;
    int result;
    const char* content; // of the destination afterwards
    bool still_asking;   // the overwrite prompt flag afterwards
};

class OverwriteQuestion : public CopyTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteQuestion, AnswerDecides) {
    const auto& c = GetParam();
    Write("src/a.txt", "new");
    Write("dst/a.txt", "old");
    ui.prompt_answers = {c.answer};
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\DST\\A.TXT"), c.result);
    // The question names the destination path, not the source.
    EXPECT_EQ(ui.Questions(), (std::vector<std::string>{"C:\\DST\\A.TXT exists, overwrite?"}));
    EXPECT_EQ(ReadHost(root / "dst/a.txt"), c.content);
    EXPECT_EQ(op.overwrite_prompt_on(), c.still_asking);
    // Whatever the answer, no temporary file is left in the destination directory.
    EXPECT_TRUE(Temporaries(Snapshot("C:\\DST")).empty());
    EXPECT_EQ(ui.progress_shown, true); // No and Cancel of the question leave the dialog to the caller
}

// Yes copies, and No or Cancel keep the old file; all three leave the prompt on. Ignore copies and
// turns the prompt off for the rest of this operation only.
INSTANTIATE_TEST_SUITE_P(Answers, OverwriteQuestion,
                         ::testing::Values(OverwriteCase{IDYES, kResultOk, "new", true},
                                           OverwriteCase{IDNO, kResultNo, "old", true},
                                           OverwriteCase{IDCANCEL, kResultCancel, "old", true},
                                           OverwriteCase{IDIGNORE, kResultOk, "new", false}));

// Ignore at the first question lets B.TXT overwrite without a second question inside the same
// operation. A FileOperation newly built from the same settings asks again, and No there keeps
// C.TXT's old content.
TEST_F(CopyTest, IgnoreLastsOneOperation) {
    for (const char* n : {"a", "b", "c"}) {
        Write(std::string("src/") + n + ".txt", "new");
        Write(std::string("dst/") + n + ".txt", "old");
    }
    ui.prompt_answers = {IDIGNORE};
    for (const char* n : {"A", "B"})
        EXPECT_EQ(Copy(std::string("C:\\SRC\\") + n + ".TXT", std::string("C:\\DST\\") + n + ".TXT"),
                  kResultOk);
    // Only A.TXT was asked about; B.TXT was overwritten silently.
    EXPECT_EQ(ui.Questions().size(), 1u);
    // The next operation starts from the settings again.
    FileOperation next(ui, settings);
    ui.prompt_answers = {IDNO};
    EXPECT_EQ(CopyItem(next, "C:\\SRC\\C.TXT", "C:\\DST\\C.TXT", true), kResultNo);
    EXPECT_EQ(ui.Questions().size(), 2u);
    EXPECT_EQ(ReadHost(root / "dst/c.txt"), "old");
}

// Each pass rewrites both files, because the previous pass overwrote the destination. The first
// pass turns the prompt off under OverwriteAll. The second keeps the prompt on but picks
// OverwriteQuietly. Neither pass asks.
TEST_F(CopyTest, NoPromptOrNoRuleOverwritesWithoutAsking) {
    for (auto [prompt, rule] :
         {std::pair{false, ExistingFiles::OverwriteAll}, std::pair{true, ExistingFiles::OverwriteQuietly}}) {
        Write("src/a.txt", "new");
        Write("dst/a.txt", "old");
        OperationSettings s;
        s.overwrite_prompt = prompt;
        s.existing = rule;
        Reset(s);
        EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\DST\\A.TXT"), kResultOk);
        EXPECT_TRUE(ui.Questions().empty());
        EXPECT_EQ(ReadHost(root / "dst/a.txt"), "new");
    }
}

// Stamps are built from DOS-packed dates and times. The date holds year minus 1980 from bit 9, the
// month from bit 5 and the day in the low bits. The time holds the hour from bit 11, the minute
// from bit 5 and halved seconds in the low bits.
TEST(FileStampTest, MonthsCountThirtyDays) {
    auto stamp = [](int y, int mo, int d, int h, int mi, int s) {
        return FileStampOf(static_cast<WORD>((y - 1980) << 9 | mo << 5 | d),
                           static_cast<WORD>(h << 11 | mi << 5 | s / 2));
    };
    // With 30-day months, January 31 and February 1 land on the same day count (1×30+31 = 2×30+1 =
    // 61). So 23:00 on the first date is later than 10:00 on the second.
    EXPECT_GT(stamp(1993, 1, 31, 23, 0, 0), stamp(1993, 2, 1, 10, 0, 0));
    // The same day count and the same hour give equal stamps.
    EXPECT_EQ(stamp(1993, 1, 31, 10, 0, 0), stamp(1993, 2, 1, 10, 0, 0));
    // Two seconds apart is one unit of the packed time, and the stamps differ.
    EXPECT_LT(stamp(1993, 2, 1, 10, 0, 0), stamp(1993, 2, 1, 10, 0, 2));
    // The count passes 32 bits.
    EXPECT_GT(stamp(2107, 12, 31, 23, 59, 58), FileStamp{0xFFFFFFFF});
    // Worked value: 2000 × 365 days, plus 30 for month 1 and 1 for day 1, gives 730,031 days.
    // Times 86,400 that is 63,074,678,400 seconds, far above 2^32.
    EXPECT_EQ(stamp(2000, 1, 1, 0, 0, 0), ((2000ull * 365 + 30 + 1) * 86400));
}

// src and dst each hold year, month, day, hour, minute and second, in the order Stamp takes them.
struct NewerCase {
    int src[6];
    int dst[6];
    int result;
    const char* content;
};

class UpdateNewer : public CopyTest, public ::testing::WithParamInterface<NewerCase> {};

// Under UpdateNewer a skipped file returns kResultYes and keeps the old content, while a copied
// file returns kResultOk.
TEST_P(UpdateNewer, CopiesOnlyWhenTheSourceStampIsGreater) {
    const auto& c = GetParam();
    OperationSettings s;
    s.existing = ExistingFiles::UpdateNewer;
    Reset(s);
    Write("src/a.txt", "new");
    Write("dst/a.txt", "old");
    Stamp("C:\\SRC\\A.TXT", c.src[0], c.src[1], c.src[2], c.src[3], c.src[4], c.src[5]);
    Stamp("C:\\DST\\A.TXT", c.dst[0], c.dst[1], c.dst[2], c.dst[3], c.dst[4], c.dst[5]);
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\DST\\A.TXT"), c.result);
    EXPECT_EQ(ReadHost(root / "dst/a.txt"), c.content);
    EXPECT_TRUE(ui.Questions().empty()); // Update Newer never asks
}

// Equal stamps skip. February 1 at 10:00 counts as older than January 31 at 23:00 under 30-day
// months, so it skips too. A source two seconds newer copies. A source a year older skips.
INSTANTIATE_TEST_SUITE_P(
    Stamps, UpdateNewer,
    ::testing::Values(
        NewerCase{{1993, 5, 1, 10, 0, 0}, {1993, 5, 1, 10, 0, 0}, kResultYes, "old"},  // same second
        NewerCase{{1993, 2, 1, 10, 0, 0}, {1993, 1, 31, 23, 0, 0}, kResultYes, "old"}, // 30-day months
        NewerCase{{1993, 5, 1, 10, 0, 2}, {1993, 5, 1, 10, 0, 0}, kResultOk, "new"},
        NewerCase{{1993, 5, 1, 10, 0, 0}, {1994, 5, 1, 10, 0, 0}, kResultYes, "old"}));

// With ReplaceOnly, A, C and E have no destination, so they return kResultYes and no file is made.
// B and D are replaced and return kResultOk. No question is asked either way.
TEST_F(CopyTest, ReplaceCopiesOnlyFilesThatExist) {
    OperationSettings s;
    s.existing = ExistingFiles::ReplaceOnly;
    Reset(s);
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (const char* n : names)
        Write(std::string("src/") + n + ".TXT", std::string("new ") + n);
    Write("dst/B.TXT", "old");
    Write("dst/D.TXT", "old");
    std::vector<int> results;
    for (const char* n : names)
        results.push_back(Copy(std::string("C:\\SRC\\") + n + ".TXT", std::string("C:\\DST\\") + n + ".TXT"));
    EXPECT_EQ(results, (std::vector<int>{kResultYes, kResultOk, kResultYes, kResultOk, kResultYes}));
    EXPECT_EQ(Snapshot("C:\\DST"),
              (std::map<std::string, std::string>{{"B.TXT", "new B"}, {"D.TXT", "new D"}}));
    EXPECT_TRUE(ui.Questions().empty());
}

// A read-only destination is not replaced: the open fails and its path is reported. OK yields
// kResultOk, and the old content stays.
TEST_F(CopyTest, ReadOnlyDestinationIsRefusedNotReplaced) {
    Write("src/a.txt", "new");
    Write("dst/a.txt", "old");
    ASSERT_EQ(DosSetFileAttr("C:\\DST\\A.TXT", _A_RDONLY), 0);
    ui.box_answers = {IDOK};
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\DST\\A.TXT"), kResultOk);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Problem Opening Destination File: C:\\DST\\A.TXT"}));
    EXPECT_EQ(Snapshot("C:\\DST"), (std::map<std::string, std::string>{{"A.TXT", "old"}}));
}

// Another handle holds the destination with writing denied. The engine reports this like a
// read-only file, and Cancel yields kResultCancel.
TEST_F(CopyTest, DestinationInUseIsRefusedNotReplaced) {
    Write("src/a.txt", "new");
    Write("dst/a.txt", "old");
    HFILE user = HFILE_ERROR;
    ASSERT_EQ(DosOpen("C:\\DST\\A.TXT", OF_READ | OF_SHARE_DENY_WRITE, &user), 0);
    ui.box_answers = {IDCANCEL};
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\DST\\A.TXT"), kResultCancel);
    // The competing handle is closed only after CopyItem returns, so it is held for the whole
    // copy, and before the snapshot reads the directory.
    DosClose(user);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Problem Opening Destination File: C:\\DST\\A.TXT"}));
    EXPECT_EQ(Snapshot("C:\\DST"), (std::map<std::string, std::string>{{"A.TXT", "old"}}));
}

// Both preserve flags are on. The copy takes the source's hidden bit, write date and write time,
// and it also comes out with the archive bit set.
TEST_F(CopyTest, PreservesDateAndAttributesWhenAsked) {
    OperationSettings s;
    s.preserve_date = true;
    s.preserve_attributes = true;
    Reset(s);
    Write("src/a.txt", "x");
    Stamp("C:\\SRC\\A.TXT", 1992, 5, 27, 14, 0, 0);
    ASSERT_EQ(DosSetFileAttr("C:\\SRC\\A.TXT", _A_HIDDEN), 0);
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\A.TXT"), kResultOk);
    WORD attrib = 0;
    ASSERT_EQ(DosGetFileAttr("C:\\A.TXT", &attrib), 0);
    EXPECT_EQ(attrib, _A_HIDDEN | _A_ARCH);
    DOSFINDDATA f;
    // DosFindFirst finds a hidden file only when the search attribute includes _A_HIDDEN.
    ASSERT_EQ(DosFindFirst("C:\\A.TXT", _A_HIDDEN, &f), 0);
    EXPECT_EQ(f.wr_date, WORD((1992 - 1980) << 9 | 5 << 5 | 27));
    // 14:00:00 packs to the hour alone, with the minutes and halved seconds zero.
    EXPECT_EQ(f.wr_time, WORD(14 << 11));
}

// With rename_each, each copy first shows the rename dialog with the source's name. The scripted
// new name is used inside the destination's directory, so a destination equal to the source is not
// refused.
TEST_F(CopyTest, CopyAndRenameAsksForEachName) {
    OperationSettings s;
    s.rename_each = true;
    Reset(s);
    Write("src/a.txt", "a");
    ui.new_names = {"B.DOC"};
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\SRC\\A.TXT"), kResultOk); // the same path is allowed here
    EXPECT_EQ(ui.events, (std::vector<std::string>{"rename:A.TXT"}));
    EXPECT_EQ(ReadHost(root / "src/B.DOC"), "a");
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\A.TXT"), kResultCancel); // Cancel in the rename dialog
    // Nothing is written when the rename dialog is cancelled.
    EXPECT_FALSE(Exists("C:\\A.TXT"));
}

// 70,000 bytes stays below the meter threshold. Afterwards the destination holds the whole content
// and the source is gone.
TEST_F(CopyTest, MoveDeletesTheSourceAfterTheCopy) {
    Write("src/a.txt", Bytes(70000));
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\A.TXT", false), kResultOk);
    EXPECT_FALSE(Exists("C:\\SRC\\A.TXT"));
    EXPECT_EQ(ReadHost(root / "A.TXT"), Bytes(70000));
}

// A move whose source is read-only still leaves the copy in place; only the delete fails. The
// delete failure uses an information icon instead of the exclamation used for open failures.
// Cancel yields kResultCancel, and the progress dialog is closed last.
TEST_F(CopyTest, MoveOfAReadOnlySourceKeepsItAndTells) {
    Write("src/a.txt", "x");
    ASSERT_EQ(DosSetFileAttr("C:\\SRC\\A.TXT", _A_RDONLY), 0);
    ui.box_answers = {IDCANCEL};
    EXPECT_EQ(Copy("C:\\SRC\\A.TXT", "C:\\A.TXT", false), kResultCancel);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "Can't Delete File: C:\\SRC\\A.TXT");
    EXPECT_EQ(ui.told[0].style, UINT(MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL));
    EXPECT_TRUE(Exists("C:\\SRC\\A.TXT"));
    EXPECT_TRUE(Exists("C:\\A.TXT"));
    EXPECT_EQ(ui.events.back(), "close-progress");
}

// ---- Cancel and a full disk ----

struct InterruptCase {
    // Label of the case, also used as the generated test name.
    const char* name;
    bool move;
    bool old_destination;
    bool disk_full; // else Cancel in the progress dialog
};

class Interrupted : public CopyTest, public ::testing::WithParamInterface<InterruptCase> {};

// In every case the interrupted copy returns kResultCancel and leaves no trace. The source is
// whole even for a move, and the destination holds only what it held before. No detail meter stays
// open, and no handle or memory leaks.
TEST_P(Interrupted, LosesNothing) {
    const auto& c = GetParam();
    // 1 MiB is 32 blocks of 32,768 bytes, well past both interruption points.
    const std::string big = Bytes(1 << 20);
    Write("src/big.bin", big);
    if (c.old_destination)
        Write("dst/big.bin", "old content");
    else
        fs::create_directories(root / "dst");
    // A full disk strikes after five blocks written under C:\DST. Otherwise, the fourth cancel
    // check reports Cancel.
    if (c.disk_full)
        orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "C:\\DST", 5 * 32768});
    else
        ui.cancel_on_call = 4;
    // The prompt is off so that no overwrite question comes before the copy when an old
    // destination exists. Reset then rebuilds op from the changed settings.
    settings.overwrite_prompt = false;
    Reset(settings);

    EXPECT_EQ(Copy("C:\\SRC\\BIG.BIN", "C:\\DST\\BIG.BIN", !c.move), kResultCancel);

    EXPECT_EQ(ReadHost(root / "src/big.bin"), big); // the source of a move stays
    auto after = Snapshot("C:\\DST");
    // An old destination keeps its exact content and has no temporary beside it. A new destination
    // is not created at all.
    if (c.old_destination)
        EXPECT_EQ(after, (std::map<std::string, std::string>{{"BIG.BIN", "old content"}}));
    else
        EXPECT_TRUE(after.empty());
    // Only the disk-full path reports a message and closes the progress dialog itself. A Cancel
    // from the dialog reports nothing.
    if (c.disk_full) {
        EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Disk Full"}));
        EXPECT_EQ(ui.events.back(), "close-progress");
    } else {
        EXPECT_TRUE(ui.told.empty());
    }
    EXPECT_EQ(ui.open_details, 0);
    EXPECT_EQ(OpenHandles(), 0);
    EXPECT_EQ(orv::core::memory_in_use(), memory_before);
}

// The name field becomes each instance's test name.
INSTANTIATE_TEST_SUITE_P(Cases, Interrupted,
                         ::testing::Values(InterruptCase{"CancelCopyNew", false, false, false},
                                           InterruptCase{"CancelMoveNew", true, false, false},
                                           InterruptCase{"CancelOverOld", false, true, false},
                                           InterruptCase{"CancelMoveOverOld", true, true, false},
                                           InterruptCase{"FullCopyNew", false, false, true},
                                           InterruptCase{"FullOverOld", false, true, true},
                                           InterruptCase{"FullMoveOverOld", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The source ends after 40,000 of its 50,000 bytes. The move reports this under a system caption,
// and OK yields kResultOk. Neither the destination nor the source changes.
TEST_F(CopyTest, ShortReadTellsAndKeepsTheOldDestination) {
    Write("src/a.bin", Bytes(50000));
    Write("dst/a.bin", "old");
    orv::dos::inject_fault({orv::dos::FaultKind::ShortRead, "C:\\SRC", 40000});
    settings.overwrite_prompt = false;
    Reset(settings);
    ui.box_answers = {IDOK};
    EXPECT_EQ(Copy("C:\\SRC\\A.BIN", "C:\\DST\\A.BIN", false), kResultOk);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "Unexpected End of File");
    EXPECT_TRUE(ui.told[0].system_caption);
    EXPECT_EQ(ReadHost(root / "dst/a.bin"), "old");
    EXPECT_TRUE(Exists("C:\\SRC\\A.BIN")); // a move keeps its source after a short read
    EXPECT_TRUE(Temporaries(Snapshot("C:\\DST")).empty());
}

// ---- Directories ----

TEST_F(CopyTest, DirectoryTreeIsCopiedWithItsMeter) {
    // Directory items are written in square brackets, and a copied tree returns kResultYes.
    Write("src/sub/a.txt", "a");
    Write("src/sub/b.txt", "b");
    Write("src/sub/deep/c.txt", "c");
    fs::create_directories(root / "dst");
    EXPECT_EQ(Copy("C:\\SRC\\[SUB]", "C:\\DST\\[SUB]"), kResultYes);
    EXPECT_EQ(Snapshot("C:\\DST\\SUB"), Snapshot("C:\\SRC\\SUB"));
    // There are four entries: A.TXT, B.TXT, DEEP and DEEP\C.TXT. The snapshot lists subdirectories
    // as well as files.
    EXPECT_EQ(Snapshot("C:\\DST\\SUB").size(), 4u);
    // ".", "..", DEEP, A.TXT, B.TXT: range 5.
    EXPECT_EQ(ui.events.front(), "detail:Directory: c:\\src\\sub:5");
    // No detail meter is left open once the tree is done.
    EXPECT_EQ(ui.open_details, 0);
}

TEST_F(CopyTest, DotEntriesAreSkipped) {
    // Dot entries return kResultOk without touching the UI.
    EXPECT_EQ(Copy("C:\\SRC\\[.]", "C:\\DST\\[.]"), kResultOk);
    EXPECT_EQ(Copy("C:\\SRC\\[..]", "C:\\DST\\[..]"), kResultOk);
    EXPECT_TRUE(ui.events.empty());
}

// An existing destination directory is not merged into. Creating it fails, and the operation stops
// with kResultCancel while the old file inside stays as it was.
TEST_F(CopyTest, DirectoryWhoseTwinExistsStopsTheOperation) {
    Write("src/sub/a.txt", "new");
    Write("dst/sub/a.txt", "old");
    EXPECT_EQ(Copy("C:\\SRC\\[SUB]", "C:\\DST\\[SUB]"), kResultCancel);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Can't Create Directory"}));
    EXPECT_EQ(ReadHost(root / "dst/sub/a.txt"), "old");
}

TEST_F(CopyTest, CreatedPathOf66CharactersIsMadeAnd67Refused) {
    // C: and six "\DDDDDDDD" make 56 characters; the copied directory's name adds 10 or 11.
    std::string parent = "C:";
    std::string host;
    for (int i = 0; i < 6; ++i) {
        parent += "\\DDDDDDDD";
        host += "DDDDDDDD/";
    }
    fs::create_directories(root / host);
    Write("src/ABCDEFG.I/f.txt", "66");
    Write("src/ABCDEFGH.I/f.txt", "67");
    ASSERT_EQ((parent + "\\ABCDEFG.I").size(), 66u);

    // Sixty-six characters, the limit itself, is created and filled.
    EXPECT_EQ(Copy("C:\\SRC\\[ABCDEFG.I]", parent + "\\[ABCDEFG.I]"), kResultYes);
    EXPECT_EQ(ReadDos(parent + "\\ABCDEFG.I\\F.TXT"), "66");

    ui.box_answers = {IDOK};
    // At 67 characters the path is refused and nothing is created. OK yields kResultOk.
    EXPECT_EQ(Copy("C:\\SRC\\[ABCDEFGH.I]", parent + "\\[ABCDEFGH.I]"), kResultOk);
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Created DOS Pathname > 66 chars."}));
    EXPECT_FALSE(Exists(parent + "\\ABCDEFGH.I"));
}

// Moving a tree copies everything and then removes the emptied source directory itself, returning
// kResultYes.
TEST_F(CopyTest, MovingATreeEmptiesAndRemovesTheSource) {
    Write("src/sub/a.txt", "a");
    Write("src/sub/deep/c.txt", "c");
    fs::create_directories(root / "dst");
    auto before = Snapshot("C:\\SRC\\SUB");
    EXPECT_EQ(Copy("C:\\SRC\\[SUB]", "C:\\DST\\[SUB]", false), kResultYes);
    EXPECT_EQ(Snapshot("C:\\DST\\SUB"), before);
    EXPECT_FALSE(Exists("C:\\SRC\\SUB"));
}

// Every dot-folder of a Linux tree is hidden here; a directory stays a directory whatever other
// attribute bits it carries.
TEST_F(CopyTest, TreesWithHiddenAndReadOnlyDirectoriesAreCopiedAndMovedWhole) {
    // The test copies, then moves. Each pass starts from a freshly written tree, since after the
    // move pass there would be no source left.
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        fs::remove_all(root / "src");
        fs::remove_all(root / "dst");
        Write("src/proj/.git/config", "cfg");
        Write("src/proj/.git/objects/ab", "obj");
        Write("src/proj/keep/x.txt", "x");
        Write("src/proj/main.c", "int main;");
        // KEEP carries hidden and archive bits on a directory, and these must not stop it from
        // being handled as a directory.
        ASSERT_EQ(DosSetFileAttr("C:\\SRC\\PROJ\\KEEP", _A_HIDDEN | _A_ARCH), 0);
        fs::create_directories(root / "dst");
        auto before = Snapshot("C:\\SRC\\PROJ");
        ASSERT_EQ(before.size(), 7u); // two folders, their three files, one more file and objects/
        EXPECT_EQ(Copy("C:\\SRC\\[PROJ]", "C:\\DST\\[PROJ]", !move), kResultYes);
        EXPECT_EQ(Snapshot("C:\\DST\\PROJ"), before);
        EXPECT_TRUE(ui.told.empty());
        EXPECT_EQ(Exists("C:\\SRC\\PROJ"), !move);
        WORD attrib = 0;
        ASSERT_EQ(DosGetFileAttr("C:\\DST\\PROJ\\KEEP", &attrib), 0);
        // The hidden bit travels with the copied directory.
        EXPECT_TRUE(attrib & _A_HIDDEN);
    }
}

// Host names written in UTF-8 appear in the DOS view upper-cased in code page 437. Copying and
// moving them must give back the same listing.
TEST_F(CopyTest, NamesOutsideAsciiSurviveCopyAndMove) {
    Write("src/sub/caf\xc3\xa9.txt", "coffee");
    Write("src/sub/\xc3\xa5r.txt", "year");
    fs::create_directories(root / "dst");
    auto before = Snapshot("C:\\SRC\\SUB");
    ASSERT_EQ(before.count("CAF\x90.TXT"), 1u); // É in code page 437
    EXPECT_EQ(Copy("C:\\SRC\\[SUB]", "C:\\DST\\[SUB]"), kResultYes);
    EXPECT_EQ(Snapshot("C:\\DST\\SUB"), before);
    // On the host, the copy is stored under the UTF-8 spelling of the upper-cased name.
    EXPECT_TRUE(fs::exists(root / "dst/SUB/CAF\xc3\x89.TXT"));
    // Moving back to the root removes the intermediate copy.
    EXPECT_EQ(Copy("C:\\DST\\[SUB]", "C:\\[SUB]", false), kResultYes);
    EXPECT_EQ(Snapshot("C:\\SUB"), before);
    EXPECT_FALSE(Exists("C:\\DST\\SUB"));
}

} // namespace
} // namespace fileops_test

namespace fileops_test {
namespace {

// When writing the complete temporary into the old file fails half-way, the temporary takes the
// destination's name: the user still ends with the whole new content.
TEST_F(CopyTest, FailedSecondPassStillEndsWithTheNewContent) {
    // The 60,000-byte budget holds the 50,000-byte temporary but not a second 50,000 bytes written
    // into the old file. The move still returns kResultOk, reports nothing and deletes its source.
    const std::string fresh = Bytes(50000, 'n');
    Write("src/a.bin", fresh);
    Write("dst/a.bin", "old");
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "C:\\DST", 60000}); // the temporary fits
    settings.overwrite_prompt = false;
    Reset(settings);
    EXPECT_EQ(Copy("C:\\SRC\\A.BIN", "C:\\DST\\A.BIN", false), kResultOk);
    EXPECT_EQ(Snapshot("C:\\DST"), (std::map<std::string, std::string>{{"A.BIN", fresh}}));
    EXPECT_FALSE(Exists("C:\\SRC\\A.BIN"));
    EXPECT_TRUE(ui.told.empty());
}

// Each expected pair is both inputs divided by the same power of two: the smallest one that brings
// the range to 65,535 or below. So 65,536 halves once, 163,840 halves twice, and 2^40 drops by
// 2^25 to 32,768. A range that already fits comes back unchanged, and so does a position past such
// a range.
TEST(MeterValuesTest, LargeRangesScaleTogether) {
    struct Case {
        std::uint64_t range, position;
        WORD want_range, want_position;
    };
    for (auto c :
         {Case{3, 2, 3, 2}, Case{65535, 65535, 65535, 65535}, Case{65536, 32768, 32768, 16384},
          // 5 GiB in 32 KB blocks, three fifths done
          Case{163840, 98304, 40960, 24576}, Case{1ull << 40, 1ull << 39, 32768, 16384}, Case{4, 9, 4, 9}}) {
        MeterValues v = FitMeter(c.range, c.position);
        EXPECT_EQ(v.range, c.want_range) << c.range;
        EXPECT_EQ(v.position, c.want_position) << c.range;
    }
}

} // namespace
} // namespace fileops_test
