// Overwriting without losing: the new content first goes to a temporary file beside the
// destination. Cancel, a full disk or a read error during that copy leave the old file as it was.
// Only a complete temporary is then written into the destination in place, so that the host
// file keeps its own name (a long or mixed-case host name would not survive a rename to its DOS
// alias) and its attributes. Should that second pass fail, the temporary takes the
// destination's name instead: the user always ends with the complete new content.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "win16/windows.h"

namespace orvantex {

// A name in `oem_directory` (ending in a backslash or not) that no entry has: ~ORV0000.TMP, ...
// Empty when none of them is free.
std::string FreeTemporaryPath(const std::string& oem_directory);

enum class PlaceOutcome {
    Placed,   // the destination holds the new content; the temporary is gone
    Refused,  // the destination could not be opened: it is unchanged, the temporary remains
    Stranded, // the destination is gone and the new content remains under the temporary's name
    TempLeft, // placed, but the temporary could not be deleted
};

struct DosStamp {
    WORD date = 0;
    WORD time = 0;
};

// Writes the complete temporary into the existing destination (OEM paths) through `buffer` of
// `buffer_size` bytes, with `stamp` as its date when given.
PlaceOutcome PlaceOver(const std::string& temporary, const std::string& destination, std::byte* buffer,
                       std::size_t buffer_size, const std::optional<DosStamp>& stamp);

} // namespace orvantex
