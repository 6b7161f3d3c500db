#include "dos/dos_time.h"

#include <time.h>

#include <algorithm>
#include <tuple>

#include "core/clock.h"

namespace orv::dos {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

bool before(const DateTimeFields& a, const DateTimeFields& b) {
    auto key = [](const DateTimeFields& f) {
        return std::tuple(f.year, f.month, f.day, f.hour, f.minute, f.second);
    };
    return key(a) < key(b);
}

// The host second of a local time. mktime looks at the zone file again on every call (a stat per
// file dated, in glibc); the zone's offset from localtime_r, which reads the zone once, gives the
// same second, taken at the guessed instant and once more at the corrected one so that a clock
// change between the two is followed. A local time a clock change skips counts in the offset
// before it; one it repeats, in the offset after it.
time_t host_second_of_local(std::tm fields) {
    const time_t as_utc = timegm(&fields);
    auto offset_at = [](time_t t) {
        std::tm tm{};
        return localtime_r(&t, &tm) ? tm.tm_gmtoff : 0;
    };
    const time_t guess = as_utc - offset_at(as_utc);
    return as_utc - offset_at(guess);
}

} // namespace

DosStamp pack_stamp(const DateTimeFields& in) {
    static constexpr DateTimeFields first{kFirstYear, 1, 1, 0, 0, 0};
    static constexpr DateTimeFields last{kLastYear, 12, 31, 23, 59, 58};
    DateTimeFields f = in;
    if (before(f, first)) f = first;
    if (before(last, f)) f = last;
    f.month = std::clamp(f.month, 1, 12);
    f.day = std::clamp(f.day, 1, core::days_in_month(f.year, f.month));
    f.hour = std::clamp(f.hour, 0, 23);
    f.minute = std::clamp(f.minute, 0, 59);
    f.second = std::clamp(f.second, 0, 59);
    DosStamp s;
    s.date = static_cast<WORD>(((f.year - kFirstYear) << 9) | (f.month << 5) | f.day);
    s.time = static_cast<WORD>((f.hour << 11) | (f.minute << 5) | (f.second / 2));
    return s;
}

DateTimeFields unpack_stamp(DosStamp s) {
    DateTimeFields f;
    f.year = kFirstYear + (s.date >> 9);
    f.month = (s.date >> 5) & 0x0F;
    f.day = s.date & 0x1F;
    f.hour = s.time >> 11;
    f.minute = (s.time >> 5) & 0x3F;
    f.second = (s.time & 0x1F) * 2;
    return f;
}

bool stamp_is_valid(DosStamp s) {
    DateTimeFields f = unpack_stamp(s);
    return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= core::days_in_month(f.year, f.month) &&
           f.hour < 24 && f.minute < 60 && f.second < 60;
}

DosStamp stamp_from_host(const timespec& t) {
    std::tm tm{};
    time_t secs = t.tv_sec;
    if (!localtime_r(&secs, &tm)) return pack_stamp({});
    return pack_stamp({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

timespec host_from_stamp(DosStamp s) {
    DateTimeFields f = unpack_stamp(pack_stamp(unpack_stamp(s))); // clamp odd fields
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    timespec out{};
    out.tv_sec = host_second_of_local(tm);
    return out;
}

bool same_dos_time(const timespec& a, const timespec& b) {
    return stamp_from_host(a) == stamp_from_host(b);
}

} // namespace orv::dos
