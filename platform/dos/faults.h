// Failures that tests can inject into the file calls: an open refused, a short read, a disk
// that fills after N bytes, a delete or rename refused, a sharing violation, and a file system
// without extended attributes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace orv::dos {

enum class FaultKind {
    OpenRefused,      // opening or creating fails (default error: access denied)
    ShortRead,        // a handle reads no more than after_bytes bytes in all
    DiskFull,         // writes stop after after_bytes bytes in all (counted over every handle)
    DeleteRefused,    // delete and remove-directory fail (default: access denied)
    RenameRefused,    // rename fails (default: access denied)
    SharingViolation, // opening fails with a sharing violation
};

struct FaultRule {
    FaultKind kind = FaultKind::OpenRefused;
    // The rule applies to DOS paths that begin with this text ("A:\", "C:\DATA\X.TXT"),
    // compared case-insensitively; empty for every path.
    std::string path_prefix;
    std::uint64_t after_bytes = 0; // ShortRead and DiskFull
    int times = -1;                // how often the fault fires (refusals); -1 until cleared
    WORD error = 0;                // the error code to give; 0 for the kind's usual code
    int skip = 0;                  // refusals: how many matching calls pass before it fires
};

void inject_fault(const FaultRule& rule);
void clear_faults();
// Acts as if no file system had extended attributes: hidden, system and archive fall back to
// what the name and kind of entry say, and setting them fails with access denied.
void set_extended_attributes_disabled(bool disabled);

// Used by the layer.
struct ActiveFault {
    FaultRule rule;
    std::uint64_t bytes_written = 0;
};
struct FaultState {
    std::vector<ActiveFault> rules;
    bool xattr_disabled = false;
};

// A refusal of this kind for the path: its error code, or 0 when none applies.
WORD take_refusal(FaultKind kind, std::string_view dos_path);
// How many of `wanted` bytes a handle that has read `already` bytes of the path may read.
std::uint64_t allowed_read(std::string_view dos_path, std::uint64_t already, std::uint64_t wanted);
// How many of `wanted` bytes may be written to the path; uses up the disk-full budgets.
std::uint64_t allowed_write(std::string_view dos_path, std::uint64_t wanted);

} // namespace orv::dos
