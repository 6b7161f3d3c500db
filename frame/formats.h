// The two formats in which the main program shows byte counts and file dates, whatever window
// shows them. Both take WIN.INI's [intl] values as they are now: the values are kept between
// calls and read again as soon as a profile write (or a new Windows directory) may have changed
// them, so a change of the international settings shows at the next repaint.
#pragma once

#include <cstddef>

#include "win16/types.h"

namespace orvantex {

// Room for every text FormatThousands writes (a three-character separator included) and its zero.
inline constexpr std::size_t kThousandsTextSize = 22;
// Room for every text FormatDateTime writes with separators and suffixes of WIN.INI's maximum
// lengths (seven characters each) and its zero.
inline constexpr std::size_t kDateTimeTextSize = 64;

// Groups `value` by thousands with WIN.INI's sThousand (default ","): the leading group right-
// aligned in three places, every later group in three digits. 0 gives " 0", 7 "  7",
// 4294967295 "  4,294,967,295". Writes into `text` (at least kThousandsTextSize bytes) and
// returns it.
LPSTR FormatThousands(DWORD value, LPSTR text);

// The date/time options of the settings (dialog 42).
inline constexpr int kDateTimeDefault = 99;       // from WIN.INI [intl]
inline constexpr int kDateTimeMonthFirst24 = 100; // "05/27/92 14:00:00"
inline constexpr int kDateTimeMonthFirst12 = 101; // "05/27/92 2:00:00 PM"
inline constexpr int kDateTimeDayFirst24 = 102;   // "27/05/92 14:00:00"
inline constexpr int kDateTimeDayFirst12 = 103;   // "27/05/92 2:00:00 PM"

// Formats a packed DOS time and date by `option` (the settings' dateTimeOption) into `text` (at
// least kDateTimeTextSize bytes); returns the length. No field is validated. An option outside
// 99 to 103, which only an edited settings file can hold, formats as option 99.
int FormatDateTime(LPSTR text, WORD time, WORD date, int option);

// A date and time already unpacked, with whole seconds (the packed form keeps only even ones).
struct DateTimeFields {
    unsigned year, month, day, hour, minute, second;
};
// FormatDateTime of unpacked fields: the same texts for the same option.
int FormatDateTimeFields(LPSTR text, const DateTimeFields& fields, int option);

} // namespace orvantex
