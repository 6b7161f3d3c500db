// The Filter dialog, driven by mouse clicks on its boxes: the attribute OR/AND rules, the size
// classes with their Exclusive choice, the age classes, and a second OK giving the same list.
#include <set>
#include <string>

#include "detail/window/detail_rules.h"
#include "detail_window_fixture.h"

namespace detail_test {

namespace {

using Names = std::set<std::string>;

} // namespace

// SetUp writes eleven files into C:\WORK with chosen attributes, sizes and dates, adds the
// directory SUB and opens the detail window on WORK before each test.
class DetailFilterTest : public DetailWindowTest {
  protected:
    void SetUp() override {
        DetailWindowTest::SetUp();
        struct File {
            const char* name;
            WORD attrib;
            std::size_t bytes;
            WORD date;
        };
        // By the 30-day-month count against 7 January 1994, this date's age is 360 − 270 + 6 = 96
        // days, neither new nor old under the 7 and 365 limits.
        const WORD plainDate = DosDate(1993, 10, 1);
        const File files[] = {
            {"H.TXT", 0x02, 10, plainDate},
            {"PLAIN.TXT", 0x00, 10, plainDate},
            {"RO.TXT", 0x01, 10, plainDate},
            {"ARC.TXT", 0x20, 10, plainDate},
            {"RA.TXT", 0x21, 10, plainDate},
            {"SYS.TXT", 0x04, 10, plainDate},
            {"MED.DAT", 0x00, 102400, plainDate}, // exactly medium: both Small and Medium
            {"BIG.DAT", 0x00, 600000, plainDate},
            {"NEW.DOC", 0x00, 10, DosDate(1993, 12, 31)},  // age 6
            {"EDGE.DOC", 0x00, 10, DosDate(1993, 12, 30)}, // age 7
            {"OLD.DOC", 0x00, 10, DosDate(1993, 1, 1)},    // age 366
        };
        // Each file is written at its size first, then dated, then given its attributes.
        for (const File& f : files) {
            put(std::string("WORK/") + f.name, f.bytes);
            stamp(std::string("C:\\WORK\\") + f.name, f.date);
            attributes(std::string("C:\\WORK\\") + f.name, f.attrib);
        }
        folder("WORK/SUB");
        open_detail();
    }

    // Sends the filter command and finds the dialog by its caption; if it is missing, the test
    // records a failure and gets 0.
    HWND open_filter() {
        command(CMD_DETAIL_FILTER);
        HWND dialog = FindWindow(nullptr, "Include File Types in Display");
        EXPECT_NE(dialog, 0);
        return dialog;
    }
    // A mouse click in the middle of a control of the dialog.
    static void click(HWND dialog, int id) {
        HWND control = GetDlgItem(dialog, id);
        ASSERT_NE(control, 0) << id;
        RECT r;
        GetWindowRect(control, &r);
        orv::user::mouse_move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        orv::user::mouse_button(orv::user::MouseButton::Left, true);
        orv::user::mouse_button(orv::user::MouseButton::Left, false);
        idle();
    }
    // A set makes the comparison independent of the list's sort order.
    static Names listed() {
        const auto v = names();
        return Names(v.begin(), v.end());
    }
    static bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
};

TEST_F(DetailFilterTest, AttributeRules) {
    struct Case {
        const char* what;
        std::vector<int> clicks;
        Names kept;
    };
    // The boxes start checked, so the clicks switch off all but the boxes a case names. Under AND,
    // ro.txt (0x01) and arc.txt (0x20) each miss a bit, so only ra.txt (0x21) stays.
    const Case cases[] = {
        {"OR with Hidden alone keeps hidden entries and those without attributes",
         {IDC_FILTER_SYSTEM, IDC_FILTER_READ_ONLY, IDC_FILTER_ARCHIVE, IDC_FILTER_DIRECTORIES},
         {"h.txt", "plain.txt", "med.dat", "big.dat", "new.doc", "edge.doc", "old.doc"}},
        {"AND with Read Only and Archive keeps exactly 0x21",
         {IDC_FILTER_HIDDEN, IDC_FILTER_SYSTEM, IDC_FILTER_DIRECTORIES, IDC_FILTER_ATTR_AND},
         {"ra.txt"}},
        {"AND with Directories alone keeps the plain directories",
         {IDC_FILTER_HIDDEN, IDC_FILTER_SYSTEM, IDC_FILTER_READ_ONLY, IDC_FILTER_ARCHIVE,
          IDC_FILTER_ATTR_AND},
         {"[.]", "[..]", "[sub]"}},
    };
    // The dialog stays open after OK; Cancel closes it, and a refill comes before the next case
    // opens the dialog again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = open_filter();
        for (int id : c.clicks)
            click(dialog, id);
        click(dialog, IDOK);
        EXPECT_EQ(listed(), c.kept);
        // A second OK starts from a refill and gives the same list.
        click(dialog, IDOK);
        EXPECT_EQ(listed(), c.kept);
        click(dialog, IDCANCEL);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(listed(), c.kept) << "Cancel keeps the list as it is";
        command(CMD_REFILL_DETAIL);
    }
}

TEST_F(DetailFilterTest, SizeClassesAndTheirExclusiveChoice) {
    HWND dialog = open_filter();
    // Choosing Exclusive leaves only Small checked.
    click(dialog, IDC_FILTER_SIZE_AND);
    EXPECT_TRUE(checked(dialog, IDC_FILTER_SMALL));
    EXPECT_FALSE(checked(dialog, IDC_FILTER_MEDIUM));
    EXPECT_FALSE(checked(dialog, IDC_FILTER_LARGE));
    click(dialog, IDOK);
    Names small = listed();
    EXPECT_TRUE(small.count("med.dat")) << "exactly medium bytes is also Small";
    EXPECT_FALSE(small.count("big.dat"));

    click(dialog, IDC_FILTER_LARGE); // under Exclusive: Large alone
    EXPECT_FALSE(checked(dialog, IDC_FILTER_SMALL));
    EXPECT_TRUE(checked(dialog, IDC_FILTER_LARGE));
    click(dialog, IDOK);
    EXPECT_EQ(listed(), (Names{"big.dat"}));

    // Going back to OR checks all three size boxes again.
    click(dialog, IDC_FILTER_SIZE_OR);
    for (int id : {IDC_FILTER_SMALL, IDC_FILTER_MEDIUM, IDC_FILTER_LARGE})
        EXPECT_TRUE(checked(dialog, id)) << id;
    click(dialog, IDC_FILTER_SMALL); // OR: a plain toggle
    click(dialog, IDC_FILTER_LARGE);
    click(dialog, IDOK);
    // With Small and Large off, only med.dat, which is both Small and Medium, stays; every
    // ten-byte file and every directory is only Small.
    EXPECT_EQ(listed(), (Names{"med.dat"}));

    click(dialog, IDC_FILTER_RESTORE);
    // 11 files, SUB, "." and ".." make 14.
    EXPECT_EQ(names().size(), 14u) << "Restore shows the whole directory again";
}

TEST_F(DetailFilterTest, AgeClassesAroundTheNewLimit) {
    settings().newDays = 7;
    settings().oldDays = 365;
    HWND dialog = open_filter();
    // Switching off New and Old leaves only the ordinary ages.
    click(dialog, IDC_FILTER_NEW);
    click(dialog, IDC_FILTER_OLD);
    click(dialog, IDOK);
    // Not Old or New alone: age 7 stays, age 6 goes; the directories, dated by the host after
    // today, count as very old.
    const Names ordinary = listed();
    EXPECT_TRUE(ordinary.count("edge.doc"));
    EXPECT_FALSE(ordinary.count("new.doc"));
    EXPECT_FALSE(ordinary.count("old.doc"));
    EXPECT_FALSE(ordinary.count("[sub]"));

    // This switches off the last age box that was still on.
    click(dialog, IDC_FILTER_NOT_OLD_NEW);
    click(dialog, IDOK);
    EXPECT_TRUE(listed().empty()) << "no age box set removes every entry";

    click(dialog, IDC_FILTER_AGE_AND); // Exclusive: New alone
    EXPECT_TRUE(checked(dialog, IDC_FILTER_NEW));
    click(dialog, IDOK);
    EXPECT_EQ(listed(), (Names{"new.doc"}));
}

// The settings are signed, but PassesSize and PassesAge compare them as unsigned. The test's
// 4,294,966,272 equals 0xFFFFFFFF × 1024 wrapped to 32 bits.
TEST(DetailFilterRules, LimitsAreSignedSettingsComparedUnsigned) {
    SettingsRecord s;
    s.mediumFileSize = 100;
    s.largeFileSize = -1; // 4,294,966,272 bytes
    FilterChoice largeOnly;
    largeOnly.small = largeOnly.medium = false;
    EXPECT_FALSE(PassesSize(600000, largeOnly, s));
    EXPECT_TRUE(PassesSize(4'294'966'272ull, largeOnly, s));
    FilterChoice none;
    none.small = none.medium = none.large = false;
    EXPECT_TRUE(PassesSize(1, none, s)) << "no size box in the OR mode passes";
    none.sizesExclusive = true;
    EXPECT_FALSE(PassesSize(1, none, s)) << "and fails in the Exclusive mode";
    // An old limit of -1 read as unsigned is the largest 32-bit count, so even an age of
    // 0xFFFFFFFE days is not old.
    s.oldDays = -1;
    FilterChoice oldOnly;
    oldOnly.fresh = oldOnly.ordinary = false;
    EXPECT_FALSE(PassesAge(0xFFFFFFFEu, oldOnly, s)) << "an old limit of -1 is 4,294,967,295 days";
}

} // namespace detail_test
