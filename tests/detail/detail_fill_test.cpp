// The detail window's fill: what it lists, how it counts, the totals it shows, the growth of its
// record buffer, and the difference between "show this path" (1025) and "read it again" (1027).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/memory.h"
#include "detail/window/detail_totals.h"
#include "detail_window_fixture.h"
#include "mainwin/resource_display.h"

namespace detail_test {

namespace {

// The three lines the window paints, from its last fill and the current drive.
std::array<std::string, 3> totals() {
    // Reads the counts and byte total left by the last fill and the current drive's free and total
    // bytes, expecting GetDiskSpace to return 1, then passes all five figures to TotalsLines so
    // the tests compare the same lines the window paints.
    const DetailState& s = detailState();
    std::uint64_t freeBytes = 0, totalBytes = 0;
    EXPECT_EQ(GetDiskSpace(&freeBytes, &totalBytes), 1);
    return TotalsLines(s.directoryCount, s.fileCount, s.totalBytes, freeBytes, totalBytes);
}

// Joins every decimal digit of the text into one number and skips commas, spaces and letters, so "
// 5,442,450,944 bytes" gives 5442450944.
std::uint64_t digits(const std::string& text) {
    std::uint64_t value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

} // namespace

// E gets a drive of its own, so its root is empty; DosSetDrive(4) selects it, counting A as 0.
TEST_F(DetailWindowTest, EmptyRootHasNoEntriesAndZeroTotals) {
    // A drive of its own whose root holds nothing.
    fs::create_directories(tmp.path() / "e");
    ASSERT_TRUE(orv::dos::mount('E', tmp.path() / "e", orv::dos::DriveKind::Fixed, "EMPTY"));
    open_main();
    ASSERT_EQ(DosSetDrive(4, nullptr), 0);
    ASSERT_NE(OpenDetailWindow(main), 0);
    // The listing is empty, so a root shows neither "." nor "..".
    command(CMD_RELOAD_DIRECTORY, reinterpret_cast<LPARAM>("E:\\*.*"));
    EXPECT_TRUE(names().empty());
    const auto lines = totals();
    EXPECT_EQ(lines[0], "Contains 0 Directories,");
    EXPECT_EQ(lines[1], "0 Files for Total of  0 bytes.");
    EXPECT_EQ(caption(), "Orvantex Detail - E:\\*.*");
}

// Each case rebuilds C:\WORK, reloads the same window and checks the first totals line and the
// file count.
TEST_F(DetailWindowTest, DirectoryCountsByKindOfDirectory) {
    struct Case {
        const char* what;
        std::vector<std::string> folders; // under C:\WORK
        std::vector<std::string> hidden;  // of those, the ones made hidden
        const char* firstLine;
        int fileCount;
    };
    const Case cases[] = {
        {"only . and ..", {}, {}, "Contains 0 Directories,", 0},
        {"one subdirectory", {"SUB"}, {}, "Contains 1 Directory ,", 0},
        {"two subdirectories", {"ONE", "TWO"}, {}, "Contains 2 Directories,", 0},
        {"a hidden subdirectory is a file", {"SECRET"}, {"SECRET"}, "Contains 0 Directories,", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old WORK is removed first, so no case sees directories left over from the case
        // before it.
        fs::remove_all(drive / "WORK");
        folder("WORK");
        for (const auto& f : c.folders)
            folder("WORK/" + f);
        for (const auto& h : c.hidden)
            attributes("C:\\WORK\\" + h, 0x02); // the directory bit stays as it is
        // Only the first case opens the window; later cases reload the one already open.
        if (!DetailWindow()) open_detail();
        command(CMD_RELOAD_DIRECTORY, reinterpret_cast<LPARAM>("C:\\WORK\\*.*"));
        // A count of 1 gives the singular "Directory ," with a space before the comma; 0 and 2
        // give "Directories,".
        EXPECT_EQ(totals()[0], c.firstLine);
        EXPECT_EQ(detailState().fileCount, c.fileCount);
        EXPECT_EQ(detailState().totalBytes, 0u);
        // "." and ".." are listed in every case but never counted: two subdirectories give 2.
        EXPECT_NE(entry("[.]"), nullptr);
        EXPECT_NE(entry("[..]"), nullptr);
    }
    // The hidden directory is listed by its bare name, sized 0 and lettered hidden.
    const DetailEntry* secret = entry("secret");
    // This entry comes from the last case, whose SECRET was made hidden.
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->size, 0u);
    // The letters are four characters wide, and only the hidden position is set.
    EXPECT_STREQ(secret->attributeLetters, "H   ");
}

// With five files in ONE, the root lists three directories, and ONE's size is the number of
// entries read for it less two.
TEST_F(DetailWindowTest, RootCountsEveryDirectoryAndSubdirectorySizeIsItsEntries) {
    folder("ONE");
    for (int i = 0; i < 5; ++i)
        put("ONE/F" + std::to_string(i) + ".TXT", 10);
    open_detail("C:\\");
    // The spec is the bare root, so nothing is subtracted from the directory count for "." and
    // "..".
    command(CMD_RELOAD_DIRECTORY, reinterpret_cast<LPARAM>("C:\\*.*"));
    // WINDOWS, WORK and ONE: a root spec subtracts nothing.
    EXPECT_EQ(totals()[0], "Contains 3 Directories,");
    const DetailEntry* one = entry("[one]");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->size, 5u) << "seven entries found, less two";
    EXPECT_EQ(one->attributes, kPlainDirectory);
}

// Two files of 1000 and 234 bytes give the total 1,234; the drive line is then checked against the
// host's own figures.
TEST_F(DetailWindowTest, FilesAddUpAndTheDriveLineShowsFiguresBeyondFourGigabytes) {
    put("WORK/A.TXT", 1000);
    put("WORK/B.TXT", 234);
    open_detail();
    const auto lines = totals();
    EXPECT_EQ(lines[1], "2 Files for Total of   1,234 bytes.");
    std::uint64_t freeBytes = 0, totalBytes = 0;
    ASSERT_EQ(GetDiskSpace(&freeBytes, &totalBytes), 1);
    // used is the text before " bytes used"; total is the text after "out of  ", which is 8
    // characters long with its two spaces.
    const std::string used = lines[2].substr(0, lines[2].find(" bytes used"));
    const std::string total = lines[2].substr(lines[2].find("out of  ") + 8);
    // Other programs write to the same host disk meanwhile: compare within a margin far below
    // the 4 GiB a 32-bit figure would lose.
    const std::int64_t margin = 256 << 20;
    // The unsigned difference, cast to signed, turns negative when the shown figure is the smaller
    // one; llabs then takes its size for the margin.
    EXPECT_LT(std::llabs(static_cast<std::int64_t>(digits(used) - (totalBytes - freeBytes))), margin);
    // The total size of the drive does not change while the test runs, so it must match exactly.
    EXPECT_EQ(digits(total), totalBytes);
    if (totalBytes <= (5ull << 30)) GTEST_SKIP() << "the host drive is smaller than 5 GiB";
    EXPECT_GT(digits(total), 0xFFFFFFFFull) << lines[2];
}

TEST_F(DetailWindowTest, TotalsLinesKeepEveryDigitOfWideFigures) {
    // 6,442,450,944 − 1,000,000,000 gives the 5,442,450,944 bytes used, and each figure above 4
    // GiB keeps all its digits.
    const auto lines = TotalsLines(1, 3, 5'000'000'000ull, 1'000'000'000ull, 6'442'450'944ull);
    EXPECT_EQ(lines[0], "Contains 1 Directory ,");
    EXPECT_EQ(lines[1], "3 Files for Total of   5,000,000,000 bytes.");
    EXPECT_EQ(lines[2], "  5,442,450,944 bytes used out of    6,442,450,944 bytes.");
}

// 511 files plus "." and ".." make 513 entries, one more than 512 records, so room doubles once,
// to 1024.
TEST_F(DetailWindowTest, FiveHundredThirteenEntriesDoubleTheBufferOnce) {
    for (int i = 0; i < 511; ++i)
        put("WORK/F" + std::to_string(i) + ".DAT");
    open_detail();
    EXPECT_EQ(names().size(), 513u); // with "." and ".."
    EXPECT_EQ(detailState().room, 1024u);
    EXPECT_EQ(detailState().fileCount, 511);
    EXPECT_EQ(detailState().entriesAdded, 513);
}

// The limit allows 512 records but not 1024. It is lifted only after OpenDetailWindow returns, so
// the failing growth happens inside that call.
TEST_F(DetailWindowTest, BufferThatCannotGrowShowsOutOfMemoryAndKeepsWhatItListed) {
    for (int i = 0; i < 520; ++i)
        put("WORK/F" + std::to_string(i) + ".DAT");
    open_main();
    // The first 512 records can be had, their doubling cannot.
    orv::core::fail_allocations_above(512 * sizeof(DetailEntry));
    // The Out of Memory box is answered in advance, so it does not wait for a user.
    orv::user::answer_next_message_box(IDOK);
    ASSERT_NE(OpenDetailWindow(main), 0);
    orv::core::clear_allocation_failures();
    idle();
    // The 512 entries read before the failure stay listed, while entriesAdded reads 0.
    EXPECT_EQ(names().size(), 512u);
    bool outOfMemory = false;
    for (const auto& b : orv::user::message_box_log())
        outOfMemory |= b.text == "Out of Memory";
    EXPECT_TRUE(outOfMemory);
    EXPECT_EQ(detailState().entriesAdded, 0);
}

TEST_F(DetailWindowTest, ShowPathIgnoresTheSamePathButReloadReadsAgain) {
    put("WORK/A.TXT");
    open_detail();
    ASSERT_EQ(names().size(), 3u);
    ASSERT_STREQ(detailState().detailPath, "c:\\work\\*.*"); // as the main window's path control has it
    // B.TXT is created after the first fill, so only a fresh read can list it.
    put("WORK/B.TXT");
    struct Step {
        int command;
        const char* path;
        std::size_t expected;
    };
    // The caption follows each step's path, even when nothing is read again.
    const Step steps[] = {
        {CMD_SHOW_DIRECTORY, "c:\\work\\*.*", 3}, // shown already: nothing happens
        {CMD_RELOAD_DIRECTORY, "c:\\work\\*.*", 4},
        {CMD_SHOW_DIRECTORY, "C:\\WORK\\*.*", 4}, // differs in case: read again
    };
    for (const Step& s : steps) {
        command(s.command, reinterpret_cast<LPARAM>(s.path));
        EXPECT_EQ(names().size(), s.expected) << s.command << " " << s.path;
        EXPECT_EQ(caption(), std::string("Orvantex Detail - ") + s.path);
    }
    // C.TXT appears only on a read. Showing the spelling already shown keeps 4, while the other
    // spelling differs in case and reads again, giving 5.
    put("WORK/C.TXT");
    command(CMD_SHOW_DIRECTORY, reinterpret_cast<LPARAM>("C:\\WORK\\*.*"));
    EXPECT_EQ(names().size(), 4u);
    command(CMD_SHOW_DIRECTORY, reinterpret_cast<LPARAM>("c:\\work\\*.*"));
    EXPECT_EQ(names().size(), 5u);
}

// The main window's Detail button reads "D-OFF" while the window is open and "Detail" after it
// closes; the open window is also registered under the name "Detail".
TEST_F(DetailWindowTest, OpenAndCloseRelabelTheMainWindowsDetailButton) {
    open_main();
    ASSERT_NE(OpenDetailWindow(main), 0);
    idle();
    char label[32] = {};
    GetDlgItemText(main, IDC_DETAIL, label, sizeof label);
    EXPECT_STREQ(label, "D-OFF");
    EXPECT_EQ(ProgramWindow("Detail"), DetailWindow());
    CloseDetailWindow();
    idle();
    EXPECT_EQ(DetailWindow(), 0);
    GetDlgItemText(main, IDC_DETAIL, label, sizeof label);
    EXPECT_STREQ(label, "Detail");
}

} // namespace detail_test

namespace detail_test {

// One byte short of the first 512 records, so not even the initial buffer can be had: the window
// closes and unregisters, and exactly one Out of Memory box is shown.
TEST_F(DetailWindowTest, NoRoomForTheRecordsAtCreationClosesTheWindow) {
    open_main();
    orv::core::fail_allocations_above(512 * sizeof(DetailEntry) - 1);
    orv::user::answer_next_message_box(IDOK);
    OpenDetailWindow(main);
    orv::core::clear_allocation_failures();
    idle();
    EXPECT_EQ(DetailWindow(), 0);
    EXPECT_EQ(ProgramWindow("Detail"), 0);
    int outOfMemory = 0;
    for (const auto& b : orv::user::message_box_log())
        outOfMemory += b.text == "Out of Memory";
    EXPECT_EQ(outOfMemory, 1);
}

} // namespace detail_test
