#include "viewer/zip/zip_listing.h"

#include <array>
#include <cstring>
#include <string>

#include "frame/formats.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "viewer/zip/listing_text.h"
#include "viewer/zip/zip_block_reader.h"
#include "viewer/zip/zip_entry.h"
#include "win16/dos.h"
#include "win16/windows.h"

namespace orvantex::zip {

namespace {

// The signatures are kept as "P" and their three other bytes, and put together when a listing
// starts, so that the program's own image never holds a whole signature to be found in it.
constexpr std::array<std::uint8_t, 3> kEndTail = {0x4B, 0x05, 0x06};
constexpr std::array<std::uint8_t, 3> kCentralTail = {0x4B, 0x01, 0x02};

constexpr std::uint32_t kEndRecordSize = 22;
constexpr std::uint32_t kCentralHeaderRest = 42;
constexpr std::size_t kCommentPart = 255;
// Room kept at the buffer's end for the cut line and the summary.
constexpr std::size_t kSummaryReserve = 512;

using Signature = std::array<std::uint8_t, 4>;

Signature Assemble(const std::array<std::uint8_t, 3>& tail) {
    return {'P', tail[0], tail[1], tail[2]};
}

std::uint16_t Word(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t Dword(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

struct EndRecord {
    std::uint16_t thisDisk = 0;
    std::uint16_t centralDisk = 0;
    std::uint16_t totalEntries = 0;
    std::uint32_t centralSize = 0;
    std::uint32_t centralOffset = 0;
    std::uint16_t commentLength = 0;
};

EndRecord ParseEndRecord(const std::uint8_t* r) {
    return {Word(r + 4), Word(r + 6), Word(r + 10), Dword(r + 12), Dword(r + 16), Word(r + 20)};
}

ZipEntry ParseCentralHeader(const std::uint8_t* h) {
    // Offsets from the signature, less the four signature bytes read before.
    ZipEntry e;
    e.version = h[0];
    e.host = h[1];
    e.flags = Word(h + 4);
    e.method = Word(h + 6);
    e.time = Word(h + 8);
    e.date = Word(h + 10);
    e.compressed = Dword(h + 16);
    e.uncompressed = Dword(h + 20);
    e.externalAttributes = Dword(h + 34);
    return e;
}

// The work block, a movable global block locked while the listing runs and freed when it ends.
class WorkBlock {
  public:
    WorkBlock() : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBlockSize + kBlockCarry)) {
        if (handle_) bytes_ = static_cast<std::uint8_t*>(GlobalLock(handle_));
    }
    ~WorkBlock() {
        if (handle_) FreeBlock(handle_);
    }
    WorkBlock(const WorkBlock&) = delete;
    WorkBlock& operator=(const WorkBlock&) = delete;
    HGLOBAL handle() const { return handle_; }
    std::uint8_t* bytes() const { return bytes_; }

  private:
    HGLOBAL handle_;
    std::uint8_t* bytes_ = nullptr;
};

// Puts the file back at its start whichever way the listing ends.
class Rewind {
  public:
    explicit Rewind(HFILE file) : file_(file) {}
    ~Rewind() { _llseek(file_, 0, 0); }
    Rewind(const Rewind&) = delete;
    Rewind& operator=(const Rewind&) = delete;

  private:
    HFILE file_;
};

class Listing {
  public:
    Listing(HFILE file, std::uint8_t* block, char* buffer, std::size_t capacity, LPCSTR fileName,
            const ListingOptions& options)
        : file_(file), reader_(file, block), cutLine_(ResourceText(IDS_ZIP_LISTING_CUT)),
          text_(buffer, capacity, kSummaryReserve, cutLine_), fileName_(fileName ? fileName : ""),
          options_(options), formats_(options.dateTimeOption), end_(Assemble(kEndTail)),
          central_(Assemble(kCentralTail)) {}

    bool run();
    std::size_t length() const { return text_.length(); }

  private:
    void report(UINT id, UINT style) {
        if (options_.report)
            options_.report(id, style);
        else
            ShowToolkitMessage(frameState().mainWindow, ResourceText(id), style);
    }
    bool fail(UINT id) {
        report(id, MB_ICONSTOP);
        return false;
    }
    bool findEndRecord();
    bool scan(std::uint32_t from, std::uint32_t* found) const;
    bool readSignature(const Signature& expected, bool* matched);
    void appendComment(std::uint16_t length);
    void appendHeading(const EndRecord& record);
    bool listEntries(const EndRecord& record, std::int64_t centralStart);
    void appendSummary();

    HFILE file_;
    BlockReader reader_;
    std::string cutLine_;
    ListingText text_;
    std::string fileName_;
    const ListingOptions& options_;
    ListingFormats formats_;
    Signature end_;
    Signature central_;
    std::uint64_t size_ = 0;
    std::int64_t recordOffset_ = 0;
    int listed_ = 0;
    std::uint32_t totalUncompressed_ = 0;
    std::uint32_t totalCompressed_ = 0;
};

// Looks for the end signature at block positions `from` down to 0; four bytes are compared at
// each, the carried bytes after the block completing those near its end.
bool Listing::scan(std::uint32_t from, std::uint32_t* found) const {
    const std::uint8_t* b = reader_.block();
    for (std::uint32_t p = from + 1; p-- > 0;) {
        if (std::memcmp(b + p, end_.data(), end_.size()) == 0) {
            *found = p;
            return true;
        }
    }
    return false;
}

bool Listing::findEndRecord() {
    std::uint8_t* b = reader_.block();
    const auto s = static_cast<std::int64_t>(size_);
    std::uint32_t p = 0;
    if (s <= static_cast<std::int64_t>(kBlockSize)) {
        const auto whole = static_cast<std::uint32_t>(s);
        if (reader_.load(0, whole) < whole || whole < kEndRecordSize) return false;
        if (!scan(whole - kEndRecordSize, &p)) return false;
        reader_.setNext(p);
        return true;
    }
    // Only the last blocks that can hold the record are read: a large file that is no archive
    // costs at most 33 blocks, not a walk back to its start.
    const std::int64_t floor = s > kEndRecordSearchSpan ? s - kEndRecordSearchSpan : 0;
    const auto t = static_cast<std::uint32_t>(s % kBlockSize);
    std::memset(b + kBlockSize, 0, kBlockCarry);
    if (t > 18) {
        if (reader_.load(s - t, t) < t) return false;
        // A tail of 19 to 21 bytes is too short to hold a record: only its first bytes are
        // carried, for a signature that starts in the block before.
        if (t >= kEndRecordSize && scan(t - kEndRecordSize, &p)) {
            reader_.setNext(p);
            return true;
        }
        std::memcpy(b + kBlockSize, b, kBlockCarry);
    } else {
        reader_.adopt(s - t, 0);
    }
    while (reader_.blockOffset() > 0 && reader_.blockOffset() > floor) {
        const std::int64_t offset = reader_.blockOffset() - kBlockSize;
        if (reader_.load(offset, kBlockSize) < kBlockSize) return false;
        if (scan(kBlockSize - 1, &p)) {
            reader_.setNext(p);
            return true;
        }
        std::memcpy(b + kBlockSize, b, kBlockCarry);
    }
    return false;
}

bool Listing::readSignature(const Signature& expected, bool* matched) {
    Signature got{};
    if (reader_.read(got.data(), 4) == 0) return false;
    *matched = got == expected;
    return true;
}

void Listing::appendComment(std::uint16_t length) {
    std::uint32_t left = length;
    char part[kCommentPart + 1] = {};
    char converted[kCommentPart + 1] = {};
    while (left > 0) {
        const auto want = static_cast<std::uint32_t>(std::min<std::size_t>(left, kCommentPart));
        const std::uint32_t got = reader_.read(part, want);
        if (got == 0) break;
        // A zero byte would end the listing's text early; it shows as a blank.
        for (std::uint32_t i = 0; i < got; ++i)
            if (part[i] == '\0') part[i] = ' ';
        OemToAnsiBuff(part, converted, got);
        text_.append(std::string_view(converted, got));
        left -= got;
    }
}

void Listing::appendHeading(const EndRecord& record) {
    std::string upper = fileName_;
    AnsiUpper(upper.data());
    char thousands[kThousandsTextSize] = {};
    FormatThousands(size_ > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(size_), thousands);
    char heading[win16::kWsprintfLimit] = {};
    // The format is copied: ResourceText's buffer is shared with the plural's lookup.
    const std::string format = ResourceText(IDS_ZIP_HEADING);
    wsprintf(heading, format.c_str(), upper.c_str(), thousands, record.totalEntries,
             record.totalEntries == 1 ? "" : "s");
    text_.append(heading);
    text_.append(ResourceText(IDS_ZIP_COLUMNS_1));
    text_.append(ResourceText(IDS_ZIP_COLUMNS_2));
}

bool Listing::listEntries(const EndRecord& record, std::int64_t centralStart) {
    if (!reader_.seek(centralStart)) return false;
    std::array<std::uint8_t, kCentralHeaderRest> header{};
    char name[kMaxNameLength + 1] = {};
    while (listed_ < record.totalEntries && listed_ < kMaxListedEntries) {
        bool matched = false;
        if (!readSignature(central_, &matched)) return false;
        if (!matched) return fail(IDS_ZIP_NO_END_RECORD);
        if (reader_.read(header.data(), kCentralHeaderRest) == 0) return false;
        ZipEntry entry = ParseCentralHeader(header.data());
        const std::uint16_t nameLength = Word(header.data() + 24);
        const std::uint16_t extraLength = Word(header.data() + 26);
        const std::uint16_t commentLength = Word(header.data() + 28);
        if (nameLength > kMaxNameLength) return false;
        const std::uint32_t got = reader_.read(name, nameLength);
        name[got] = '\0';
        entry.name = name;
        text_.append(EntryLine(entry, formats_));
        if (!reader_.skip(extraLength) || !reader_.skip(commentLength)) return false;
        totalUncompressed_ += entry.uncompressed;
        totalCompressed_ += entry.shownCompressed();
        ++listed_;
    }
    return true;
}

void Listing::appendSummary() {
    char uncompressed[kThousandsTextSize] = {};
    char compressed[kThousandsTextSize] = {};
    FormatThousands(totalUncompressed_, uncompressed);
    FormatThousands(totalCompressed_, compressed);
    char summary[win16::kWsprintfLimit] = {};
    const std::string format = ResourceText(IDS_ZIP_SUMMARY);
    wsprintf(summary, format.c_str(), listed_, listed_ == 1 ? " " : "s ", uncompressed, compressed,
             Ratio(totalUncompressed_, totalCompressed_));
    text_.appendTail(summary);
}

bool Listing::run() {
    if (DosFileSize64(file_, &size_) != 0) return fail(IDS_ZIP_NO_END_RECORD);
    if (!findEndRecord()) return fail(IDS_ZIP_NO_END_RECORD);
    recordOffset_ = reader_.position();
    std::array<std::uint8_t, kEndRecordSize> raw{};
    if (reader_.read(raw.data(), kEndRecordSize) < kEndRecordSize) return false;
    const EndRecord record = ParseEndRecord(raw.data());

    appendComment(record.commentLength);
    appendHeading(record);
    if (record.thisDisk != record.centralDisk) return fail(IDS_ZIP_MULTI_DISK);

    // Where the central directory should end, and how far the record actually lies from there:
    // data put before the archive (a self-extractor) moves everything by that much.
    const std::int64_t expected = static_cast<std::int64_t>(record.centralOffset) + record.centralSize;
    const std::int64_t extra = recordOffset_ - expected;
    if (extra != 0) report(IDS_ZIP_POSSIBLY_CORRUPT, MB_ICONINFORMATION);
    if (expected == 0 && record.centralSize == 0) {
        report(IDS_ZIP_EMPTY, MB_ICONINFORMATION);
        return false;
    }
    const std::int64_t centralStart = static_cast<std::int64_t>(record.centralOffset) + extra;
    if (!reader_.seek(centralStart)) return false;
    bool matched = false;
    if (!readSignature(central_, &matched)) return false;
    if (!matched) return fail(IDS_ZIP_NO_END_RECORD);
    if (record.totalEntries > kMaxListedEntries) report(IDS_ZIP_TOO_MANY, MB_ICONINFORMATION);

    if (!listEntries(record, centralStart)) return false;
    appendSummary();
    if (record.totalEntries > kMaxListedEntries) return true;
    if (!readSignature(end_, &matched)) return fail(IDS_ZIP_NO_END_RECORD);
    if (!matched) return fail(IDS_ZIP_NO_END_RECORD);
    return true;
}

} // namespace

ListingResult ListZipArchive(HFILE file, char* buffer, std::size_t capacity, LPCSTR fileName,
                             const ListingOptions& options) {
    Rewind rewind(file);
    WorkBlock block;
    if (CheckAllocation(block.handle()) || !block.bytes()) return {};
    Listing listing(file, block.bytes(), buffer, capacity, fileName, options);
    const bool success = listing.run();
    return {success, listing.length()};
}

} // namespace orvantex::zip
