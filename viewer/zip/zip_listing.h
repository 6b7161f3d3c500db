// The listing of a ZIP archive's members, read from its end of central directory record and its
// central directory only (member data is never read), written as text into the view's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "win16/types.h"

namespace orvantex::zip {

// At most this many members are listed.
inline constexpr int kMaxListedEntries = 325;
// A member name longer than this ends the listing with failure.
inline constexpr std::uint16_t kMaxNameLength = 128;
// The end record can only lie in this last part of a file: its 22 bytes and the longest comment.
inline constexpr std::int64_t kEndRecordSearchSpan = 22 + 65535;

// How a listing tells the user about the archive: a string id of the program and a message-box
// icon style.
using ListingReport = std::function<void(UINT stringId, UINT style)>;

struct ListingOptions {
    // The settings' date and time format.
    int dateTimeOption = 99;
    // Where the listing's messages go; empty: the toolkit's message box owned by the main window.
    ListingReport report;
};

struct ListingResult {
    bool success = false;
    // Characters of listing text in the buffer (it is zero-ended after them).
    std::size_t length = 0;
};

// Lists the archive open as `file` into `buffer` (`capacity` bytes, zero-filled) under the
// heading of `fileName` (as typed; shown in upper case). On failure the caller shows the file
// itself; a message has been shown where the failure has one. The file is left positioned at its
// start. A listing longer than the buffer ends with a line saying it was cut, then its summary.
ListingResult ListZipArchive(HFILE file, char* buffer, std::size_t capacity, LPCSTR fileName,
                             const ListingOptions& options = {});

} // namespace orvantex::zip
