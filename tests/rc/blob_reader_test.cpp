// The runtime readers against damaged data: every cut of a real blob is refused, corrupted bytes
// never lead outside the data, and hand-made hostile cases fail cleanly.
#include <gtest/gtest.h>

#include <png.h>

#include "core/resource_accel.h"
#include "core/resource_dialog.h"
#include "core/resource_directory.h"
#include "core/resource_format.h"
#include "core/resource_menu.h"
#include "core/resource_picture.h"
#include "core/resource_strings.h"
#include "rc_test_support.h"

using namespace orv::core;
namespace fmt = orv::core::resfmt;

namespace {

// One resource of every kind.
std::vector<std::uint8_t> sample_blob(const orv::rctest::TempDir& dir) {
    // A 5x3 picture with 4-bit palette indices, two palette colours and one alpha entry; all 15
    // samples are index 1. The same file serves as bitmap, icon and cursor.
    orv::rctest::TestPng png;
    png.width = 5;
    png.height = 3;
    png.color_type = PNG_COLOR_TYPE_PALETTE;
    png.bit_depth = 4;
    png.palette = {{0, 0, 0}, {255, 255, 255}};
    png.palette_alpha = {0};
    png.samples.assign(15, 1);
    orv::rctest::write_png(dir.path() / "p.png", png);
    // Seven resources: a dialog with a text, an icon and a custom-class control, a menu with a
    // popup, two accelerators, one string block and the three pictures. String 15 is the last slot
    // of its block, so a reader must walk the whole block to reach it.
    auto c = orv::rctest::compile_text(dir, R"(
1 DIALOG 0, 0, 50, 50
CAPTION "c"
FONT 8, "Helv"
BEGIN
    LTEXT "a", 1, 0, 0, 5, 5
    ICON 3, 2, 0, 0
    CONTROL "b", 3, "Custom", 0, 0, 0, 5, 5
END
2 MENU
BEGIN
    POPUP "p"
    BEGIN
        MENUITEM "i", 1
    END
    MENUITEM "j", 2
END
3 ACCELERATORS
BEGIN
    "a", 1, ALT
    VK_F1, 2, VIRTKEY
END
STRINGTABLE
BEGIN
    15, "last of the block"
END
4 BITMAP "p.png"
5 ICON "p.png"
6 CURSOR "p.png"
)");
    EXPECT_TRUE(c.result) << c.error;
    // A failed compile gives an empty blob, which the directory parse in the callers then refuses.
    return c.result ? c.result->blob : std::vector<std::uint8_t>{};
}

// Parses data with the reader its type calls for; true when it is accepted.
bool read_as(WORD type, std::span<const std::uint8_t> data) {
    // The string block is checked by looking up entry 15, the one the sample holds. Any type
    // without a reader here counts as accepted.
    switch (type) {
        case fmt::kTypeDialog: return DialogTemplate::parse(data).has_value();
        case fmt::kTypeMenu: return MenuTemplate::parse(data).has_value();
        case fmt::kTypeAccelerator: return AcceleratorTable::parse(data).has_value();
        case fmt::kTypeBitmap: return Picture::parse(data, PictureKind::Bitmap).has_value();
        case fmt::kTypeIcon: return Picture::parse(data, PictureKind::Icon).has_value();
        case fmt::kTypeCursor: return Picture::parse(data, PictureKind::Cursor).has_value();
        case fmt::kTypeString: return string_in_block(data, 15).has_value();
        default: return true;
    }
}

TEST(BlobReaders, EveryCutOfEveryResourceIsRefused) {
    orv::rctest::TempDir dir;
    auto blob = sample_blob(dir);
    auto directory = ResourceDirectory::parse(blob);
    ASSERT_TRUE(directory);
    // Seven entries, because the one string forms a single block.
    ASSERT_EQ(directory->entries().size(), 7u);
    for (const auto& e : directory->entries()) {
        SCOPED_TRACE("type " + std::to_string(e.type_ordinal));
        // The whole entry must parse, so every refusal below comes from the cut alone.
        ASSERT_TRUE(read_as(e.type_ordinal, e.data));
        // Copies, so that a read past the cut is a read past the allocation (caught by the sanitizer build).
        for (std::size_t n = 0; n < e.data.size(); ++n) {
            // A zero-length accelerator table is a valid empty table, so n = 0 is skipped for that
            // type only.
            if (n == 0 && e.type_ordinal == fmt::kTypeAccelerator) continue; // no bytes: an empty table
            std::vector<std::uint8_t> cut(e.data.begin(), e.data.begin() + n);
            EXPECT_FALSE(read_as(e.type_ordinal, cut))
                << "accepted " << n << " of " << e.data.size() << " bytes";
        }
    }
    // Every strict prefix of the whole blob, the empty one included, must fail the directory
    // parse.
    for (std::size_t n = 0; n < blob.size(); ++n) {
        std::vector<std::uint8_t> cut(blob.begin(), blob.begin() + n);
        ASSERT_FALSE(ResourceDirectory::parse(cut)) << n;
    }
}

TEST(BlobReaders, CorruptedBytesNeverPointOutsideTheBlob) {
    orv::rctest::TempDir dir;
    auto blob = sample_blob(dir);
    // Each byte is set in turn to 0x00, 0xFF and 0x81. Whatever the directory still accepts must
    // keep every entry's data inside the corrupted copy, and the typed readers must not yield more
    // than their input can hold.
    for (std::size_t i = 0; i < blob.size(); ++i) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x81}}) {
            auto bad = blob;
            bad[i] = value;
            auto directory = ResourceDirectory::parse(bad);
            if (!directory) continue;
            for (const auto& e : directory->entries()) {
                ASSERT_GE(e.data.data(), bad.data());
                ASSERT_LE(e.data.data() + e.data.size(), bad.data() + bad.size());
                if (auto d = DialogTemplate::parse(e.data)) {
                    EXPECT_LE(d->items.size() * 22, e.data.size()); // each item takes at least 22 bytes
                }
                if (auto p = Picture::parse(e.data, PictureKind::Icon)) {
                    EXPECT_LE(p->bits.size() + p->mask.size(), e.data.size());
                }
                // The result is ignored. This call only has to stay inside the data, which the
                // sanitizer build checks.
                read_as(e.type_ordinal, e.data);
            }
        }
    }
}

TEST(BlobReaders, HostileValuesAreRefused) {
    // Little-endian writers; le32 puts its low 16 bits first.
    auto le16 = [](std::vector<std::uint8_t>& v, unsigned x) {
        v.push_back(static_cast<std::uint8_t>(x));
        v.push_back(static_cast<std::uint8_t>(x >> 8));
    };
    auto le32 = [&](std::vector<std::uint8_t>& v, std::uint32_t x) {
        le16(v, x & 0xFFFF);
        le16(v, x >> 16);
    };

    // A dialog that claims 65,535 controls in a few bytes.
    std::vector<std::uint8_t> dialog;
    le32(dialog, 0);
    le32(dialog, 0);
    // 0xFFFF at this place is the claimed control count. The zeros around it and the 40 bytes of
    // padding are far short of what 65,535 controls need.
    le16(dialog, 0xFFFF);
    for (int i = 0; i < 4; ++i)
        le16(dialog, 0);
    dialog.insert(dialog.end(), {0, 0, 0});
    dialog.resize(dialog.size() + 40, 0);
    EXPECT_FALSE(DialogTemplate::parse(dialog));

    // Popups nested deeper than any menu needs.
    std::vector<std::uint8_t> menu = {0, 0, 0, 0};
    // Forty popup flags, each with a one-letter title, and not one of them is ever closed.
    for (int i = 0; i < 40; ++i) {
        le16(menu, fmt::kMenuPopup);
        menu.insert(menu.end(), {'p', 0});
    }
    EXPECT_FALSE(MenuTemplate::parse(menu));

    // Accelerators without an end mark.
    std::vector<std::uint8_t> accel = {0x10, 'a', 0, 1, 0};
    // Flags 0x10, key 'a' and command 1 are present, but no entry is marked as the last.
    EXPECT_FALSE(AcceleratorTable::parse(accel));

    // A bitmap header that promises far more pixels than follow, and odd header fields.
    auto bitmap = [&](std::int32_t w, std::int32_t h, unsigned bpp, std::uint32_t colours,
                      unsigned planes = 1) {
        // Lays out a 40-byte BITMAPINFOHEADER: size, width, height, planes, bit count, four zero
        // fields, colours used and one more zero. 64 zero bytes of colour and pixel room follow.
        std::vector<std::uint8_t> b;
        le32(b, 40);
        le32(b, static_cast<std::uint32_t>(w));
        le32(b, static_cast<std::uint32_t>(h));
        le16(b, planes);
        le16(b, bpp);
        for (int i = 0; i < 4; ++i)
            le32(b, 0);
        le32(b, colours);
        le32(b, 0);
        b.resize(b.size() + 64, 0);
        return b;
    };
    // 4x4 at 1 bpp needs two palette entries of 4 bytes and four padded 4-byte rows, 24 bytes,
    // which fits in 64.
    EXPECT_TRUE(Picture::parse(bitmap(4, 4, 1, 0), PictureKind::Bitmap)); // the control case
    // 30000 rows of 90000 bytes would need about 2.7 GB.
    EXPECT_FALSE(Picture::parse(bitmap(30000, 30000, 24, 0), PictureKind::Bitmap));
    // A negative width, a zero height, a 3-bit depth, 3 colours for 1 bpp and two planes are each
    // refused on their own.
    EXPECT_FALSE(Picture::parse(bitmap(-4, 4, 1, 0), PictureKind::Bitmap));
    EXPECT_FALSE(Picture::parse(bitmap(4, 0, 1, 0), PictureKind::Bitmap));
    EXPECT_FALSE(Picture::parse(bitmap(4, 4, 3, 0), PictureKind::Bitmap));
    EXPECT_FALSE(Picture::parse(bitmap(4, 4, 1, 3), PictureKind::Bitmap)); // more colours than 1 bpp has
    EXPECT_FALSE(Picture::parse(bitmap(4, 4, 1, 0, 2), PictureKind::Bitmap));
    EXPECT_FALSE(Picture::parse(bitmap(4, 3, 1, 0), PictureKind::Icon)); // an icon's height is doubled

    // String blocks whose lengths run past the end.
    std::vector<std::uint8_t> strings = {3, 0, 'a', 'b', 'c', 0xFF, 0x7F, 'x'};
    EXPECT_EQ(string_in_block(strings, 0), "abc");
    EXPECT_FALSE(string_in_block(strings, 1));
    EXPECT_FALSE(string_in_block(strings, 16));
}

TEST(BlobReaders, DirectoryChecksKeysAndRanges) {
    // Magic ORVR, version byte 1 and three zero bytes, then count, pool offset and pool size: 20
    // bytes. Each entry adds 16, so one entry puts the pool at 36.
    auto header = [](std::uint32_t count, std::uint32_t pool_offset, std::uint32_t pool_size) {
        std::vector<std::uint8_t> b = {'O', 'R', 'V', 'R', 1, 0, 0, 0};
        for (std::uint32_t v : {count, pool_offset, pool_size})
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return b;
    };
    auto entry = [](std::vector<std::uint8_t>& b, std::uint32_t type, std::uint32_t name,
                    std::uint32_t offset, std::uint32_t size) {
        for (std::uint32_t v : {type, name, offset, size})
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // A good one: one named resource whose data is its own name.
    auto good = header(1, 36, 4);
    // The name key is the flag plus offset 0 into the pool. The data, 4 bytes at 36, is the same
    // "ABC" and its NUL.
    entry(good, 5, fmt::kNameKeyFlag | 0, 36, 4);
    good.insert(good.end(), {'A', 'B', 'C', 0});
    auto dir = ResourceDirectory::parse(good);
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->entries().at(0).name, "ABC");
    // The name lookup ignores case, "ABC" being found as "abc", and gives 0, the first entry.
    EXPECT_EQ(dir->find(ResourceId::number(5), ResourceId::named("abc")), 0);

    auto unterminated = good;
    // Without its terminator the name runs off the end of the pool.
    unterminated.back() = 'D';
    EXPECT_FALSE(ResourceDirectory::parse(unterminated));

    auto name_outside_pool = header(1, 36, 4);
    // Offset 4 is the end of a 4-byte pool, so no byte of the name is left.
    entry(name_outside_pool, 5, fmt::kNameKeyFlag | 4, 36, 4);
    name_outside_pool.insert(name_outside_pool.end(), {'A', 'B', 'C', 0});
    EXPECT_FALSE(ResourceDirectory::parse(name_outside_pool));

    auto wide_ordinal = header(1, 36, 0);
    // A type above 0xFFFF does not fit a 16-bit ordinal.
    entry(wide_ordinal, 0x10005, 1, 36, 0);
    EXPECT_FALSE(ResourceDirectory::parse(wide_ordinal));

    auto data_past_end = header(1, 36, 0);
    // Offset 30 plus nearly 4 GiB wraps in 32-bit arithmetic, so the range check has to survive
    // that overflow.
    entry(data_past_end, 5, 1, 30, 0xFFFFFFF0u);
    EXPECT_FALSE(ResourceDirectory::parse(data_past_end));

    // 2^28 entries of 16 bytes is 4 GiB, which the 20 bytes present cannot hold.
    auto huge_count = header(0x10000000u, 20, 0);
    EXPECT_FALSE(ResourceDirectory::parse(huge_count));

    auto wrong_version = good;
    // Byte 4 is the version.
    wrong_version[4] = 2;
    EXPECT_FALSE(ResourceDirectory::parse(wrong_version));
}

} // namespace
