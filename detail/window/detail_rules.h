// The pure rules of the detail list: the sort comparison, the highlight colours of an entry and
// the filter's classes. Window-free, so that tests check them as tables.
#pragma once

#include <cstdint>

#include "detail/window/detail_state.h"
#include "settings/settings_record.h"
#include "win16/dos.h"
#include "win16/types.h"

namespace orvantex {

// The sort keys of the Sort Options dialog.
inline constexpr int kSortAlphabetic = 201;
inline constexpr int kSortDateTime = 202;
inline constexpr int kSortSize = 203;
inline constexpr int kSortType = 204;

// Negative: `first` belongs before `second`; positive: after; 0: equal. Any other key gives 0.
int CompareDetailEntries(const DetailEntry& first, const DetailEntry& second, int sortType, bool descending);

// A day count in which every month has 30 days: (year * 12 + month) * 30 + day, full years.
std::uint32_t ThirtyDayCount(int year, int month, int day);
std::uint32_t ThirtyDayCount(WORD dosDate);
// Today's count less the entry's, unsigned: a date after today counts as very old.
std::uint32_t AgeInDays(WORD dosDate, const DOSDATE& today);

// A setting of the four limits (KB or days) is a signed 16-bit number widened with its sign.
inline std::uint32_t WidenLimit(INT16 value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}
inline std::uint32_t KilobyteLimit(INT16 kilobytes) {
    return WidenLimit(kilobytes) * 1024u;
}

// The name's colour: the first of hidden, read-only, system, archive that the entry has.
COLORREF NameColor(BYTE attributes, const HighlightColors& colors);
// The date's colour: old beyond oldDays, else new below newDays, else plain.
COLORREF AgeColor(std::uint32_t age, const SettingsRecord& settings, const HighlightColors& colors);
// The size's colour: large beyond largeFileSize KB, else medium beyond mediumFileSize KB.
COLORREF SizeColor(std::uint64_t size, const SettingsRecord& settings, const HighlightColors& colors);

// The choices of the Filter dialog.
struct FilterChoice {
    BYTE attributeMask = 0x37;
    bool attributesAll = false; // AND: the attribute byte must equal the mask
    bool small = true, medium = true, large = true;
    bool sizesExclusive = false;
    bool fresh = true, ordinary = true, old = true; // New, Not Old or New, Old
};

bool PassesAttributes(BYTE attributes, const FilterChoice& choice);
bool PassesSize(std::uint64_t size, const FilterChoice& choice, const SettingsRecord& settings);
bool PassesAge(std::uint32_t age, const FilterChoice& choice, const SettingsRecord& settings);

} // namespace orvantex
