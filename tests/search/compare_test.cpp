// The directory compare engine on real files: which files the marking selects, the facts and
// markers of the details, and the lines written from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/core_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "search/engine/directory_compare.h"
#include "support/temp_folder.h"
#include "win16/windows.h"

namespace {

namespace fs = std::filesystem;
using namespace orvantex;

// Packs a DOS date: years since 1980 in bits 9 to 15, the month in bits 5 to 8, the day in bits 0
// to 4. For example, 1993-06-01 gives 13<<9 | 6<<5 | 1 = 6849.
WORD DosDate(int y, int m, int d) {
    return static_cast<WORD>((y - 1980) << 9 | m << 5 | d);
}
// Packs a DOS time with seconds halved, so odd seconds are lost. For example, 10:00:02 gives
// 10<<11 | 0<<5 | 1 = 20481.
WORD DosTime(int h, int m, int s) {
    return static_cast<WORD>(h << 11 | m << 5 | s / 2);
}

class CompareTest : public ::testing::Test {
  protected:
    // C: is mapped onto root, so C:\SRC and C:\DST reach the src and dst folders. The names are
    // given in a different case on each side.
    void SetUp() override {
        orv::core::reset_module();
        orv::dos::reset_module();
        root = tmp.path() / "c";
        fs::create_directories(root / "src");
        fs::create_directories(root / "dst");
        ASSERT_TRUE(orv::dos::mount('C', root, orv::dos::DriveKind::Fixed, "SYSTEM"));
    }
    void TearDown() override {
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    // A file in C:\<dir> with the given content, date and time.
    void Put(const std::string& dir, const std::string& name, const std::string& content, WORD date,
             WORD time) {
        // The content is written through the host filesystem. The DOS date and time can then only
        // be set through the DOS calls on the file's C: path.
        std::ofstream(root / dir / name, std::ios::binary) << content;
        std::string path = "C:\\" + dir + "\\" + name;
        HFILE h = HFILE_ERROR;
        ASSERT_EQ(DosOpen(path.c_str(), OF_READWRITE, &h), 0) << path;
        DosSetFileTime(h, date, time);
        DosClose(h);
    }

    orv_test::TempFolder tmp;
    fs::path root;
};

TEST_F(CompareTest, MarkingSelectsFilesThatDifferInLengthOrStamp) {
    const WORD day = DosDate(1993, 6, 1);
    Put("src", "same.txt", "abc", day, DosTime(10, 0, 0));
    Put("dst", "same.txt", "xyz", day, DosTime(10, 0, 0)); // content is never compared
    Put("src", "time.txt", "abc", day, DosTime(10, 0, 0));
    Put("dst", "time.txt", "abc", day, DosTime(11, 0, 0));
    Put("src", "long.txt", "abc", day, DosTime(10, 0, 0));
    Put("dst", "long.txt", "abcd", day, DosTime(10, 0, 0));
    // 31 January and 1 February at the same time have equal stamps (30-day months).
    Put("src", "month.txt", "abc", DosDate(1993, 1, 31), DosTime(10, 0, 0));
    Put("dst", "month.txt", "abc", DosDate(1993, 2, 1), DosTime(10, 0, 0));
    Put("src", "alone.txt", "abc", day, DosTime(10, 0, 0));

    auto result = FindDifferingFiles("C:\\SRC", "C:\\DST",
                                     {"same.txt", "time.txt", "long.txt", "month.txt", "alone.txt"});
    EXPECT_FALSE(result.stopped);
    // Only the length and the stamp count, and names come back in the order given. Same.txt
    // differs only in content, month.txt has an equal stamp, and alone.txt has no target, so none
    // of them is selected.
    EXPECT_EQ(result.names, (std::vector<std::string>{"time.txt", "long.txt"}));
}

TEST_F(CompareTest, MarkingStopsAtASourceThatCannotBeRead) {
    Put("src", "a.txt", "a", DosDate(1993, 6, 1), 0);
    Put("dst", "a.txt", "ab", DosDate(1993, 6, 1), 0);
    fs::create_directories(root / "src/sub");
    // [sub] names a directory, which cannot be read as a source. Marking stops there and records
    // it in unreadable, keeps a.txt found before it, and never reaches b.txt.
    auto result = FindDifferingFiles("C:\\SRC", "C:\\DST", {"a.txt", "[sub]", "b.txt"});
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.unreadable, "[sub]");
    EXPECT_EQ(result.names, (std::vector<std::string>{"a.txt"}));
}

struct DetailCase {
    const char* name;
    const char* marker;
};

TEST_F(CompareTest, DetailsMarkEachFile) {
    const WORD day = DosDate(1993, 6, 1);
    Put("src", "same.txt", "abc", day, DosTime(10, 0, 0));
    Put("dst", "same.txt", "abc", day, DosTime(10, 0, 0));
    Put("src", "time.txt", "abc", day, DosTime(10, 0, 0));
    Put("dst", "time.txt", "abc", day, DosTime(10, 0, 2));
    Put("src", "month.txt", "abc", DosDate(1993, 1, 31), DosTime(10, 0, 0));
    Put("dst", "month.txt", "abc", DosDate(1993, 2, 1), DosTime(10, 0, 0));
    Put("src", "alone.txt", "abc", day, 0);
    Put("dst", "other.txt", "abc", day, 0);
    Put("src", "hidden.txt", "abc", day, 0);
    Put("dst", "hidden.txt", "abc", day, 0);
    ASSERT_EQ(DosSetFileAttr("C:\\SRC\\HIDDEN.TXT", _A_HIDDEN), 0);

    // Markers: === equal, *** differ, >>> only in the source, <<< only in the target. Unlike the
    // marking, the details compare the dates themselves, so month.txt differs. The hidden source
    // is not found, so hidden.txt counts as target only.
    const WORD plain = _A_SUBDIR; // the directory bit is dropped for the lookup
    for (auto c :
         {DetailCase{"same.txt", "==="}, DetailCase{"time.txt", "***"}, DetailCase{"month.txt", "***"},
          DetailCase{"alone.txt", ">>>"}, DetailCase{"other.txt", "<<<"}, DetailCase{"hidden.txt", "<<<"}})
        EXPECT_EQ(CompareNamedFile("C:\\SRC", "C:\\DST", c.name, plain).marker, c.marker) << c.name;
    // With the hidden bit in the list attributes the hidden file is found.
    EXPECT_EQ(CompareNamedFile("C:\\SRC", "C:\\DST", "hidden.txt", _A_HIDDEN | _A_SUBDIR).marker, "===");
}

TEST_F(CompareTest, LinesShowBothSidesWithBlankDatesForMissingFiles) {
    Put("src", "a.txt", std::string(1234, 'a'), DosDate(1993, 6, 1), DosTime(14, 5, 0));
    // FormatCompareLine passes the time and then the date. This formatter prints date/time as
    // plain numbers, so the expected text is exact.
    auto format = [](WORD time, WORD date) { return std::to_string(date) + "/" + std::to_string(time); };
    const auto line = CompareNamedFile("C:\\SRC", "C:\\DST", "a.txt", 0);
    const std::string src_date =
        std::to_string(DosDate(1993, 6, 1)) + "/" + std::to_string(DosTime(14, 5, 0));
    // The missing target gets a one-blank date, two blanks and its size 0 right-aligned in eight
    // places. The source's 1234 has the same layout after its date.
    EXPECT_EQ(FormatCompareLine(line, format),
              "a.txt\t" + src_date + "      1234\t>>>\t" + " " + "  " + "       0");
}

} // namespace
