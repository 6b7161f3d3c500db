/*
 * Compares files of the same names in two directories by length and time stamp. FindDifferingFiles
 * opens both sides through OpenForCompare, which closes its handle on every way out, and lists the
 * names that differ. CompareNamedFile instead looks each name up with DOS find calls, keeping
 * date, time and length per side. FormatCompareLine writes such a line as tab-separated text.
 */
#include "search/engine/directory_compare.h"

#include <cstdio>

#include "fileops/engine/file_stamp.h"
#include "fileops/engine/item_path.h"

namespace orvantex {

namespace {

// Read access while denying others write access during the comparison.
constexpr UINT kReadShared = OF_READ | OF_SHARE_DENY_WRITE;

// An open file's length and stamp; closed on every way out.
class OpenForCompare {
  public:
    explicit OpenForCompare(const std::string& ansi_path) {
        OFSTRUCT record;
        // On failure OpenFile yields HFILE_ERROR, which is_open tests; the OFSTRUCT is not kept.
        handle_ = OpenFile(ansi_path.c_str(), &record, kReadShared);
    }
    ~OpenForCompare() {
        if (handle_ != HFILE_ERROR) _lclose(handle_);
    }
    // Without copies, each handle is closed exactly once.
    OpenForCompare(const OpenForCompare&) = delete;
    OpenForCompare& operator=(const OpenForCompare&) = delete;

    bool is_open() const { return handle_ != HFILE_ERROR; }
    std::uint64_t Size() const {
        std::uint64_t size = 0;
        // The whole 64-bit length, so files of 4 GiB and more compare correctly.
        DosFileSize64(handle_, &size);
        return size;
    }
    FileStamp Stamp() const { return FileStampOfHandle(handle_); }

  private:
    HFILE handle_ = HFILE_ERROR;
};

FileFacts LookUp(const std::string& directory, const std::string& name, WORD attributes) {
    // The DOS find calls take OEM paths, unlike the ANSI paths opened above.
    const std::string path = ToOem(JoinPath(directory, name));
    DOSFINDDATA found;
    // A nonzero result means not found: default facts, with found false and zeros.
    if (DosFindFirst(path.c_str(), attributes, &found) != 0) return {};
    return FileFacts{true, found.wr_date, found.wr_time, found.size64};
}

} // namespace

DifferingFiles FindDifferingFiles(const std::string& source_dir, const std::string& target_dir,
                                  const std::vector<std::string>& names) {
    DifferingFiles result;
    for (const std::string& name : names) {
        // A source that cannot be opened ends the whole marking, returning the names collected so
        // far and the failing name.
        OpenForCompare source(JoinPath(source_dir, name));
        if (!source.is_open()) {
            result.stopped = true;
            result.unreadable = name;
            return result;
        }
        OpenForCompare target(JoinPath(target_dir, name));
        // A name missing from the target is skipped without a note.
        if (!target.is_open()) continue;
        // Example: both files are 100 bytes but have different stamps, so the name is listed.
        if (source.Size() != target.Size() || source.Stamp() != target.Stamp()) result.names.push_back(name);
    }
    return result;
}

CompareLine CompareNamedFile(const std::string& source_dir, const std::string& target_dir,
                             const std::string& name, WORD list_attributes) {
    // Clearing the directory bit keeps a subdirectory of that name from being found.
    const WORD mask = list_attributes & ~_A_SUBDIR;
    CompareLine line{name, LookUp(source_dir, name, mask), LookUp(target_dir, name, mask), "==="};
    // The details compare the DOS date itself, not the stamp with its 30-day months.
    if (line.target.size != line.source.size || line.target.date != line.source.date ||
        line.target.time != line.source.time)
        line.marker = "***";
    // A missing side has zero facts, so it was marked "***" above; these overwrite that mark, and
    // "<<<" wins when both are missing.
    if (!line.target.found) line.marker = ">>>";
    if (!line.source.found) line.marker = "<<<";
    return line;
}

std::string FormatCompareLine(const CompareLine& line, const DateFormatter& format_date) {
    auto side = [&](const FileFacts& facts) {
        const std::string date = facts.found ? format_date(facts.time, facts.date) : std::string(" ");
        char size[32];
        // Right-aligned in 8 columns; longer lengths widen the field.
        std::snprintf(size, sizeof size, "%8llu",
                      static_cast<unsigned long long>(facts.found ? facts.size : 0));
        return date + "  " + size;
    };
    // Example: "a.txt\t<date>  (5 blanks)123\t===\t<date>  (5 blanks)123".
    return line.name + "\t" + side(line.source) + "\t" + line.marker + "\t" + side(line.target);
}

} // namespace orvantex
