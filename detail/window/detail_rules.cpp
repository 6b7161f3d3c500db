// The detail list's sort comparison, highlight colours and filter classes.
#include "detail/window/detail_rules.h"

#include <string>

#include "win16/windows.h"

namespace orvantex {

namespace {

int Year(WORD date) {
    // DOS dates keep years since 1980 in bits 9 to 15, the month in bits 5 to 8 and the day in
    // bits 0 to 4: 1 Jan 2025 is 45 << 9 | 1 << 5 | 1 = 23073.
    return 1980 + (date >> 9);
}
int Month(WORD date) {
    return (date >> 5) & 0x0F;
}
int Day(WORD date) {
    return date & 0x1F;
}

bool IsDirectoryName(const DetailEntry& e) {
    return e.name[0] == '[';
}
bool IsDotName(const DetailEntry& e) {
    return e.name[0] == '[' && e.name[1] == '.';
}

// Files by extension, then by name: ".txtb.txt" for b.txt. Directories and names without a dot
// after their first character keep their name.
std::string TypeKey(const DetailEntry& e) {
    std::string name = e.name;
    if (IsDirectoryName(e)) return name;
    const std::size_t dot = name.find_last_of('.');
    // A dot only at the start counts as no extension: ".profile" keeps its name.
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(dot) + name;
}

// Seconds in a calendar of 365-day years and 30-day months; beyond 32 bits, kept whole.
std::uint64_t TimeKey(const DetailEntry& e) {
    const std::uint64_t days =
        std::uint64_t(Year(e.date)) * 365 + std::uint64_t(Month(e.date)) * 30 + std::uint64_t(Day(e.date));
    const std::uint64_t seconds = std::uint64_t(e.time >> 11) * 3600 +
                                  std::uint64_t((e.time >> 5) & 0x3F) * 60 + std::uint64_t(e.time & 0x1F) * 2;
    return days * 86400 + seconds;
}

int CompareByTime(const DetailEntry& first, const DetailEntry& second, bool descending) {
    const std::uint64_t a = TimeKey(first), b = TimeKey(second);
    if (a == b) return 0;
    // Descending puts the later entry first.
    if (descending) return a > b ? -1 : 1;
    return a > b ? 1 : -1;
}

// Directories before files; within each group by size, rising (or falling). Equal sizes put the
// first before the second, and "." or ".." as the first operand always goes first.
int CompareBySize(const DetailEntry& first, const DetailEntry& second, bool descending) {
    if (IsDotName(first)) return -1;
    const bool firstDir = IsDirectoryName(first), secondDir = IsDirectoryName(second);
    if (firstDir != secondDir) return firstDir ? -1 : 1;
    const bool after = descending ? first.size < second.size : first.size > second.size;
    return after ? 1 : -1;
}

} // namespace

int CompareDetailEntries(const DetailEntry& first, const DetailEntry& second, int sortType, bool descending) {
    // Swapping operands makes the name and type orders descending; time and size get the pair in
    // its own order with the flag, since they apply the direction themselves.
    const DetailEntry& a = descending ? second : first;
    const DetailEntry& b = descending ? first : second;
    switch (sortType) {
        case kSortAlphabetic: return lstrcmp(a.name, b.name);
        // The key puts the extension first, so "a.txt" sorts as ".txta.txt" among other .txt
        // files.
        case kSortType: return lstrcmp(TypeKey(a).c_str(), TypeKey(b).c_str());
        case kSortDateTime: return CompareByTime(first, second, descending);
        case kSortSize: return CompareBySize(first, second, descending);
    }
    return 0;
}

std::uint32_t ThirtyDayCount(int year, int month, int day) {
    // Example: 1 Jan 2025 is (2025 * 12 + 1) * 30 + 1 = 729031.
    return static_cast<std::uint32_t>((year * 12 + month) * 30 + day);
}

std::uint32_t ThirtyDayCount(WORD dosDate) {
    return ThirtyDayCount(Year(dosDate), Month(dosDate), Day(dosDate));
}

std::uint32_t AgeInDays(WORD dosDate, const DOSDATE& today) {
    // Example: on 10 Mar 2025 a file dated 1 Jan 2025 is 729100 - 729031 = 69 days old.
    return ThirtyDayCount(today.year, today.month, today.day) - ThirtyDayCount(dosDate);
}

COLORREF NameColor(BYTE attributes, const HighlightColors& colors) {
    if (attributes & 0x02) return colors.hiddenColor;
    if (attributes & 0x01) return colors.readOnlyColor;
    if (attributes & 0x04) return colors.systemColor;
    if (attributes & 0x20) return colors.archiveColor;
    return colors.plainColor;
}

COLORREF AgeColor(std::uint32_t age, const SettingsRecord& settings, const HighlightColors& colors) {
    // Old is tested first, so where the limits overlap an age counts as old; both tests are
    // strict, so an age equal to a limit is plain.
    if (age > WidenLimit(settings.oldDays)) return colors.oldColor;
    if (age < WidenLimit(settings.newDays)) return colors.newColor;
    return colors.plainColor;
}

COLORREF SizeColor(std::uint64_t size, const SettingsRecord& settings, const HighlightColors& colors) {
    // A largeFileSize of 100 makes sizes above 102400 bytes large; the large test comes first.
    if (size > KilobyteLimit(settings.largeFileSize)) return colors.largeColor;
    if (size > KilobyteLimit(settings.mediumFileSize)) return colors.mediumColor;
    return colors.plainColor;
}

bool PassesAttributes(BYTE attributes, const FilterChoice& choice) {
    // With AND a mask of 0x21 passes only entries with exactly read-only and archive set.
    if (choice.attributesAll) return attributes == choice.attributeMask;
    // With OR, sharing any bit passes, and an entry with no attribute bits always passes.
    return (attributes & choice.attributeMask) != 0 || attributes == 0;
}

bool PassesSize(std::uint64_t size, const FilterChoice& choice, const SettingsRecord& settings) {
    const std::uint64_t medium = KilobyteLimit(settings.mediumFileSize);
    const std::uint64_t large = KilobyteLimit(settings.largeFileSize);
    // With no size class ticked the result is the inverse of sizesExclusive.
    if (!choice.small && !choice.medium && !choice.large) return !choice.sizesExclusive;
    // Both limits are inclusive, so a size exactly at a limit passes for either neighbouring
    // class.
    if (choice.large && size >= large) return true;
    if (choice.medium && size >= medium && size <= large) return true;
    return choice.small && size <= medium;
}

bool PassesAge(std::uint32_t age, const FilterChoice& choice, const SettingsRecord& settings) {
    const std::uint32_t oldDays = WidenLimit(settings.oldDays);
    const std::uint32_t newDays = WidenLimit(settings.newDays);
    if (choice.old && age > oldDays) return true;
    if (choice.fresh && age < newDays) return true;
    // Ordinary covers the closed range from newDays to oldDays.
    return choice.ordinary && age >= newDays && age <= oldDays;
}

} // namespace orvantex
