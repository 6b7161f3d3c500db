#include "search/engine/file_search.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "fileops/engine/item_path.h"
#include "fileops/engine/messages.h"
#include "search/engine/search_pattern.h"

namespace orvantex {

namespace {

constexpr std::size_t kRecordSize = 96; // a full path of at most 95 characters and its zero
constexpr std::size_t kPatternLength = 15;
constexpr DWORD kBufferSize = 32768;
constexpr DWORD kChunkSize = 32704;
constexpr DWORD kOverlap = 64; // lets a text of up to 63 characters be found across chunks
constexpr WORD kListedEntries = _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR | _A_ARCH;
// The walk tells files only from directories, so files need not be looked at one by one.
constexpr WORD kListing = kListedEntries | FIND_NAMES_ONLY;
constexpr UINT kReadDenyWrite = OF_READ | OF_SHARE_DENY_WRITE;

std::string LowerAnsiName(const char* oem_name) {
    return LowerAnsi(ToAnsi(oem_name));
}

} // namespace

const char* FileSearch::EntryList::record(std::size_t i) const {
    return reinterpret_cast<const char*>(block.data()) + i * kRecordSize;
}

FileSearch::FileSearch(SearchUi& ui, const SearchCriteria& criteria)
    : ui_(ui), pattern_(LowerAnsi(criteria.pattern.substr(0, kPatternLength))) {
    if (!criteria.text.empty())
        matcher_ = std::make_unique<TextMatcher>(criteria.text, !criteria.case_sensitive);
}

void FileSearch::ReleaseLists() {
    lists_.clear();
}

SearchResult FileSearch::Search(const std::string& place, bool reset) {
    if (reset) {
        files_found_ = 0;
        files_searched_ = 0;
    }
    if (place.find('[') != std::string::npos) return SearchPlace(place.c_str(), nullptr);
    // A file given as the place itself gets a list of its own, for its hit to point into.
    auto list = std::make_unique<EntryList>();
    if (place.size() >= kRecordSize) return SearchResult::Skipped;
    if (!AddRecord(*list, place)) {
        ui_.Tell(messages::OutOfMemory());
        return SearchResult::Stop;
    }
    EntryList& kept = *list;
    lists_.push_back(std::move(list));
    return SearchPlace(kept.record(0), &kept);
}

SearchResult FileSearch::SearchPlace(const char* place, EntryList* list) {
    if (ui_.Cancelled()) return SearchResult::Stop;
    ui_.ShowProgress(place, files_found_, files_searched_, matcher_ != nullptr);
    const std::string_view text(place);
    if (text.find('[') == std::string_view::npos) return SearchFile(place, *list);

    // "parent[name]": the name is what stands between the first "[" and the last "]".
    std::string_view cut = text.substr(0, text.rfind(']'));
    const std::size_t open = cut.find('[');
    const std::string_view name = cut.substr(open + 1);
    if (name == "." || name == "..") return SearchResult::Skipped;
    return SearchDirectory(std::string(cut.substr(0, open)) + std::string(name));
}

bool FileSearch::AddRecord(EntryList& list, const std::string& path) {
    const std::size_t needed = (list.count + 1) * kRecordSize;
    if (needed > list.block.size()) {
        // Doubling keeps a directory of many thousand entries from copying its list each time.
        const DWORD grown = static_cast<DWORD>(list.block.size() ? list.block.size() * 2 : 16 * kRecordSize);
        if (!list.block.Grow(grown)) return false;
    }
    char* record = reinterpret_cast<char*>(list.block.data()) + list.count * kRecordSize;
    std::memset(record, 0, kRecordSize);
    std::memcpy(record, path.data(), std::min(path.size(), kRecordSize - 1));
    ++list.count;
    return true;
}

bool FileSearch::ReadEntries(const std::string& directory, EntryList& list) {
    const std::string pattern = ToOem(JoinPath(directory, "*.*"));
    DOSFINDDATA found;
    for (WORD e = DosFindFirst(pattern.c_str(), kListing, &found); e == 0; e = DosFindNext(&found)) {
        std::string path;
        if (found.attrib == _A_SUBDIR) {
            path = JoinPath(directory, "[" + LowerAnsiName(found.name) + "]");
        } else {
            const std::string name = LowerAnsiName(found.name);
            if (!MatchesSearchPattern(name, pattern_)) continue;
            path = JoinPath(directory, name);
        }
        // A path longer than a record cannot be opened or listed by DOS either.
        if (path.size() >= kRecordSize) continue;
        if (!AddRecord(list, path)) return false;
    }
    return true;
}

SearchResult FileSearch::SearchDirectory(const std::string& directory) {
    auto owned = std::make_unique<EntryList>();
    EntryList& list = *owned;
    lists_.push_back(std::move(owned));
    if (!ReadEntries(directory, list)) {
        ui_.Tell(messages::OutOfMemory());
        return SearchResult::Stop;
    }
    SearchResult result = SearchResult::Done;
    for (std::size_t i = 0; i < list.count; ++i) {
        if (SearchPlace(list.record(i), &list) == SearchResult::Stop) {
            result = SearchResult::Stop;
            break;
        }
    }
    // No row points into a list without hits: it goes now rather than with the search.
    if (!list.has_hits) {
        const auto it = std::find_if(lists_.rbegin(), lists_.rend(),
                                     [&](const auto& kept) { return kept.get() == &list; });
        if (it != lists_.rend()) lists_.erase(std::next(it).base());
    }
    return result;
}

SearchResult FileSearch::SearchFile(const char* path, EntryList& list) {
    ++files_searched_;
    if (matcher_) {
        const SearchResult tested = TestText(path);
        if (tested != SearchResult::Done) return tested;
    }
    ++files_found_;
    list.has_hits = true;
    ui_.AddHit(path);
    return SearchResult::Done;
}

SearchResult FileSearch::TestText(const char* path) {
    if (!buffer_.data() && !buffer_.Allocate(kBufferSize)) {
        ui_.Tell(messages::OutOfMemory());
        return SearchResult::Stop;
    }
    DosFile file;
    if (file.Open(ToOem(path).c_str(), kReadDenyWrite) != 0)
        return ui_.Tell(messages::CantOpenSource(path)) == IDCANCEL ? SearchResult::Stop
                                                                    : SearchResult::Skipped;
    std::uint64_t size = 0;
    DosFileSize64(file.handle(), &size);
    if (size == 0) return SearchResult::Skipped;

    // Chunks of at most 32,704 bytes (a file of up to 32,768 bytes in one), each beginning 64
    // bytes before the end of the one before. Those 64 bytes are kept in the buffer rather than
    // read again, so each byte is read once.
    auto* buffer = reinterpret_cast<unsigned char*>(buffer_.data());
    bool found = false;
    std::uint64_t end = 0; // file position after the current chunk
    std::size_t kept = 0;  // bytes of the chunk carried over from the one before
    while (!found && end < size) {
        const std::uint64_t chunk =
            end == 0 && size <= kBufferSize ? size : std::min<std::uint64_t>(kChunkSize, size - end + kept);
        const UINT wanted = static_cast<UINT>(chunk - kept);
        const UINT got = _lread(file.handle(), buffer + kept, wanted);
        if (got != wanted) {
            ui_.Tell(messages::UnexpectedEndOfFile());
            break;
        }
        end += wanted;
        found = matcher_->FoundIn(buffer, static_cast<std::size_t>(chunk));
        if (end < size) {
            std::memmove(buffer, buffer + chunk - kOverlap, kOverlap);
            kept = kOverlap;
        }
    }
    if (file.Close() != 0) ui_.Tell(messages::FailedCloseSource());
    return found ? SearchResult::Done : SearchResult::Skipped;
}

} // namespace orvantex
