// The file search's walk: below a place, every file whose name matches the pattern, and with a
// text, only those that contain it. Directories are entered when their attribute byte is exactly
// "directory" (a hidden or system directory is tested against the pattern like a file instead).
//
// Places are written as the search dialog writes them: a directory as its parent, a backslash and
// its name in square brackets ("c:\a\[b]", "[c:\a]", a drive as "c:[]"), a file as its full path.
// Each directory's entries are read into a block of 96-byte records (the full paths) before they
// are searched in order; the hits point into these blocks, which therefore live as long as the
// FileSearch (blocks without hits are given back when their directory is done).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fileops/engine/dos_handles.h"
#include "search/engine/search_ui.h"
#include "search/engine/text_matcher.h"

namespace orvantex {

// The answers of one search step, the message-box ids the search dialog uses.
enum class SearchResult {
    Skipped = 1, // the place was skipped ("." or "..", a file without the text, an unreadable file)
    Stop = 2,    // stop the whole search (Cancel, no memory)
    Done = 6,
};

struct SearchCriteria {
    std::string pattern; // the name pattern, as typed (the first 15 characters are used)
    std::string text;    // empty: names only; else upper-cased by the caller when ignoring case
    bool case_sensitive = false;
};

class FileSearch {
  public:
    FileSearch(SearchUi& ui, const SearchCriteria& criteria);

    // Searches one place; `reset` starts the counts again (the first of several drives).
    SearchResult Search(const std::string& place, bool reset);

    std::uint64_t files_found() const { return files_found_; }
    std::uint64_t files_searched() const { return files_searched_; }

    // Gives back every block of records; the hits' paths are gone after it.
    void ReleaseLists();

  private:
    // The records of one directory, in one global block grown as entries come.
    struct EntryList {
        LockedBlock block;
        std::size_t count = 0;
        bool has_hits = false;
        const char* record(std::size_t i) const;
    };

    // One place: a record of `list` (a directory record, or a file record that becomes a hit).
    SearchResult SearchPlace(const char* place, EntryList* list);
    SearchResult SearchDirectory(const std::string& directory);
    SearchResult SearchFile(const char* path, EntryList& list);
    // Reads the directory's entries; false when memory ran out (already told).
    bool ReadEntries(const std::string& directory, EntryList& list);
    bool AddRecord(EntryList& list, const std::string& path);
    // Done when the file holds the text, Skipped when not (or unreadable and OK), Stop to stop.
    SearchResult TestText(const char* path);

    SearchUi& ui_;
    std::string pattern_; // lower-cased, at most 15 characters
    std::unique_ptr<TextMatcher> matcher_;
    std::uint64_t files_found_ = 0;
    std::uint64_t files_searched_ = 0;
    LockedBlock buffer_; // the text test's 32,768 bytes, had once per search
    std::vector<std::unique_ptr<EntryList>> lists_;
};

} // namespace orvantex
