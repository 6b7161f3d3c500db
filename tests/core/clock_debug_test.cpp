#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/debug.h"
#include "win16/kernel.h"

using namespace orv::core;

namespace {
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_module(); }
    void TearDown() override { reset_module(); }
};
} // namespace

TEST_F(ClockTest, VirtualClockStandsStillAndAdvancesOnRequest) {
    // The first seven fields are year, month, day, hour, minute, second and millisecond, so this
    // time is half a second before March 1.
    set_virtual_clock({1994, 2, 28, 23, 59, 59, 500, 0});
    ASSERT_TRUE(clock_is_virtual());
    std::uint64_t t0 = now_ms();
    DWORD tick0 = GetTickCount();
    LocalTime a = now_local();
    EXPECT_EQ(now_ms(), t0);
    EXPECT_EQ(a.year, 1994);
    EXPECT_EQ(a.hour, 23);
    EXPECT_EQ(a.millisecond, 500);
    EXPECT_EQ(a.day_of_week, 1); // a Monday

    advance_virtual_clock(600); // across midnight into March (1994 is not a leap year)
    EXPECT_EQ(now_ms(), t0 + 600);
    EXPECT_EQ(GetTickCount(), tick0 + 600);
    EXPECT_EQ(GetCurrentTime(), GetTickCount());
    LocalTime b = now_local();
    EXPECT_EQ(b.month, 3);
    EXPECT_EQ(b.day, 1);
    EXPECT_EQ(b.hour, 0);
    EXPECT_EQ(b.second, 0);
    // 500 ms plus 600 ms rolls over the second, minute, hour, day and month and leaves 100 ms.
    // day_of_week counts Sunday as 0, so Monday (1) becomes Tuesday (2).
    EXPECT_EQ(b.millisecond, 100);
    EXPECT_EQ(b.day_of_week, 2);

    set_virtual_clock({2000, 2, 28, 12, 0, 0, 0, 0});
    advance_virtual_clock(86400000);
    EXPECT_EQ(now_local().day, 29); // 2000 is a leap year
}

TEST_F(ClockTest, TickCountNeverGoesBackAcrossModes) {
    set_virtual_clock({1993, 6, 1, 9, 0, 0, 0, 0});
    // The virtual count moves 10,000,000 ms ahead. Both the real clock and a virtual clock set
    // again to the earlier time must still report at least that count.
    advance_virtual_clock(10'000'000);
    std::uint64_t v = now_ms();
    use_real_clock();
    EXPECT_FALSE(clock_is_virtual());
    EXPECT_GE(now_ms(), v);
    set_virtual_clock({1993, 6, 1, 9, 0, 0, 0, 0});
    EXPECT_GE(now_ms(), v);
}

TEST_F(ClockTest, CalendarHelpers) {
    EXPECT_EQ(day_of_week(1980, 1, 1), 2);
    EXPECT_EQ(day_of_week(2024, 12, 25), 3);
    // 1900 is divisible by 100 but not by 400, so its February has 28 days; an out-of-range month
    // gives 0.
    EXPECT_EQ(days_in_month(1900, 2), 28);
    EXPECT_EQ(days_in_month(2000, 2), 29);
    EXPECT_EQ(days_in_month(2023, 13), 0);
    set_virtual_clock({2023, 2, 31, 25, 61, 0, 0, 0}); // clamped to a valid time
    LocalTime t = now_local();
    EXPECT_EQ(t.day, 28);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
}

TEST_F(ClockTest, DebugChannelsAndFixmeOncePerText) {
    set_debug_channels("msg, dos");
    EXPECT_TRUE(debug_enabled("msg"));
    EXPECT_TRUE(debug_enabled("dos"));
    EXPECT_FALSE(debug_enabled("heap"));
    set_debug_channels("all");
    EXPECT_TRUE(debug_enabled("heap"));
    set_debug_channels("");
    EXPECT_FALSE(debug_enabled("msg"));

    testing::internal::CaptureStderr();
    debug_log("msg", "hidden");
    fixme("metafile escape 0x26");
    fixme("metafile escape 0x26");
    fixme("other path");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "FIXME: metafile escape 0x26\nFIXME: other path\n");
    EXPECT_EQ(fixme_count(), 2u);

    set_debug_channels("msg");
    testing::internal::CaptureStderr();
    debug_log("msg", "WM_PAINT");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "msg: WM_PAINT\n");
}
