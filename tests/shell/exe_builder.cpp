/*
 * Builds test executables and icon files in memory: a 16-bit NE image, a PE32 or PE32+ image, an
 * ICO file and a plain DOS program. Writer appends little-endian values and can overwrite earlier
 * positions. The NE and PE builders write zero placeholders for offsets and counts and patch them
 * with put16/put32 once the target position is known. icon_resources gives both executable
 * builders the same numbering of icons and groups. icon_image_bytes supplies each image's bitmap
 * and also the byte sizes recorded in the group and ICO directories.
 */
#include "exe_builder.h"

#include <cstring>
#include <string>

namespace orv::shell::test {

namespace {

// Little-endian byte buffer. u8 keeps only the low byte. put16 and put32 overwrite bytes already
// written, so `at` plus the width must lie within the current size.
class Writer {
  public:
    std::vector<std::uint8_t> bytes;

    std::size_t size() const { return bytes.size(); }
    void u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void text(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            u8(static_cast<unsigned char>(s[i]));
    }
    void append(const std::vector<std::uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    // Never shrinks the buffer.
    void pad_to(std::size_t n) {
        if (bytes.size() < n) bytes.resize(n, 0);
    }
    // Rounds the size up to a multiple of a. For example, size 0x45 with a = 16 gives (0x45 + 15)
    // / 16 * 16 = 0x50.
    void align(std::size_t a) { pad_to((bytes.size() + a - 1) / a * a); }
    void put16(std::size_t at, unsigned v) {
        bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    void put32(std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    }
};

void mz_header(Writer& w, std::uint32_t new_header) {
    w.text("MZ", 2);
    w.pad_to(0x3C);
    // The new-header offset sits at 0x3C..0x3F. With new_header = 0x40, the buffer already ends at
    // 0x40, so no padding follows it.
    w.u32(new_header);
    w.pad_to(new_header);
}

// The group resource: the icon directory with resource ids.
std::vector<std::uint8_t> group_bytes(const IconGroupSpec& images, unsigned first_id) {
    Writer w;
    // Reserved 0, type 1 for icons, then the image count; each entry that follows is 14 bytes.
    w.u16(0);
    w.u16(1);
    w.u16(static_cast<unsigned>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconSpec& s = images[i];
        // Sizes of 256 and up are stored as 0. The colour count is 2 for 1 bpp, 16 for 4 bpp and 0
        // otherwise.
        w.u8(s.size >= 256 ? 0 : s.size);
        w.u8(s.size >= 256 ? 0 : s.size);
        w.u8(s.bpp == 1 ? 2 : s.bpp == 4 ? 16 : 0);
        w.u8(0);
        w.u16(1);
        w.u16(static_cast<unsigned>(s.bpp));
        // The byte count comes from building the image again, so it matches the icon resource
        // written beside it.
        w.u32(static_cast<std::uint32_t>(icon_image_bytes(s).size()));
        // A 16-bit resource id stands where an ICO file keeps a file offset (see make_ico).
        w.u16(first_id + static_cast<unsigned>(i));
    }
    return w.bytes;
}

// type is 14 for an icon group and 3 for an icon image.
struct Resource {
    unsigned type;
    unsigned id;
    std::vector<std::uint8_t> data;
};

// Icons first get ids 1, 2, ... across all groups; groups are numbered 100, 101, ...
std::vector<Resource> icon_resources(const std::vector<IconGroupSpec>& icons) {
    // Each group is followed by its own images. For example, groups of 2 and 1 images give group
    // 100 pointing at icons 1 and 2, then group 101 pointing at icon 3. group_bytes receives
    // next_icon before the loop increments it, so the ids match.
    std::vector<Resource> out;
    unsigned next_icon = 1;
    for (std::size_t g = 0; g < icons.size(); ++g) {
        out.push_back(Resource{14, 100 + static_cast<unsigned>(g), group_bytes(icons[g], next_icon)});
        for (const IconSpec& s : icons[g])
            out.push_back(Resource{3, next_icon++, icon_image_bytes(s)});
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> icon_image_bytes(const IconSpec& s) {
    Writer w;
    const int n = s.size;
    // A 40-byte bitmap header. The height is doubled because an icon bitmap counts the colour
    // image and the AND mask together.
    w.u32(40);
    w.u32(static_cast<std::uint32_t>(n));
    w.u32(static_cast<std::uint32_t>(n * 2));
    w.u16(1);
    w.u16(static_cast<unsigned>(s.bpp));
    // No compression; the sizes and colour counts are left at 0.
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(0);
    const BYTE r = GetRValue(s.colour), g = GetGValue(s.colour), b = GetBValue(s.colour);
    // Bitmaps of up to 8 bpp carry 2^bpp palette entries, each stored as blue, green, red, then 0.
    if (s.bpp <= 8) {
        // Entry 0 black, entry 1 the colour, the rest grey.
        for (int i = 0; i < (1 << s.bpp); ++i) {
            if (i == 1) {
                w.u8(b);
                w.u8(g);
                w.u8(r);
            } else {
                w.u8(i == 0 ? 0 : 0x80);
                w.u8(i == 0 ? 0 : 0x80);
                w.u8(i == 0 ? 0 : 0x80);
            }
            w.u8(0);
        }
    }
    // Rows are padded to 4 bytes. For example, n = 32 at 4 bpp gives (128 + 31) / 32 * 4 = 16
    // bytes, and n = 16 at 1 bpp gives 4.
    const std::size_t stride = (static_cast<std::size_t>(n) * s.bpp + 31) / 32 * 4;
    // Bottom-up storage puts row 0 last, so the clear pixel is the top-left one. Every other pixel
    // takes palette index 1 or the colour itself.
    for (int row = n - 1; row >= 0; --row) { // bottom-up
        std::vector<std::uint8_t> line(stride, 0);
        for (int x = 0; x < n; ++x) {
            bool clear = row == 0 && x == 0;
            switch (s.bpp) {
                case 1:
                    // At 1 bpp the most significant bit is the leftmost pixel.
                    if (!clear) line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                    break;
                case 4:
                    // At 4 bpp the high nibble is the left pixel; the value 1 is palette index 1.
                    if (!clear) line[x / 2] |= static_cast<std::uint8_t>(x % 2 ? 0x01 : 0x10);
                    break;
                case 8: line[x] = clear ? 0 : 1; break;
                case 24:
                    line[x * 3] = clear ? 0 : b;
                    line[x * 3 + 1] = clear ? 0 : g;
                    line[x * 3 + 2] = clear ? 0 : r;
                    break;
                case 32:
                    line[x * 4] = clear ? 0 : b;
                    line[x * 4 + 1] = clear ? 0 : g;
                    line[x * 4 + 2] = clear ? 0 : r;
                    // Opaque alpha; the clear pixel is all zero.
                    line[x * 4 + 3] = clear ? 0 : 0xFF;
                    break;
            }
        }
        w.append(line);
    }
    const std::size_t mask_stride = (static_cast<std::size_t>(n) + 31) / 32 * 4;
    for (int row = n - 1; row >= 0; --row) {
        std::vector<std::uint8_t> line(mask_stride, 0);
        // Only the top-left bit of the mask is set, so that one pixel is transparent and the rest
        // are drawn.
        if (row == 0) line[0] = 0x80;
        w.append(line);
    }
    return w.bytes;
}

std::vector<std::uint8_t> make_ne(const std::vector<IconGroupSpec>& icons) {
    // Resources are placed and measured in 16-byte units (1 << 4).
    constexpr unsigned kShift = 4;
    const std::uint32_t ne = 0x40;
    Writer w;
    mz_header(w, ne);
    w.text("NE", 2);
    w.pad_to(ne + 0x40); // the rest of the header: counts and offsets this reader does not need
    const std::size_t table = w.size();
    // The resource table offset is stored relative to the NE header, at header offset 0x24.
    w.put16(ne + 0x24, static_cast<unsigned>(table - ne));

    std::vector<Resource> all = icon_resources(icons);
    w.u16(kShift);
    std::vector<std::size_t> name_entry_at(all.size());
    // Groups are written first, then icons. Each type has a 16-bit id with the high bit set, a
    // count and 4 reserved bytes, followed by 12-byte entries.
    for (unsigned type : {14u, 3u}) {
        unsigned count = 0;
        for (auto& r : all)
            count += r.type == type;
        w.u16(0x8000 | type);
        w.u16(count);
        w.u32(0);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].type != type) continue;
            name_entry_at[i] = w.size();
            w.u16(0);      // offset, patched below
            w.u16(0);      // length
            w.u16(0x0030); // moveable, shareable
            w.u16(0x8000 | all[i].id);
            w.u32(0);
        }
    }
    w.u16(0); // end of the types
    // The resident-name table offset, stored at 0x26, marks where the resource table ends.
    w.put16(ne + 0x26, static_cast<unsigned>(w.size() - ne));
    w.u8(0); // an empty resident-name table
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Each resource starts on a 16-byte boundary, and its offset and length are stored in
        // those units. For example, a 32×32 4-bpp image of 744 bytes takes (744 + 15) >> 4 = 47
        // units.
        w.align(1u << kShift);
        w.put16(name_entry_at[i], static_cast<unsigned>(w.size() >> kShift));
        w.put16(name_entry_at[i] + 2,
                static_cast<unsigned>((all[i].data.size() + (1u << kShift) - 1) >> kShift));
        w.append(all[i].data);
    }
    w.align(1u << kShift);
    return w.bytes;
}

std::vector<std::uint8_t> make_pe(const std::vector<IconGroupSpec>& icons, bool pe32plus) {
    // One section, .rsrc, at RVA 0x1000 and file offset 0x200; the PE header is at 0x40.
    const std::uint32_t pe = 0x40;
    const std::uint32_t section_rva = 0x1000;
    const std::uint32_t section_file = 0x200;
    const unsigned optional_size = pe32plus ? 240 : 224;
    std::vector<Resource> all = icon_resources(icons);

    // The resource section: root, one directory per type, one language directory per resource,
    // the data entries, then the data.
    Writer r;
    // A 16-byte resource directory: characteristics, time stamp, version 4.0, no named entries,
    // then the id count.
    auto directory = [&](unsigned ids) {
        r.u32(0);
        r.u32(0);
        r.u16(4);
        r.u16(0);
        r.u16(0); // named entries
        r.u16(ids);
    };
    const unsigned types[] = {3u, 14u}; // ascending ids, as the format orders them
    directory(2);
    std::size_t root_entries = r.size();
    for (unsigned t : types) {
        r.u32(t);
        r.u32(0); // patched
    }
    std::vector<std::size_t> name_entry_at(all.size());
    for (std::size_t ti = 0; ti < 2; ++ti) {
        // The high bit marks an offset to a subdirectory, measured from the start of the section.
        r.put32(root_entries + ti * 8 + 4, 0x80000000u | static_cast<std::uint32_t>(r.size()));
        unsigned count = 0;
        for (auto& res : all)
            count += res.type == types[ti];
        directory(count);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].type != types[ti]) continue;
            name_entry_at[i] = r.size();
            r.u32(all[i].id);
            r.u32(0);
        }
    }
    std::vector<std::size_t> data_entry_at(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        r.put32(name_entry_at[i] + 4, 0x80000000u | static_cast<std::uint32_t>(r.size()));
        directory(1);
        // Each resource has one language entry, 0x409. Its value, without the high bit, points at
        // a data entry.
        r.u32(0x409);
        data_entry_at[i] = r.size();
        r.u32(0); // patched: the data entry
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        r.put32(data_entry_at[i], static_cast<std::uint32_t>(r.size()));
        data_entry_at[i] = r.size();
        // A 16-byte data entry: the data's RVA, its size, a code page and a reserved field.
        r.u32(0); // data address, patched
        r.u32(static_cast<std::uint32_t>(all[i].data.size()));
        r.u32(0);
        r.u32(0);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        r.align(4);
        // The RVA is the section's RVA plus the data's offset inside the section.
        r.put32(data_entry_at[i], section_rva + static_cast<std::uint32_t>(r.size()));
        r.append(all[i].data);
    }
    // Pads the section to 0x200, so its raw size is a whole number of file units.
    r.align(0x200);

    Writer w;
    mz_header(w, pe);
    w.text("PE\0\0", 4);
    // The machine is x86-64 for PE32+ and i386 otherwise. The time stamp and symbol table fields
    // stay 0.
    w.u16(pe32plus ? 0x8664 : 0x014C);
    w.u16(1); // one section
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u16(optional_size);
    // Executable image and 32-bit machine.
    w.u16(0x0102);
    const std::size_t optional = w.size();
    w.u16(pe32plus ? 0x20B : 0x10B);
    w.pad_to(optional + optional_size);
    // The data directories begin 96 bytes (PE32) or 112 bytes (PE32+) into the optional header.
    // The field just before them gives their count, 16, and entry 2 is the resource table.
    const std::size_t directories = optional + (pe32plus ? 112 : 96);
    w.put32(optional + (pe32plus ? 108 : 92), 16);
    w.put32(directories + 2 * 8, section_rva);
    w.put32(directories + 2 * 8 + 4, static_cast<std::uint32_t>(r.size()));
    w.text(".rsrc\0\0\0", 8);
    w.u32(static_cast<std::uint32_t>(r.size())); // virtual size
    w.u32(section_rva);
    w.u32(static_cast<std::uint32_t>(r.size())); // raw size
    w.u32(section_file);
    w.u32(0);
    w.u32(0);
    w.u16(0);
    w.u16(0);
    // Initialized data, readable.
    w.u32(0x40000040);
    // The headers end at 0x170 at most, well before 0x200, where the section starts.
    w.pad_to(section_file);
    w.append(r.bytes);
    return w.bytes;
}

std::vector<std::uint8_t> make_ico(const IconGroupSpec& images) {
    Writer w;
    w.u16(0);
    w.u16(1);
    w.u16(static_cast<unsigned>(images.size()));
    // The first image follows the 6-byte header and the 16-byte entries. For example, 2 images
    // start at 6 + 32 = 38.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    std::vector<std::vector<std::uint8_t>> data;
    for (const IconSpec& s : images) {
        data.push_back(icon_image_bytes(s));
        w.u8(s.size >= 256 ? 0 : s.size);
        w.u8(s.size >= 256 ? 0 : s.size);
        w.u8(s.bpp == 1 ? 2 : s.bpp == 4 ? 16 : 0);
        w.u8(0);
        w.u16(1);
        w.u16(static_cast<unsigned>(s.bpp));
        w.u32(static_cast<std::uint32_t>(data.back().size()));
        w.u32(offset);
        offset += static_cast<std::uint32_t>(data.back().size());
    }
    for (auto& d : data)
        w.append(d);
    return w.bytes;
}

std::vector<std::uint8_t> make_dos_program() {
    Writer w;
    w.text("MZ", 2);
    w.pad_to(0x3C);
    w.u32(0); // no new header: e_lfanew points back at the MZ header
    w.pad_to(0x80);
    return w.bytes;
}

} // namespace orv::shell::test
