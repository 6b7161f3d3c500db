/*
 * Gives the session a millisecond counter and a local date, read from the host or from a virtual
 * clock kept in core state. In real mode, now_ms is steady-clock time since st.start. In virtual
 * mode it is virtual_ms. In virtual mode, now_local adds the virtual milliseconds that have passed
 * since set_virtual_clock to the epoch time fixed then, and splits the result with the
 * civil-calendar helpers. Switching either way keeps the counter from going back:
 * set_virtual_clock starts the virtual counter at the current value, and use_real_clock moves the
 * real origin.
 */
#include "core/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/core_state.h"
#include "win16/kernel.h"

namespace orv::core {

namespace {

using namespace std::chrono;

std::uint64_t real_elapsed_ms(const ClockState& st) {
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - st.start).count());
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t days_from_civil(int y, int m, int d) {
    // Counts January and February in the previous year, so a leap day falls at the end of the
    // shifted year. For 1970-01-01 this gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

LocalTime from_epoch_ms(std::int64_t ms) {
    // Floor division puts negative times on the previous day: -1 ms gives day -1 with in_day
    // 86399999, which is 23:59:59.999.
    std::int64_t days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
    std::int64_t in_day = ms - days * 86400000;
    LocalTime t;
    civil_from_days(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(in_day / 3600000);
    t.minute = static_cast<int>(in_day / 60000 % 60);
    t.second = static_cast<int>(in_day / 1000 % 60);
    t.millisecond = static_cast<int>(in_day % 1000);
    // The +7 keeps the remainder non-negative, and the +4 makes day 0 a Thursday. Day -1 gives
    // (−1+7+4)%7 = 3, a Wednesday.
    t.day_of_week = static_cast<int>(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    return t;
}

bool is_leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

int days_in_month(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

int day_of_week(int year, int month, int day) {
    std::int64_t days = days_from_civil(year, month, day);
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::uint64_t now_ms() {
    ClockState& st = core_state().clock;
    // The steady clock is used, so changing the host's wall clock does not move the counter.
    return st.is_virtual ? st.virtual_ms : real_elapsed_ms(st);
}

LocalTime now_local() {
    ClockState& st = core_state().clock;
    if (st.is_virtual) {
        // The local time moves with the virtual counter: advancing by 1000 ms moves it by one
        // second.
        return from_epoch_ms(st.virtual_base_epoch_ms +
                             static_cast<std::int64_t>(st.virtual_ms - st.virtual_base_ms));
    }
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    // The time zone is the host's local zone.
    localtime_r(&secs, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = std::min(tm.tm_sec, 59); // a leap second shows as :59
    // The millisecond field is the fraction of the current second.
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    t.day_of_week = tm.tm_wday;
    return t;
}

void set_virtual_clock(const LocalTime& local) {
    ClockState& st = core_state().clock;
    // This is read before is_virtual is set, so it continues from whichever clock was running.
    std::uint64_t current = now_ms();
    int year = std::clamp(local.year, 1601, 9999);
    int month = std::clamp(local.month, 1, 12);
    // The day is clamped after the year and month, so a 30 February becomes the 28th, or the 29th
    // in a leap year.
    int day = std::clamp(local.day, 1, days_in_month(year, month));
    std::int64_t ms = days_from_civil(year, month, day) * 86400000;
    ms += std::clamp(local.hour, 0, 23) * 3600000LL + std::clamp(local.minute, 0, 59) * 60000LL +
          std::clamp(local.second, 0, 59) * 1000LL + std::clamp(local.millisecond, 0, 999);
    st.is_virtual = true;
    st.virtual_ms = current;
    st.virtual_base_ms = current;
    st.virtual_base_epoch_ms = ms;
}

void advance_virtual_clock(std::uint64_t ms) {
    ClockState& st = core_state().clock;
    if (st.is_virtual) st.virtual_ms += ms;
}

void use_real_clock() {
    ClockState& st = core_state().clock;
    if (!st.is_virtual) return;
    // Shift the real origin so that now_ms() continues from the virtual value and never goes back.
    std::uint64_t real = real_elapsed_ms(st);
    // When real time is already ahead of the virtual value, the origin stays put and the counter
    // jumps forward to real time.
    if (st.virtual_ms > real) st.start -= milliseconds(st.virtual_ms - real);
    st.is_virtual = false;
}

bool clock_is_virtual() {
    return core_state().clock.is_virtual;
}

} // namespace orv::core

DWORD GetTickCount() {
    // Keeps the low 32 bits, so the value wraps after 2^32 ms, about 49.7 days.
    return static_cast<DWORD>(orv::core::now_ms() & 0xFFFFFFFFu);
}
DWORD GetCurrentTime() {
    return GetTickCount();
}
