// The clipboard section: each entry is
//   "\r\n[NN]<LLLLL>[" L data bytes "]\r\n" format-byte "   <SSSSS>[" S source bytes "]"
// The loader reads each entry from its own place in the file rather than the section as a whole,
// so a file of several hundred kilobytes loads without holding it in memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/clip_stack.h"
#include "settings/settings_reader.h"
#include "win16/dos.h"
#include "win16/kernel.h"

namespace orvantex {

namespace {

constexpr std::size_t kDigits = 5;
constexpr std::size_t kDataFromDigits = 7;         // "LLLLL>["
constexpr std::size_t kFormatBehindData = 3;       // "]\r\n" then the format byte
constexpr std::size_t kSourceDigitsBehindData = 8; // "]\r\nF   <"
constexpr std::size_t kSourceFromDigits = 7;       // "SSSSS>["
// How far behind an entry the next header is looked for; after an entry that could not be read,
// how far behind its header.
constexpr std::size_t kNextHeaderWindow = 256;
constexpr std::size_t kResyncWindow = 65536 + 512;
constexpr std::uint64_t kLargestOffset = 0x7FFFFFFF;
constexpr std::size_t kLargestEntry = 65535;

class FileWindow {
  public:
    explicit FileWindow(HFILE file) : file_(file) {
        const LONG end = _llseek(file, 0, 2);
        size_ = end < 0 ? 0 : static_cast<std::uint64_t>(end);
    }
    std::uint64_t size() const { return size_; }

    // Up to `count` bytes at `offset`, fewer at the end of the file.
    std::string read(std::uint64_t offset, std::size_t count) const {
        if (offset >= size_ || offset > kLargestOffset) return {};
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
        std::string bytes(count, '\0');
        if (_llseek(file_, static_cast<LONG>(offset), 0) != static_cast<LONG>(offset)) return {};
        std::size_t done = 0;
        while (done < count) {
            const UINT chunk = static_cast<UINT>(std::min<std::size_t>(count - done, 0x8000));
            const UINT got = _lread(file_, bytes.data() + done, chunk);
            if (got == 0 || got == static_cast<UINT>(HFILE_ERROR)) break;
            done += got;
        }
        bytes.resize(done);
        return bytes;
    }

  private:
    HFILE file_;
    std::uint64_t size_ = 0;
};

std::optional<std::size_t> ParseDigits(std::string_view text) {
    if (text.size() != kDigits) return std::nullopt;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

std::optional<std::size_t> FindBytes(std::string_view text, std::string_view what) {
    const std::size_t at = text.find(what);
    if (at == std::string_view::npos) return std::nullopt;
    return at;
}

std::string HeaderOf(int n) {
    char header[16];
    wsprintf(header, "[%02i]<", n);
    return header;
}

std::int16_t read_int16(const std::string& data, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(data[at]) |
                                     (static_cast<unsigned char>(data[at + 1]) << 8));
}

// Whether the data can stand for its format: a bitmap needs its 32-byte head and as many bits
// as its description promises; a metafile picture its 8-byte record.
bool LayoutIsSound(const std::string& data, int format) {
    switch (format) {
        case kClipText: return true;
        case kClipBitmap: {
            if (data.size() < 32) return false;
            const std::int64_t height = read_int16(data, 4);
            const std::int64_t width_bytes = read_int16(data, 6);
            const std::int64_t planes = static_cast<unsigned char>(data[10]);
            if (height < 0 || width_bytes < 0) return false;
            return height * width_bytes * planes <= static_cast<std::int64_t>(data.size() - 32);
        }
        case kClipMetafilePicture: return data.size() >= 8;
        default: return false;
    }
}

struct ParsedEntry {
    std::string data;
    std::string source;
    int format = 0;
    std::uint64_t end = 0; // the offset just behind the source text
};

// The entry whose length digits start at `digits`; nullopt when it does not fit the file or its
// fields do not read.
std::optional<ParsedEntry> ParseEntry(const FileWindow& file, std::uint64_t digits) {
    const auto length = ParseDigits(file.read(digits, kDigits));
    if (!length || *length > kLargestEntry) return std::nullopt;
    const std::uint64_t data_at = digits + kDataFromDigits;
    const std::uint64_t data_end = data_at + *length;
    const std::string tail = file.read(data_end, kSourceDigitsBehindData + kDigits);
    if (tail.size() != kSourceDigitsBehindData + kDigits) return std::nullopt;
    const auto source_length = ParseDigits(std::string_view(tail).substr(kSourceDigitsBehindData));
    if (!source_length) return std::nullopt;
    const std::uint64_t source_at = data_end + kSourceDigitsBehindData + kSourceFromDigits;
    if (source_at + *source_length > file.size()) return std::nullopt;

    ParsedEntry entry;
    entry.format = static_cast<signed char>(tail[kFormatBehindData]);
    entry.data = file.read(data_at, *length);
    entry.source = file.read(source_at, *source_length);
    entry.end = source_at + *source_length;
    if (entry.data.size() != *length || entry.source.size() != *source_length) return std::nullopt;
    if (!LayoutIsSound(entry.data, entry.format)) return std::nullopt;
    // A source holds text; anything behind a zero byte in it is not part of it.
    entry.source.resize(std::strlen(entry.source.c_str()));
    return entry;
}

} // namespace

int ReadClipboardSection(HFILE handle, std::string_view text, std::size_t position, SettingsRecord& record) {
    const FileWindow file(handle);
    int loaded = 0;

    // The first header is found in the bytes searched for keys; later ones in a window behind
    // the entry before them.
    std::optional<std::uint64_t> digits;
    if (const auto first = FindKey(text, position, HeaderOf(1))) digits = *first;

    for (int n = 1; digits && n <= record.stackDepth; ++n) {
        const auto entry = ParseEntry(file, *digits);
        std::uint64_t search_from = *digits;
        std::size_t window = kResyncWindow;
        if (entry) {
            if (!AddLoadedEntry(ClipStackOf(record), loaded + 1, entry->data.data(), entry->data.size(),
                                entry->source.c_str(), entry->format)) {
                break;
            }
            ++loaded;
            search_from = entry->end;
            window = kNextHeaderWindow;
        }
        if (n == record.stackDepth) break;
        const std::string next = HeaderOf(n + 1);
        const std::string bytes = file.read(search_from, window);
        const auto at = FindBytes(bytes, next);
        digits.reset();
        if (at) digits = search_from + *at + next.size();
    }
    return loaded;
}

} // namespace orvantex
