// The detail list's order: every sort key in both directions, on the real list filled from a
// temporary drive, and the comparison's own rules ("[." first, 30-day months, wide time keys).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "detail/window/detail_rules.h"
#include "detail_window_fixture.h"

namespace detail_test {

namespace {

DetailEntry Entry(const char* name, std::uint64_t size = 0, WORD date = DosDate(1993, 1, 1),
                  WORD time = DosTime(12, 0, 0)) {
    DetailEntry e{};
    std::strncpy(e.name, name, kDetailNameSize - 1);
    e.size = size;
    e.date = date;
    e.time = time;
    e.attributes = name[0] == '[' ? kPlainDirectory : 0x20;
    return e;
}

// The names without "[.]" and "[..]", whose place depends on the insertion order.
std::vector<std::string> WithoutDots(std::vector<std::string> names) {
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return n.rfind("[.", 0) == 0; }),
                names.end());
    return names;
}

} // namespace

class DetailSortTest : public DetailWindowTest {
  protected:
    void SetUp() override {
        DetailWindowTest::SetUp();
        struct File {
            const char* name;
            std::size_t bytes;
            WORD date;
            WORD time;
        };
        const File files[] = {
            {"B.TXT", 300, DosDate(1993, 1, 31), DosTime(8, 0, 0)},
            {"A.ZIP", 100, DosDate(1993, 2, 1), DosTime(7, 0, 0)}, // same day count as 31 January
            {"README", 200, DosDate(1993, 6, 1), DosTime(12, 0, 0)},
            {"FUTURE.DAT", 50, DosDate(2050, 3, 3), DosTime(12, 0, 0)},
        };
        for (const File& f : files) {
            put(std::string("WORK/") + f.name, f.bytes);
            stamp(std::string("C:\\WORK\\") + f.name, f.date, f.time);
        }
        folder("WORK/SMALL");
        put("WORK/SMALL/ONE.TXT");
        folder("WORK/LARGE");
        for (int i = 0; i < 4; ++i)
            put("WORK/LARGE/F" + std::to_string(i) + ".TXT");
    }

    std::vector<std::string> order(int sortType, bool descending) {
        // The main window reads its settings as it opens, so the choice is made after.
        if (!DetailWindow()) open_detail();
        settings().sortType = static_cast<INT16>(sortType);
        settings().sortDescending = descending ? 1 : 0;
        command(CMD_REFILL_DETAIL); // refills the list with the settings as they are
        return WithoutDots(names());
    }
};

TEST_F(DetailSortTest, EveryKeyInBothDirections) {
    using V = std::vector<std::string>;
    struct Case {
        int sortType;
        bool descending;
        V expected;
    };
    const Case cases[] = {
        {kSortAlphabetic, false, V{"[large]", "[small]", "a.zip", "b.txt", "future.dat", "readme"}},
        {kSortAlphabetic, true, V{"readme", "future.dat", "b.txt", "a.zip", "[small]", "[large]"}},
        // By extension, then name; a name without one by its bare name.
        // By extension, then name (keys .datfuture.dat, .txtb.txt, .zipa.zip); a directory or a
        // name without an extension by its name.
        {kSortType, false, V{"future.dat", "b.txt", "a.zip", "[large]", "[small]", "readme"}},
        {kSortType, true, V{"readme", "[small]", "[large]", "a.zip", "b.txt", "future.dat"}},
        // Directories first, then files, sizes rising or falling within each group.
        {kSortSize, false, V{"[small]", "[large]", "future.dat", "a.zip", "readme", "b.txt"}},
        {kSortSize, true, V{"[large]", "[small]", "b.txt", "readme", "a.zip", "future.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sortType << (c.descending ? " descending" : " ascending"));
        EXPECT_EQ(order(c.sortType, c.descending), c.expected);
    }
}

TEST_F(DetailSortTest, DateOrderLetsTheTimeDecideBetweenTheThirtyFirstAndTheFirst) {
    // 31 January 08:00 and 1 February 07:00 have the same day count, so the time puts the first
    // of February first; 2050 is newer than everything of the 1990s.
    auto files = [](std::vector<std::string> names) {
        names.erase(
            std::remove_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == '['; }),
            names.end());
        return names;
    };
    EXPECT_EQ(files(order(kSortDateTime, false)),
              (std::vector<std::string>{"a.zip", "b.txt", "readme", "future.dat"}));
    EXPECT_EQ(files(order(kSortDateTime, true)),
              (std::vector<std::string>{"future.dat", "readme", "b.txt", "a.zip"}));
}

TEST(DetailCompare, RulesOfTheComparison) {
    struct Case {
        const char* what;
        DetailEntry first, second;
        int sortType;
        bool descending;
        int sign;
    };
    const Case cases[] = {
        {"[. first as the first operand", Entry("[..]", 99), Entry("[a]", 1), kSortSize, false, -1},
        {"[. first also descending", Entry("[.]", 1), Entry("[a]", 99), kSortSize, true, -1},
        {"[. as the second operand is an ordinary directory", Entry("[a]", 1), Entry("[..]", 5), kSortSize,
         false, -1},
        {"bigger directory after", Entry("[a]", 6), Entry("[..]", 5), kSortSize, false, 1},
        {"equal sizes: first before second", Entry("x.txt", 5), Entry("y.txt", 5), kSortSize, false, -1},
        {"equal sizes descending too", Entry("x.txt", 5), Entry("y.txt", 5), kSortSize, true, -1},
        {"file after directory", Entry("x.txt", 0), Entry("[a]", 9), kSortSize, true, 1},
        {"b.txt before a.zip by type", Entry("b.txt"), Entry("a.zip"), kSortType, false, -1},
        {"same key gives 0", Entry("a.txt"), Entry("a.txt"), kSortType, false, 0},
        {"case decides alphabetically", Entry("a"), Entry("A"), kSortAlphabetic, false, -1},
        {"the 31st counts as the 1st of the next month",
         Entry("a", 0, DosDate(1993, 3, 31), DosTime(1, 0, 0)),
         Entry("b", 0, DosDate(1993, 4, 1), DosTime(1, 0, 0)), kSortDateTime, false, 0},
        {"a year is 365 days, twelve months only 360", Entry("a", 0, DosDate(1993, 12, 31)),
         Entry("b", 0, DosDate(1994, 1, 1)), kSortDateTime, false, -1},
        {"2050 is newer", Entry("a", 0, DosDate(2050, 1, 1)), Entry("b", 0, DosDate(1999, 12, 31)),
         kSortDateTime, false, 1},
        {"2050 first descending", Entry("a", 0, DosDate(2050, 1, 1)), Entry("b", 0, DosDate(1999, 12, 31)),
         kSortDateTime, true, -1},
        {"an unknown key gives 0", Entry("a"), Entry("b"), 205, false, 0},
    };
    for (const Case& c : cases) {
        const int result = CompareDetailEntries(c.first, c.second, c.sortType, c.descending);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.what;
    }
}

} // namespace detail_test
