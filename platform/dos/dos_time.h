// DOS dates and times: the one place where host times become packed DOS words and back.
//
// Packed words: time = hour << 11 | minute << 5 | second / 2; date = (year - 1980) << 9 |
// month << 5 | day. DOS times are local times in two-second steps from 1 January 1980 to
// 31 December 2107; host times outside that range are clamped to its ends, and odd seconds are
// cut down to the even second before (also when two times are compared).
#pragma once

#include <ctime>

#include "win16/types.h"

namespace orv::dos {

struct DosStamp {
    WORD date = 0x21; // 1 January 1980
    WORD time = 0;
    bool operator==(const DosStamp&) const = default;
};

struct DateTimeFields {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

DosStamp pack_stamp(const DateTimeFields& f); // clamps to the DOS range, even seconds
DateTimeFields unpack_stamp(DosStamp s);
// Whether every field of the packed words is in range (month 1-12, a day of that month,
// hour < 24, minute < 60, second < 60).
bool stamp_is_valid(DosStamp s);

// Host time (seconds since 1970, UTC) to the local DOS stamp and back.
DosStamp stamp_from_host(const timespec& t);
timespec host_from_stamp(DosStamp s);

// Whether two host times show as the same DOS time.
bool same_dos_time(const timespec& a, const timespec& b);

} // namespace orv::dos
