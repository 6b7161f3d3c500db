// Comparing the selected files of one directory with the files of the same names in another, by
// length and time stamp (never by content): which ones differ, for the main window's compare
// mode, and the facts of both sides for the compare details dialog. Lengths are compared whole,
// also for files of 4 GiB and more.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win16/windows.h"

namespace orvantex {

struct DifferingFiles {
    std::vector<std::string> names; // exist on both sides and differ, in the order given
    bool stopped = false;           // a source file could not be opened: "Problem Reading File"
    std::string unreadable;         // that file's name
};

// Opens each named file in both directories (ANSI paths, read access denying writes). A file
// missing from the target is left out; a source that cannot be opened stops the marking.
DifferingFiles FindDifferingFiles(const std::string& source_dir, const std::string& target_dir,
                                  const std::vector<std::string>& names);

struct FileFacts {
    bool found = false;
    WORD date = 0;
    WORD time = 0;
    std::uint64_t size = 0;
};

// One line of the details: both sides' facts and the marker "===" (match), "***" (length, date or
// time differ), ">>>" (missing from the target) or "<<<" (missing from the source).
struct CompareLine {
    std::string name;
    FileFacts source;
    FileFacts target;
    std::string marker;
};

// Looks the name up in each directory with `list_attributes` less the directory bit.
CompareLine CompareNamedFile(const std::string& source_dir, const std::string& target_dir,
                             const std::string& name, WORD list_attributes);

// "name\tdate time  length\tmarker\tdate time  length" with the dates written by `format_date`
// (time, date); a missing side shows a single blank for its date and 0 for its length.
using DateFormatter = std::function<std::string(WORD time, WORD date)>;
std::string FormatCompareLine(const CompareLine& line, const DateFormatter& format_date);

} // namespace orvantex
