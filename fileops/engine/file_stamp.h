// FileStamp: the value by which Update Newer and the directory compare order two files' DOS
// dates and times. Months count 30 days each, so it serves only to compare; it needs more than
// 32 bits and is held whole.
#pragma once

#include <cstdint>

#include "win16/windows.h"

namespace orvantex {

using FileStamp = std::uint64_t;

// ((Y × 365 + M × 30 + D) × 86400 + h × 3600 + m × 60 + s) with Y the full year.
FileStamp FileStampOf(WORD dos_date, WORD dos_time);

// The stamp of an open file; 0 when its date cannot be read.
FileStamp FileStampOfHandle(HFILE file);

} // namespace orvantex
