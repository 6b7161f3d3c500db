/*
 * Reads the icon directory of an outside file without loading the images themselves.
 * read_icon_catalog picks the format from the leading bytes, and the NE or PE walker collects two
 * things from the resource tables: the spans of single icon images, keyed by numeric id, and the
 * spans of icon groups. read_group then turns each group's entries into IconImageRefs by looking
 * their ids up among the collected images, so an image that a group names but the file lacks is
 * dropped. Icon files skip the resource step and list their images directly as one icon.
 * read_icon_image later fetches the bytes a reference points at, and ranked_images orders a
 * group's images for a wanted size.
 */
#include "shell/icon_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace orv::shell {

namespace {

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;
constexpr std::size_t kGroupEntrySize = 14; // GRPICONDIRENTRY: the icon file entry with a WORD id
constexpr std::size_t kIcoEntrySize = 16;   // ICONDIRENTRY: with a DWORD file offset

// A stretch of file bytes; a length of 0 means nothing usable lies there, and callers skip such
// spans.
struct Span {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
};

// The bytes of a resource found in a table, clamped to the end of the file.
Span clamp_to_file(const ByteSource& file, std::uint64_t offset, std::uint64_t length) {
    // Example: for a 1000-byte file, offset 900 with length 500 gives length 100, and offset 1000
    // gives length 0. The length is also capped at kMaxIconImageBytes, so it always fits the
    // 32-bit field.
    if (offset >= file.size()) return {offset, 0};
    std::uint64_t room = file.size() - offset;
    return {offset, static_cast<std::uint32_t>(std::min<std::uint64_t>({length, room, kMaxIconImageBytes}))};
}

// The stored bit count wins; without one, the colour count decides, so 16 colours give 4 bits. A
// count of 0 (256 or more colours) or any other value falls back to 8.
int bits_from(int bit_count, int colours) {
    if (bit_count > 0) return bit_count;
    if (colours == 2) return 1;
    if (colours == 16) return 4;
    return 8;
}

// A group resource: the icon file's directory with resource ids instead of file offsets.
IconRef read_group(const ByteSource& file, Span group, const std::map<std::uint16_t, Span>& icons) {
    IconRef icon;
    std::uint16_t reserved = 0, type = 0, count = 0;
    // The group header is reserved, type and count; type 1 marks an icon directory, and anything
    // else yields an icon with no images.
    if (!file.u16(group.offset, &reserved) || !file.u16(group.offset + 2, &type) ||
        !file.u16(group.offset + 4, &count) || type != 1)
        return icon;
    // Caps the declared count to the entries the span can hold. Example: a 48-byte group holds (48
    // - 6) / 14 = 3 entries, so a count of 50 becomes 3.
    std::uint64_t room = group.length >= 6 ? (group.length - 6) / kGroupEntrySize : 0;
    count = static_cast<std::uint16_t>(std::min<std::uint64_t>(count, room));
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint8_t e[kGroupEntrySize];
        if (!file.read(group.offset + 6 + i * kGroupEntrySize, e, sizeof e)) break;
        // Bytes 12 and 13 of an entry hold the icon resource id, the field that takes the place of
        // the icon file's offset.
        std::uint16_t id = static_cast<std::uint16_t>(e[12] | (e[13] << 8));
        auto it = icons.find(id);
        // An entry whose id has no icon image, or whose image lies past the end of the file, is
        // left out instead of failing the group.
        if (it == icons.end() || it->second.length == 0) continue;
        IconImageRef image;
        image.width = e[0] ? e[0] : 256;
        image.height = e[1] ? e[1] : 256;
        image.bit_count = bits_from(e[6] | (e[7] << 8), e[2]);
        image.offset = it->second.offset;
        image.length = it->second.length;
        icon.images.push_back(image);
    }
    return icon;
}

// ---- NE: the resource table of a 16-bit Windows executable ----

void read_ne(const ByteSource& file, std::uint64_t header, IconCatalog& out) {
    std::uint16_t table_offset = 0, names_offset = 0;
    // The NE header gives the resource table's offset at 0x24 and the resident-name table's at
    // 0x26; the resource table ends where the name table starts, so equal offsets mean an empty
    // table.
    if (!file.u16(header + 0x24, &table_offset) || !file.u16(header + 0x26, &names_offset)) return;
    if (table_offset == names_offset) return; // no resources
    std::uint64_t pos = header + table_offset;
    std::uint16_t shift = 0;
    // The table starts with an alignment shift; offsets and lengths are stored in units of 1 <<
    // shift. Example: shift 4 and offset 0x120 put the resource at byte 0x1200. Shifts above 24
    // are refused.
    if (!file.u16(pos, &shift) || shift > 24) return;
    pos += 2;
    std::map<std::uint16_t, Span> icons;
    std::vector<Span> groups;
    std::size_t seen = 0;
    for (std::size_t t = 0; t < kMaxResourceEntries; ++t) {
        std::uint16_t type = 0, count = 0;
        // A type id of 0 ends the list of type blocks. Each block has an 8-byte header (type,
        // count, reserved) followed by 12-byte entries.
        if (!file.u16(pos, &type) || type == 0) break;
        if (!file.u16(pos + 2, &count)) break;
        pos += 8;
        // The total of entries over all types is bounded as well, not just the number of type
        // blocks.
        seen += count;
        if (seen > kMaxResourceEntries) break;
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint16_t offset = 0, length = 0, id = 0;
            std::uint64_t entry = pos + i * 12ull;
            if (!file.u16(entry, &offset) || !file.u16(entry + 2, &length) || !file.u16(entry + 6, &id))
                return;
            Span span = clamp_to_file(file, static_cast<std::uint64_t>(offset) << shift,
                                      static_cast<std::uint64_t>(length) << shift);
            // Numeric types and ids carry the 0x8000 bit. Only icons with numeric ids are kept,
            // keyed by the id without that bit, which matches the ids that group entries store.
            if (type == (0x8000 | kRtIcon) && (id & 0x8000))
                icons.emplace(static_cast<std::uint16_t>(id & 0x7FFF), span);
            if (type == (0x8000 | kRtGroupIcon)) groups.push_back(span);
        }
        pos += count * 12ull;
    }
    // Groups are read only after the whole table is walked, because a group can name icons listed
    // after it. A group that cannot be read still adds an empty icon, keeping the file's group
    // order.
    for (const Span& g : groups)
        out.icons.push_back(read_group(file, g, icons));
}

// ---- PE: the resource directory of a 32- or 64-bit Windows executable ----

struct Section {
    std::uint32_t address = 0;
    std::uint32_t virtual_size = 0;
    std::uint32_t raw_size = 0;
    std::uint32_t raw_offset = 0;
};

class PeImage {
  public:
    PeImage(const ByteSource& file, std::vector<Section> sections)
        : file_(file), sections_(std::move(sections)) {}

    // The file offset of an address of the loaded image, when the bytes there come from the file.
    std::optional<std::uint64_t> offset_of(std::uint32_t rva) const {
        // An address maps only into a section's raw data; an address in the zero-filled tail
        // beyond raw_size has no bytes in the file. Example: address 0x1000, raw offset 0x400, raw
        // size 0x200: rva 0x1100 maps to 0x500, and rva 0x1300 maps to nothing.
        for (const Section& s : sections_) {
            std::uint32_t extent = std::max(s.virtual_size, s.raw_size);
            if (rva >= s.address && rva - s.address < extent && rva - s.address < s.raw_size)
                return static_cast<std::uint64_t>(s.raw_offset) + (rva - s.address);
        }
        return std::nullopt;
    }
    const ByteSource& file() const { return file_; }

  private:
    const ByteSource& file_;
    std::vector<Section> sections_;
};

struct DirEntry {
    bool named = false;
    std::uint32_t id = 0;
    bool subdirectory = false;
    std::uint32_t target = 0; // offset from the start of the resource section
};

// The entries of one directory level: named entries first, then numbered ones, as stored.
std::vector<DirEntry> read_directory(const ByteSource& file, std::uint64_t root, std::uint32_t at) {
    std::vector<DirEntry> out;
    std::uint16_t named = 0, numbered = 0;
    // A directory table has a 16-byte header whose last two words count the named and numbered
    // entries, followed by 8-byte entries.
    if (!file.u16(root + at + 12, &named) || !file.u16(root + at + 14, &numbered)) return out;
    std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(named) + numbered, kMaxResourceEntries);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t name = 0, target = 0;
        std::uint64_t entry = root + at + 16 + i * 8ull;
        if (!file.u32(entry, &name) || !file.u32(entry + 4, &target)) break;
        // In both words the top bit is a flag: on the name word it marks a string name, and on the
        // target word it marks a subdirectory. The remaining 31 bits are the id or the offset.
        out.push_back(DirEntry{(name & 0x80000000u) != 0, name & 0x7FFFFFFFu, (target & 0x80000000u) != 0,
                               target & 0x7FFFFFFFu});
    }
    return out;
}

// The data of a name entry: its first language's data entry.
std::optional<Span> resource_data(const PeImage& pe, std::uint64_t root, const DirEntry& name) {
    // The tree goes type, then name, then language, so a name entry must lead to a language
    // directory whose first entry is a data entry (RVA, then size).
    if (!name.subdirectory) return std::nullopt;
    auto languages = read_directory(pe.file(), root, name.target);
    if (languages.empty() || languages.front().subdirectory) return std::nullopt;
    std::uint32_t rva = 0, size = 0;
    // Data entry offsets are relative to the resource section, but the RVA inside the entry is an
    // image address and needs offset_of.
    std::uint64_t data_entry = root + languages.front().target;
    if (!pe.file().u32(data_entry, &rva) || !pe.file().u32(data_entry + 4, &size)) return std::nullopt;
    auto offset = pe.offset_of(rva);
    if (!offset) return std::nullopt;
    return clamp_to_file(pe.file(), *offset, size);
}

void read_pe(const ByteSource& file, std::uint64_t header, IconCatalog& out) {
    std::uint16_t section_count = 0, optional_size = 0, magic = 0;
    // The COFF header follows the 4-byte signature: the section count is at +6, the optional
    // header size at +20, and the optional header itself at +24.
    const std::uint64_t optional = header + 24;
    if (!file.u16(header + 6, &section_count) || !file.u16(header + 20, &optional_size) ||
        !file.u16(optional, &magic))
        return;
    std::uint64_t directories = 0;
    std::uint32_t directory_count = 0;
    // The data-directory count and array sit 16 bytes further into the PE32+ optional header
    // (magic 0x20B) than into the PE32 one (0x10B); other magics are not read.
    if (magic == 0x10B) {
        if (!file.u32(optional + 92, &directory_count)) return;
        directories = optional + 96;
    } else if (magic == 0x20B) {
        if (!file.u32(optional + 108, &directory_count)) return;
        directories = optional + 112;
    } else {
        return;
    }
    // The resource directory is the third data directory, 8 bytes each, so it lies at +16, and the
    // first three entries must fit inside the declared optional header.
    if (directory_count < 3 || directories + 24 > optional + optional_size) return;
    std::uint32_t resource_rva = 0;
    if (!file.u32(directories + 16, &resource_rva) || resource_rva == 0) return;

    std::vector<Section> sections;
    section_count = std::min<std::uint16_t>(section_count, 96); // the format's own limit
    for (std::uint16_t i = 0; i < section_count; ++i) {
        // Section headers follow the optional header, 40 bytes each; the fields read are virtual
        // size, address, raw size and raw offset.
        std::uint64_t s = optional + optional_size + i * 40ull;
        Section sec;
        if (!file.u32(s + 8, &sec.virtual_size) || !file.u32(s + 12, &sec.address) ||
            !file.u32(s + 16, &sec.raw_size) || !file.u32(s + 20, &sec.raw_offset))
            break;
        sections.push_back(sec);
    }
    PeImage pe(file, std::move(sections));
    auto root = pe.offset_of(resource_rva);
    if (!root) return;

    std::map<std::uint16_t, Span> icons;
    std::vector<Span> groups;
    for (const DirEntry& type : read_directory(file, *root, 0)) {
        // Named types and every type other than icon and icon group are skipped.
        if (type.named || !type.subdirectory || (type.id != kRtIcon && type.id != kRtGroupIcon)) continue;
        for (const DirEntry& name : read_directory(file, *root, type.target)) {
            auto data = resource_data(pe, *root, name);
            if (!data) continue;
            // Icon ids must fit the 16-bit ids that group entries carry.
            if (type.id == kRtIcon && !name.named && name.id <= 0xFFFF)
                icons.emplace(static_cast<std::uint16_t>(name.id), *data);
            if (type.id == kRtGroupIcon) groups.push_back(*data);
        }
    }
    for (const Span& g : groups)
        out.icons.push_back(read_group(file, g, icons));
}

// ---- ICO: an icon file ----

bool read_ico(const ByteSource& file, IconCatalog& out) {
    // reserved starts non-zero so a header that is not fully read cannot pass as an icon file.
    std::uint16_t reserved = 1, type = 0, count = 0;
    if (!file.u16(0, &reserved) || !file.u16(2, &type) || !file.u16(4, &count)) return false;
    if (reserved != 0 || type != 1 || count == 0) return false;
    IconRef icon;
    for (std::uint16_t i = 0; i < count && i < kMaxResourceEntries; ++i) {
        std::uint8_t e[kIcoEntrySize];
        if (!file.read(6 + i * kIcoEntrySize, e, sizeof e)) break;
        // In the 16-byte icon file entry, bytes 8 to 11 hold the image length and 12 to 15 hold
        // its file offset, both little-endian.
        std::uint32_t length = e[8] | (e[9] << 8) | (e[10] << 16) | (static_cast<std::uint32_t>(e[11]) << 24);
        std::uint32_t offset =
            e[12] | (e[13] << 8) | (e[14] << 16) | (static_cast<std::uint32_t>(e[15]) << 24);
        Span span = clamp_to_file(file, offset, length);
        if (span.length == 0) continue;
        IconImageRef image;
        image.width = e[0] ? e[0] : 256;
        image.height = e[1] ? e[1] : 256;
        image.bit_count = bits_from(e[6] | (e[7] << 8), e[2]);
        image.offset = span.offset;
        image.length = span.length;
        icon.images.push_back(image);
    }
    // A valid header marks the file as an icon file even when no image survives, and in that case
    // no icon is added.
    out.format = FileFormat::IconFile;
    if (!icon.images.empty()) out.icons.push_back(std::move(icon));
    return true;
}

} // namespace

IconCatalog read_icon_catalog(const ByteSource& file) {
    IconCatalog out;
    std::uint8_t magic[2] = {};
    if (!file.read(0, magic, 2)) return out;
    // An MZ file keeps the DosProgram format unless the header at the offset stored at 0x3C starts
    // with "NE" or with "PE" plus two zero bytes.
    if (magic[0] == 'M' && magic[1] == 'Z') {
        out.format = FileFormat::DosProgram;
        std::uint32_t header = 0;
        std::uint8_t sig[4] = {};
        if (!file.u32(0x3C, &header) || !file.read(header, sig, 2)) return out;
        if (sig[0] == 'N' && sig[1] == 'E') {
            out.format = FileFormat::Ne;
            read_ne(file, header, out);
        } else if (sig[0] == 'P' && sig[1] == 'E' && file.read(header, sig, 4) && sig[2] == 0 &&
                   sig[3] == 0) {
            out.format = FileFormat::Pe;
            read_pe(file, header, out);
        }
        return out;
    }
    // Without MZ, the file is tried as an icon file; if that fails, the format stays Other.
    // read_ico's result is not otherwise used.
    read_ico(file, out);
    return out;
}

std::optional<std::vector<std::uint8_t>> read_icon_image(const ByteSource& file, const IconImageRef& image) {
    // A reference can come from outside the catalog, so the length cap is checked again here; a
    // read past the end of the file gives nullopt.
    if (image.length == 0 || image.length > kMaxIconImageBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(image.length);
    if (!file.read(image.offset, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

std::vector<std::size_t> ranked_images(const IconRef& icon, int want) {
    std::vector<std::size_t> order(icon.images.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Distance is the sum of width and height differences. Example: for want 32, a 32x32 image
    // scores 0 and both 16x16 and 48x48 score 32.
    auto distance = [&](const IconImageRef& r) {
        return std::abs(r.width - want) + std::abs(r.height - want);
    };
    // Equal distances prefer more bits per pixel. The sort is stable, so full ties keep the
    // directory's order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const IconImageRef& x = icon.images[a];
        const IconImageRef& y = icon.images[b];
        if (distance(x) != distance(y)) return distance(x) < distance(y);
        return x.bit_count > y.bit_count;
    });
    return order;
}

} // namespace orv::shell
