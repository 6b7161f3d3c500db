/*
 * Turns byte counts and packed DOS dates into display text. Intl() keeps WIN.INI's [intl] values
 * in one static copy and reads them again only when GetProfileChangeCount differs from the count
 * saved at the last read. FormatThousands always takes its separator from it, while
 * FormatDateTimeFields does so only for option 99 and unknown options. Each formatter builds a
 * std::string piece by piece with Append and then copies it into the caller's text, cut to the
 * caller's buffer size.
 */
#include "frame/formats.h"

#include <string>

#include "win16/kernel.h"
#include "win16/profile_changes.h"

namespace orvantex {

namespace {

constexpr const char* kIntl = "intl";

// One profile text of at most `limit` characters.
std::string IntlText(const char* key, const char* fallback, int limit) {
    // Sixteen bytes hold the longest value read here, seven characters and its zero; limit + 1
    // leaves room for that zero.
    char value[16] = {};
    GetProfileString(kIntl, key, fallback, value, limit + 1);
    return value;
}

// WIN.INI's [intl] values, read again only once the profiles may have changed: the lists format
// every line with them, and a profile read for each value of each line would cost more than all
// the rest of the formatting.
struct IntlValues {
    DWORD changeCount = 0;
    bool read = false;
    std::string thousand, s1159, s2359, dateSeparator, timeSeparator;
    int dateOrder = 0, timeMode = 0;
};

const IntlValues& Intl() {
    static IntlValues values;
    const DWORD count = GetProfileChangeCount();
    // The read flag forces the first read even while the change count is still 0.
    if (values.read && values.changeCount == count) return values;
    values.changeCount = count;
    values.read = true;
    values.thousand = IntlText("sThousand", ",", 3);
    values.s1159 = IntlText("s1159", "AM", 7);
    values.dateSeparator = IntlText("sDate", "/", 7);
    values.timeSeparator = IntlText("sTime", ":", 7);
    values.s2359 = IntlText("s2359", "PM", 7);
    // GetProfileInt's result is taken as a signed 16-bit value before it is widened to int.
    values.dateOrder = static_cast<INT16>(GetProfileInt(kIntl, "iDate", 0));
    values.timeMode = static_cast<INT16>(GetProfileInt(kIntl, "iTime", 0));
    return values;
}

template <class... Args> void Append(std::string& out, const char* format, const Args&... args) {
    char piece[win16::kWsprintfLimit];
    const int length = wsprintf(piece, format, args...);
    // A negative wsprintf result appends nothing.
    out.append(piece, static_cast<std::size_t>(length > 0 ? length : 0));
}

DateTimeFields Unpack(WORD time, WORD date) {
    // Date bits 9-15 hold years since 1980, 5-8 the month, 0-4 the day; time bits 11-15 the hour,
    // 5-10 the minute, 0-4 half the seconds. Date 6331 and time 28679 give 1992-05-27 14:00:14.
    return {1980u + (date >> 9), (date >> 5) & 0x0Fu, date & 0x1Fu, static_cast<unsigned>(time >> 11),
            (time >> 5) & 0x3Fu, 2u * (time & 0x1Fu)};
}

unsigned Hour12(unsigned hour) {
    // Midnight's hour 0 and noon's 12 both give 12; 13 gives 1.
    const unsigned h = hour % 12;
    return h == 0 ? 12 : h;
}

int Finish(LPSTR text, const std::string& formatted) {
    lstrcpyn(text, formatted.c_str(), static_cast<int>(kDateTimeTextSize));
    return lstrlen(text);
}

} // namespace

LPSTR FormatThousands(DWORD value, LPSTR text) {
    const std::string& separator = Intl().thousand;
    const DWORD groups[4] = {value / 1000000000u, (value / 1000000u) % 1000u, (value / 1000u) % 1000u,
                             value % 1000u};
    std::string out;
    bool begun = false;
    // Only the first three groups take a separator after them, and output begins at the first
    // non-zero group: 1234567 gives groups 0, 1, 234, 567 and the text "  1,234,567".
    for (int i = 0; i < 3; ++i) {
        if (groups[i] != 0 || begun) {
            Append(out, begun ? "%03ld%s" : "%3ld%s", groups[i], separator);
            begun = true;
        }
    }
    if (groups[3] != 0 || begun) Append(out, begun ? "%03ld" : "%3ld", groups[3]);
    // A zero value leaves every group zero, so nothing was appended.
    if (out.empty()) out = " 0";
    lstrcpyn(text, out.c_str(), static_cast<int>(kThousandsTextSize));
    return text;
}

int FormatDateTime(LPSTR text, WORD time, WORD date, int option) {
    return FormatDateTimeFields(text, Unpack(time, date), option);
}

int FormatDateTimeFields(LPSTR text, const DateTimeFields& s, int option) {
    // The four fixed options use the literal AM and PM, not WIN.INI's s1159 and s2359.
    const char* twelve = s.hour < 12 ? "AM" : "PM";
    std::string out;
    switch (option) {
        case kDateTimeMonthFirst24:
            Append(out, "%02u/%02u/%04u   %02u:%02u:%02u", s.month, s.day, s.year, s.hour, s.minute,
                   s.second);
            return Finish(text, out);
        case kDateTimeMonthFirst12:
            Append(out, "%02u/%02u/%04u   %02u:%02u:%02u %s", s.month, s.day, s.year, Hour12(s.hour),
                   s.minute, s.second, twelve);
            return Finish(text, out);
        case kDateTimeDayFirst24:
            Append(out, "%02u/%02u/%04u   %02u:%02u:%02u", s.day, s.month, s.year, s.hour, s.minute,
                   s.second);
            return Finish(text, out);
        case kDateTimeDayFirst12:
            Append(out, "%02u/%02u/%04u   %02u:%02u:%02u %s", s.day, s.month, s.year, Hour12(s.hour),
                   s.minute, s.second, twelve);
            return Finish(text, out);
        default: break;
    }

    // The default format, from WIN.INI.
    const IntlValues& intl = Intl();
    const std::string& s1159 = intl.s1159;
    const std::string& date_separator = intl.dateSeparator;
    const std::string& time_separator = intl.timeSeparator;
    const std::string& s2359 = intl.s2359;
    const int date_order = intl.dateOrder;
    const int time_mode = intl.timeMode;

    unsigned hour = s.hour;
    std::string suffix;
    // Any iTime other than 1 selects the 12-hour clock, with s1159 before noon and s2359 from noon
    // on; with 1 the hour stays 0 to 23 and the suffix is empty, leaving a trailing space.
    if (time_mode != 1) {
        hour = Hour12(s.hour);
        suffix = s.hour < 12 ? s1159 : s2359;
    }
    // iDate 2 puts the year first, 1 the day first, any other value the month first.
    if (date_order == 2) {
        Append(out, "%04u%s%02u%s%02u   %02u%s%02u%s%02u %s", s.year, date_separator, s.month, date_separator,
               s.day, hour, time_separator, s.minute, time_separator, s.second, suffix);
    } else {
        const bool day_first = date_order == 1;
        Append(out, "%02u%s%02u%s%04u   %02u%s%02u%s%02u %s", day_first ? s.day : s.month, date_separator,
               day_first ? s.month : s.day, date_separator, s.year, hour, time_separator, s.minute,
               time_separator, s.second, suffix);
    }
    return Finish(text, out);
}

} // namespace orvantex
