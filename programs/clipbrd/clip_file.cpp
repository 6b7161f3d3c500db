/*
 * Packs ClipItems into one byte string and parses them back. The string is the magic text, a
 * 16-bit item count, then for each item a 16-bit format, a 32-bit byte length and the bytes, with
 * all numbers little-endian. Reader walks the bytes after the magic with a cursor whose reads fail
 * instead of passing the end. DecodeClipFile rejects a file that ends early or has bytes left
 * over.
 */
#include "clip_file.h"

namespace clipbrd {

namespace {

void PutWord(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Writes the low word first, so 0x00012345 becomes the bytes 45 23 01 00.
void PutLong(std::string& out, std::uint32_t value) {
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Word(unsigned* out) {
        // pos_ never passes the size, so the subtraction cannot wrap.
        if (bytes_.size() - pos_ < 2) return false;
        *out = Byte(pos_) | (Byte(pos_ + 1) << 8);
        pos_ += 2;
        return true;
    }
    bool Long(std::uint32_t* out) {
        unsigned low = 0, high = 0;
        if (!Word(&low) || !Word(&high)) return false;
        *out = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    bool Take(std::size_t count, std::string* out) {
        if (bytes_.size() - pos_ < count) return false;
        out->assign(bytes_.substr(pos_, count));
        pos_ += count;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

  private:
    unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace

std::string EncodeClipFile(const std::vector<ClipItem>& items) {
    std::string out(kClipFileMagic);
    PutWord(out, static_cast<unsigned>(items.size()));
    for (const ClipItem& item : items) {
        PutWord(out, item.format);
        PutLong(out, static_cast<std::uint32_t>(item.bytes.size()));
        out += item.bytes;
    }
    return out;
}

std::optional<std::vector<ClipItem>> DecodeClipFile(std::string_view bytes) {
    if (bytes.substr(0, kClipFileMagic.size()) != kClipFileMagic) return std::nullopt;
    Reader r(bytes.substr(kClipFileMagic.size()));
    unsigned count = 0;
    if (!r.Word(&count)) return std::nullopt;
    std::vector<ClipItem> items;
    for (unsigned i = 0; i < count; ++i) {
        ClipItem item;
        unsigned format = 0;
        std::uint32_t size = 0;
        if (!r.Word(&format) || !r.Long(&size) || !r.Take(size, &item.bytes)) return std::nullopt;
        item.format = format;
        items.push_back(std::move(item));
    }
    // Bytes left after the last counted item make the whole file invalid.
    if (!r.AtEnd()) return std::nullopt;
    return items;
}

} // namespace clipbrd
