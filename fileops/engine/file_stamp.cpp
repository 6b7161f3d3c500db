/*
 * Turns the packed DOS date and time fields into one comparable FileStamp, either directly or from
 * an open file's handle.
 */
#include "fileops/engine/file_stamp.h"

namespace orvantex {

FileStamp FileStampOf(WORD dos_date, WORD dos_time) {
    const std::uint64_t year = 1980 + (dos_date >> 9);
    const std::uint64_t month = (dos_date >> 5) & 0x0F;
    const std::uint64_t day = dos_date & 0x1F;
    const std::uint64_t hour = dos_time >> 11;
    const std::uint64_t minute = (dos_time >> 5) & 0x3F;
    const std::uint64_t second = (dos_time & 0x1F) * 2;
    return (year * 365 + month * 30 + day) * 86400 + hour * 3600 + minute * 60 + second;
}

FileStamp FileStampOfHandle(HFILE file) {
    WORD date = 0;
    WORD time = 0;
    // An unreadable date gives 0, which orders below every stamp computed from a date.
    if (DosGetFileTime(file, &date, &time) != 0) return 0;
    return FileStampOf(date, time);
}

} // namespace orvantex
