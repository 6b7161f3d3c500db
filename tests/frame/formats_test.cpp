// FormatThousands and FormatDateTime over tables of values and WIN.INI [intl] settings.
#include <string>

#include "frame/formats.h"
#include "frame/program_fixture.h"

using namespace orvantex; // the program under test

namespace {

using program_test::ProgramTest;

// Packs the hour into bits 11-15, the minute into bits 5-10 and half the seconds into bits 0-4;
// 13:05:08 gives 13<<11 | 5<<5 | 4 = 26788, and an odd second loses its last one.
constexpr WORD dos_time(unsigned hour, unsigned minute, unsigned second) {
    return static_cast<WORD>(hour << 11 | minute << 5 | second / 2);
}
// Packs the years since 1980 into bits 9-15, the month into bits 5-8 and the day into bits 0-4;
// 1994-02-03 gives 14<<9 | 2<<5 | 3 = 7235.
constexpr WORD dos_date(unsigned year, unsigned month, unsigned day) {
    return static_cast<WORD>((year - 1980) << 9 | month << 5 | day);
}

std::string thousands(DWORD value) {
    char text[kThousandsTextSize];
    return FormatThousands(value, text);
}

std::string date_time(WORD time, WORD date, int option) {
    char text[kDateTimeTextSize];
    // FormatDateTime returns a length, and it is checked against the length of the text it wrote.
    const int length = FormatDateTime(text, time, date, option);
    EXPECT_EQ(length, static_cast<int>(std::string(text).size()));
    return text;
}

// A null value deletes the key, which brings back the built-in default.
void set_intl(const char* key, const char* value) {
    ASSERT_TRUE(WriteProfileString("intl", key, value));
}

using Formats = ProgramTest;

// The leading group is padded on the left: 1000 gives "  1,000" and 12345678 gives " 12,345,678",
// while zero comes out as " 0".
TEST_F(Formats, ThousandsGroupsWithTheLeadingGroupRightAligned) {
    const struct {
        DWORD value;
        const char* text;
    } cases[] = {
        {0, " 0"},
        {7, "  7"},
        {999, "999"},
        {1000, "  1,000"},
        {1234, "  1,234"},
        {1000000, "  1,000,000"},
        {1000001, "  1,000,001"},
        {1000000000, "  1,000,000,000"},
        {4294967295u, "  4,294,967,295"},
        {12345678, " 12,345,678"},
    };
    // Streaming the value labels a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(thousands(c.value), c.text) << c.value;
}

TEST_F(Formats, ThousandsSeparatorComesFromWinIniAtEveryCall) {
    set_intl("sThousand", ".");
    EXPECT_EQ(thousands(1000000), "  1.000.000");
    set_intl("sThousand", "abcd"); // read as at most three characters
    // With "abcd" stored, only "abc" is placed between each pair of groups.
    EXPECT_EQ(thousands(4294967295u), "  4abc294abc967abc295");
    set_intl("sThousand", nullptr);
    EXPECT_EQ(thousands(1000), "  1,000");
}

TEST_F(Formats, KeptIntlValuesGiveWayToAChange) {
    const WORD time = dos_time(13, 5, 8);
    const WORD date = dos_date(1994, 2, 3);
    // The first calls read [intl] and keep the values; the later calls must not use them blindly.
    EXPECT_EQ(thousands(1000), "  1,000");
    // With no [intl] keys the suffix is the upper-case "PM".
    EXPECT_EQ(date_time(time, date, kDateTimeDefault), "02/03/1994   01:05:08 PM");
    EXPECT_EQ(thousands(2000), "  2,000");

    set_intl("sThousand", "'");
    set_intl("s2359", "pm");
    // Both of the new values take effect at the very next call, even though the earlier calls had
    // already read [intl].
    EXPECT_EQ(thousands(1000), "  1'000");
    EXPECT_EQ(date_time(time, date, kDateTimeDefault), "02/03/1994   01:05:08 pm");

    // WIN.INI written through the private-profile call is WIN.INI too.
    ASSERT_TRUE(WritePrivateProfileString("intl", "sThousand", ".", "WIN.INI"));
    // The change written through WritePrivateProfileString for "WIN.INI" is seen as well.
    EXPECT_EQ(thousands(1000), "  1.000");
}

TEST_F(Formats, FixedOptionsInBothOrdersAndBothClocks) {
    const WORD afternoon = dos_time(13, 5, 8);
    const WORD date = dos_date(1994, 2, 3);
    const struct {
        WORD time;
        int option;
        const char* text;
    } cases[] = {
        {afternoon, kDateTimeMonthFirst24, "02/03/1994   13:05:08"},
        {afternoon, kDateTimeMonthFirst12, "02/03/1994   01:05:08 PM"},
        {afternoon, kDateTimeDayFirst24, "03/02/1994   13:05:08"},
        {afternoon, kDateTimeDayFirst12, "03/02/1994   01:05:08 PM"},
        // The edges of the 12-hour clock: noon and midnight show as 12.
        {dos_time(12, 30, 0), kDateTimeMonthFirst12, "02/03/1994   12:30:00 PM"},
        {dos_time(0, 30, 0), kDateTimeMonthFirst12, "02/03/1994   12:30:00 AM"},
        {dos_time(11, 59, 58), kDateTimeDayFirst12, "03/02/1994   11:59:58 AM"},
        {dos_time(23, 0, 0), kDateTimeDayFirst12, "03/02/1994   11:00:00 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(date_time(c.time, date, c.option), c.text) << c.option;
}

// A fixed 12-hour option writes "PM" even when WIN.INI sets "pm".
TEST_F(Formats, FixedTwelveHourOptionsIgnoreWinIniSuffixes) {
    set_intl("s2359", "pm");
    EXPECT_EQ(date_time(dos_time(13, 0, 0), dos_date(2000, 1, 1), kDateTimeMonthFirst12),
              "01/01/2000   01:00:00 PM");
}

TEST_F(Formats, DefaultOptionFollowsWinIni) {
    const WORD time = dos_time(13, 5, 8);
    const WORD date = dos_date(1994, 2, 3);
    // No [intl] keys: month first, 12 hours, "/" and ":", AM and PM.
    EXPECT_EQ(date_time(time, date, kDateTimeDefault), "02/03/1994   01:05:08 PM");

    // iDate 2 gives year-month-day order, and iTime 1 gives the 24-hour clock.
    set_intl("iDate", "2");
    set_intl("sDate", "-");
    set_intl("iTime", "1");
    EXPECT_EQ(date_time(time, date, kDateTimeDefault), "1994-02-03   13:05:08 "); // trailing blank

    // iDate 1 gives day-month-year order; in 12-hour mode s1159 and s2359 give the morning and
    // afternoon suffixes, and midnight shows as 12.
    set_intl("iDate", "1");
    set_intl("sDate", ".");
    set_intl("sTime", ".");
    set_intl("iTime", "0");
    set_intl("s1159", "vorm.");
    set_intl("s2359", "nachm.");
    EXPECT_EQ(date_time(time, date, kDateTimeDefault), "03.02.1994   01.05.08 nachm.");
    EXPECT_EQ(date_time(dos_time(0, 0, 0), date, kDateTimeDefault), "03.02.1994   12.00.00 vorm.");
}

TEST_F(Formats, SeparatorsAndSuffixesAreCutToSevenCharacters) {
    // The 10-character separator is cut to "<------" and "afternoon" to "afterno", seven
    // characters each.
    set_intl("sDate", "<-------->");
    set_intl("s2359", "afternoon");
    EXPECT_EQ(date_time(dos_time(13, 0, 0), dos_date(1994, 2, 3), kDateTimeDefault),
              "02<------03<------1994   01:00:00 afterno");
}

TEST_F(Formats, FieldsAreNotValidated) {
    // Raw fields as stored: the seconds field counts two-second steps, so 31 shows as 62; a month
    // of 15 and a day of 0 are shown as they are.
    const WORD time = static_cast<WORD>(23 << 11 | 63 << 5 | 31);
    // Year field 127 shows as 1980 + 127 = 2107, and month 15 and day 0 come out as "15" and "00".
    const WORD date = static_cast<WORD>(127 << 9 | 15 << 5 | 0);
    EXPECT_EQ(date_time(time, date, kDateTimeMonthFirst24), "15/00/2107   23:63:62");
}

TEST_F(Formats, UnknownOptionFormatsLikeTheDefault) {
    const WORD time = dos_time(9, 15, 30);
    const WORD date = dos_date(1992, 5, 27);
    // An option of 104 gives the same text as kDateTimeDefault, and option 0 gives the month-first
    // 12-hour text.
    EXPECT_EQ(date_time(time, date, 104), date_time(time, date, kDateTimeDefault));
    EXPECT_EQ(date_time(time, date, 0), "05/27/1992   09:15:30 AM");
}

} // namespace
