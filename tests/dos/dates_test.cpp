// DOS dates and times: packing, the ends of the range, two-second steps, file times by handle
// and the system date from the session clock.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/clock.h"
#include "dos/dos_time.h"
#include "dos_fixture.h"

namespace orv::dos::test {
namespace {

// Each row packs date as (year − 1980) << 9 | month << 5 | day and time as hour << 11 | minute <<
// 5 | second / 2, as the last row spells out; 1980-01-01 gives (0 << 9) | (1 << 5) | 1 = 0x0021,
// and 2107-12-31 23:59:58 gives 0xFF9F and 0xBF7D.
TEST(DosTime, PackingClampsToTheRangeAndCutsOddSeconds) {
    struct Row {
        DateTimeFields in;
        WORD date, time;
    };
    const Row rows[] = {
        {{1980, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
        {{1980, 1, 1, 0, 0, 1}, 0x0021, 0x0000}, // odd second: the even one below
        {{2107, 12, 31, 23, 59, 58}, 0xFF9F, 0xBF7D},
        {{2107, 12, 31, 23, 59, 59}, 0xFF9F, 0xBF7D},
        {{1979, 12, 31, 23, 59, 59}, 0x0021, 0x0000}, // before the range: its first moment
        {{1970, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
        {{2108, 1, 1, 0, 0, 0}, 0xFF9F, 0xBF7D}, // after it: its last
        {{2000, 2, 29, 12, 30, 45},
         static_cast<WORD>((20 << 9) | (2 << 5) | 29),
         static_cast<WORD>((12 << 11) | (30 << 5) | 22)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.in.year << "-" << r.in.month << "-" << r.in.day << " "
                                          << r.in.hour << ":" << r.in.minute << ":" << r.in.second);
        DosStamp s = pack_stamp(r.in);
        EXPECT_EQ(s.date, r.date);
        EXPECT_EQ(s.time, r.time);
        // Clamped stamps must also be valid, not just in range.
        EXPECT_TRUE(stamp_is_valid(s));
    }
    // The last stamp stores 29 in its seconds field, which unpacks to 58.
    DateTimeFields last = unpack_stamp({0xFF9F, 0xBF7D});
    EXPECT_EQ(last.year, 2107);
    EXPECT_EQ(last.second, 58);
    // Year 1980, month 1, day 0.
    EXPECT_FALSE(stamp_is_valid({static_cast<WORD>((1 << 5) | 0), 0}));             // day 0
    // 1981 is not a leap year.
    EXPECT_FALSE(stamp_is_valid({static_cast<WORD>((1 << 9) | (2 << 5) | 29), 0})); // 29 Feb 1981
    // Hour 24 does not exist.
    EXPECT_FALSE(stamp_is_valid({0x0021, static_cast<WORD>(24 << 11)}));
}

TEST(DosTime, HostTimesRoundTripAndCompareInTwoSecondSteps) {
    for (DateTimeFields f : {DateTimeFields{1980, 1, 1, 0, 0, 0}, DateTimeFields{2107, 12, 31, 23, 59, 58},
                             DateTimeFields{2024, 7, 14, 9, 41, 36}}) {
        DosStamp s = pack_stamp(f);
        // Each stamp must come back unchanged after a trip through host time.
        EXPECT_EQ(stamp_from_host(host_from_stamp(s)), s);
    }
    timespec a = host_from_stamp(pack_stamp({2024, 7, 14, 9, 41, 36}));
    // b moves up to the last nanosecond of the second after a's even second 36. Both still fall in
    // one two-second step, but one more second crosses into the next step.
    timespec b = a;
    b.tv_sec += 1;
    b.tv_nsec = 999'999'999;
    EXPECT_TRUE(same_dos_time(a, b));
    b.tv_sec += 1;
    EXPECT_FALSE(same_dos_time(a, b));
}

// Local times become host seconds through the zone's offsets; in zones with summer time (one
// that moves by half an hour among them) they must agree with the C library's own mktime at
// every time that exists exactly once.
TEST(DosTime, LocalTimesFollowTheZoneInSummerAndWinter) {
    // Swaps TZ for one scope and restores it afterwards, or removes it if it was unset. Each tzset
    // makes the C library reread the variable, so mktime and the layer both see the zone just set.
    struct ZoneScope {
        explicit ZoneScope(const char* zone) {
            if (const char* old = std::getenv("TZ")) saved = old;
            setenv("TZ", zone, 1);
            tzset();
        }
        ~ZoneScope() {
            if (saved)
                setenv("TZ", saved->c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }
        std::optional<std::string> saved;
    };
    // The first two are plain winter and summer noons. The 2024 rows lie on either side of
    // summer-time switches, including the half-hour one, and the last two are the ends of the DOS
    // range.
    const DateTimeFields times[] = {
        {2024, 1, 15, 12, 0, 0},  {2024, 7, 15, 12, 0, 0},   {2024, 3, 31, 1, 59, 58},
        {2024, 3, 31, 3, 0, 0},   {2024, 10, 27, 1, 59, 58}, {2024, 10, 27, 3, 0, 0},
        {2024, 10, 6, 1, 59, 58}, {2024, 10, 6, 2, 30, 0},   {2024, 4, 7, 1, 0, 0},
        {2024, 4, 7, 2, 30, 0},   {1980, 1, 1, 0, 0, 0},     {2107, 12, 31, 23, 59, 58},
    };
    // UTC adds a zone with no switches at all.
    for (const char* zone : {"Europe/Berlin", "Australia/Lord_Howe", "America/New_York", "UTC"}) {
        ZoneScope scope(zone);
        for (const DateTimeFields& f : times) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(f.year) + "-" + std::to_string(f.month) +
                         "-" + std::to_string(f.day) + " " + std::to_string(f.hour) + ":" +
                         std::to_string(f.minute));
            std::tm tm{};
            tm.tm_year = f.year - 1900;
            tm.tm_mon = f.month - 1;
            tm.tm_mday = f.day;
            tm.tm_hour = f.hour;
            tm.tm_min = f.minute;
            tm.tm_sec = f.second;
            // -1 lets mktime decide whether summer time applies instead of being told.
            tm.tm_isdst = -1;
            const time_t expected = mktime(&tm);
            EXPECT_EQ(host_from_stamp(pack_stamp(f)).tv_sec, expected);
            // Host seconds must also turn back into the same stamp in every zone.
            EXPECT_EQ(stamp_from_host(host_from_stamp(pack_stamp(f))), pack_stamp(f));
        }
    }
}

class DosFileTimes : public DosTest {};

TEST_F(DosFileTimes, SetByHandleAtBothEndsOfTheRange) {
    // Covers the first and last stamp and a date just before a century change.
    for (DosStamp s : {pack_stamp({1980, 1, 1, 0, 0, 0}), pack_stamp({2107, 12, 31, 23, 59, 58}),
                       pack_stamp({1999, 12, 31, 23, 59, 58})}) {
        SCOPED_TRACE(s.date);
        HFILE h = _lcreat("C:\\T.DAT", 0);
        ASSERT_NE(h, HFILE_ERROR);
        ASSERT_EQ(DosSetFileTime(h, s.date, s.time), 0);
        // Writing after setting the time does not change it: it is kept at close.
        EXPECT_EQ(_lwrite(h, "data", 4), 4);
        // Read by handle before close: the set time is already reported while the handle is open.
        WORD date = 0, time = 0;
        EXPECT_EQ(DosGetFileTime(h, &date, &time), 0);
        EXPECT_EQ(DosStamp({date, time}), s);
        ASSERT_EQ(_lclose(h), 0);
        // The search reads the host's time after close, so this checks that the set time reached
        // the file.
        DOSFINDDATA f;
        ASSERT_EQ(DosFindFirst("C:\\T.DAT", 0, &f), 0);
        EXPECT_EQ(f.wr_date, s.date);
        EXPECT_EQ(f.wr_time, s.time);
        h = _lopen("C:\\T.DAT", OF_READ);
        EXPECT_EQ(DosGetFileTime(h, &date, &time), 0);
        EXPECT_EQ(DosStamp({date, time}), s);
        _lclose(h);
    }
    // Handle 99 is never opened here.
    EXPECT_EQ(DosGetFileTime(99, nullptr, nullptr), ERROR_INVALID_HANDLE);
}

// A time set by handle is what the file shows after the handle closes, whatever was written to
// the file after it, through that handle or another.
TEST_F(DosFileTimes, ATimeSetByHandleOutlivesLaterWrites) {
    const DosStamp set = pack_stamp({1995, 8, 24, 10, 30, 0});
    struct Row {
        const char* what;
        bool write_here;  // write through the handle that set the time, after setting it
        bool write_other; // write through a second handle, after the time was set
    };
    const Row rows[] = {
        {"nothing written after", false, false},
        {"written through the same handle", true, false},
        {"written through another handle", false, true},
        {"written through both", true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The file is written afresh, so each row starts from the same content and a host-chosen
        // time.
        write_host_file(root / "T.DAT", "data");
        // Deny-none sharing lets the second open for writing succeed while h is open.
        HFILE h = _lopen("C:\\T.DAT", OF_WRITE | OF_SHARE_DENY_NONE);
        ASSERT_NE(h, HFILE_ERROR);
        ASSERT_EQ(DosSetFileTime(h, set.date, set.time), 0);
        HFILE second = _lopen("C:\\T.DAT", OF_WRITE | OF_SHARE_DENY_NONE);
        ASSERT_NE(second, HFILE_ERROR);
        if (r.write_here) {
            EXPECT_EQ(_lwrite(h, "more", 4), 4);
        }
        if (r.write_other) {
            EXPECT_EQ(_lwrite(second, "else", 4), 4);
        }
        // The second handle closes before h. The result must still be the time h set, whichever
        // handle wrote.
        ASSERT_EQ(_lclose(second), 0);
        ASSERT_EQ(_lclose(h), 0);
        DOSFINDDATA f;
        ASSERT_EQ(DosFindFirst("C:\\T.DAT", 0, &f), 0);
        EXPECT_EQ(DosStamp({f.wr_date, f.wr_time}), set);
    }
}

TEST_F(DosFileTimes, HostTimesOutsideTheRangeShowAtItsEnds) {
    write_host_file(root / "OLD.TXT");
    write_host_file(root / "FUTURE.TXT");
    // Access and modification times both go to the epoch, before the DOS range begins.
    timespec old_t[2] = {{0, 0}, {0, 0}};                  // 1970
    timespec future_t[2] = {{0, 0}, {5'000'000'000LL, 0}}; // about 2128
    ASSERT_EQ(utimensat(AT_FDCWD, (root / "OLD.TXT").c_str(), old_t, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, (root / "FUTURE.TXT").c_str(), future_t, 0), 0);
    DOSFINDDATA f;
    ASSERT_EQ(DosFindFirst("C:\\OLD.TXT", 0, &f), 0);
    // Before the range, the file shows the first DOS moment, 1980-01-01 00:00:00.
    EXPECT_EQ(f.wr_date, 0x0021);
    EXPECT_EQ(f.wr_time, 0);
    ASSERT_EQ(DosFindFirst("C:\\FUTURE.TXT", 0, &f), 0);
    // After the range, it shows the last, 2107-12-31 23:59:58.
    EXPECT_EQ(f.wr_date, 0xFF9F);
    EXPECT_EQ(f.wr_time, 0xBF7D);
}

TEST(DosSystemClock, DateAndTimeComeFromTheSessionClock) {
    core::LocalTime t;
    // 990 milliseconds must read as 99 hundredths.
    t.year = 2107, t.month = 12, t.day = 31, t.hour = 23, t.minute = 59, t.second = 58, t.millisecond = 990;
    core::set_virtual_clock(t);
    DOSDATE d;
    DOSTIME tm;
    DosGetDate(&d);
    DosGetTime(&tm);
    EXPECT_EQ(d.year, 2107);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.day_of_week, core::day_of_week(2107, 12, 31));
    EXPECT_EQ(tm.hour, 23);
    EXPECT_EQ(tm.minute, 59);
    EXPECT_EQ(tm.second, 58);
    EXPECT_EQ(tm.hundredths, 99);
    // Two seconds after 23:59:58.990 is 00:00:00.990 on 2108-01-01. The system date goes past the
    // last year a file stamp can hold.
    core::advance_virtual_clock(2'000);
    DosGetDate(&d);
    EXPECT_EQ(d.year, 2108);
    EXPECT_EQ(d.day, 1);
    // This restores the real clock for later tests. It still runs when an EXPECT above fails,
    // since EXPECT does not end the test.
    core::use_real_clock();
}

} // namespace
} // namespace orv::dos::test
