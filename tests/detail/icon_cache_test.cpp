// The program icon cache over real program files on a temporary drive: slot choice and reuse,
// the hash and no-icon tables, mini icons off, and the icons' pictures in the tiles.
#include <string>

#include <orvrc/orvantex.h>

#include "core/memory.h"
#include "detail/icon_cache.h"
#include "exe_builder.h"
#include "shell/program_stub.h"
#include "tile_fixture.h"

using namespace orvantex; // the program under test

namespace tiles_test {
namespace {

using orv::shell::test::IconSpec;
using orv::shell::test::make_dos_program;
using orv::shell::test::make_ne;
using orv::shell::test::make_pe;

// Colours of the sixteen-colour bitmap, so that an icon keeps its colour in the tile.
constexpr COLORREF kVga[] = {RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),   RGB(0, 0, 128),
                             RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128), RGB(255, 0, 0),
                             RGB(0, 255, 0),   RGB(255, 255, 0), RGB(0, 0, 255),     RGB(255, 0, 255),
                             RGB(0, 255, 255), RGB(0, 0, 0)};
constexpr COLORREF kWhite = RGB(255, 255, 255);

POINT slotTile(int slot) {
    return POINT{16 * (slot % 4), 64 + 16 * (slot / 4)};
}

bool same(std::optional<POINT> a, POINT b) {
    return a && a->x == b.x && a->y == b.y;
}

class IconCacheTest : public TileTest {
  protected:
    void SetUp() override {
        TileTest::SetUp();
        InitIconCache();
        ASSERT_EQ(DosChDir("C:\\"), 0);
    }
    // A 16-bit Windows program whose one icon is a square of `colour`.
    void program(const std::string& dosPath, COLORREF colour) {
        write_file(host(dosPath), make_ne({{IconSpec{32, 4, colour}}}));
    }
    fs::path host(const std::string& dosPath) const {
        std::string rel = dosPath.substr(3); // after "C:\"
        for (char& c : rel)
            if (c == '\\') c = '/';
        return drive / rel;
    }
    // The colour in the middle of a tile, where the reduced icon is solid.
    static COLORREF tileColour(POINT tile) { return bitmap_pixel(TileBitmap(), tile.x + 7, tile.y + 7); }
    static INT16 count(int slot) { return tileState().slots[slot].useCount; }
};

TEST_F(IconCacheTest, AProgramsIconIsReducedIntoTheFirstSlotOverWhite) {
    program("C:\\CALC.EXE", RGB(0, 0, 255));
    auto tile = ProgramIconTile("C:\\CALC.EXE");
    ASSERT_TRUE(same(tile, slotTile(0)));
    EXPECT_EQ(count(0), 1);
    EXPECT_EQ(tileState().slots[0].name, "CALC.EXE");
    // 15 x 15 pixels of icon; the tile's last row and column stay white, and so does the pixel
    // that samples the icon's transparent corner, where the white ground shows through.
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            COLORREF expected = (x == 15 || y == 15 || (x == 0 && y == 0)) ? kWhite : RGB(0, 0, 255);
            ASSERT_EQ(bitmap_pixel(TileBitmap(), x, 64 + y), expected) << x << "," << y;
        }
    // The fixed pictures are untouched: the white ground tile is still white.
    EXPECT_EQ(bitmap_pixel(TileBitmap(), kTileWhite.x + 7, kTileWhite.y + 7), kWhite);
}

TEST_F(IconCacheTest, HitsComeFromTheCacheByHashAndByNameWithoutReadingTheFile) {
    program("C:\\TOOLS\\EDIT.EXE", RGB(255, 0, 0));
    ASSERT_EQ(DosChDir("C:\\TOOLS"), 0);
    ASSERT_TRUE(same(ProgramIconTile("C:\\TOOLS\\EDIT.EXE"), slotTile(0)));
    fs::remove(host("C:\\TOOLS\\EDIT.EXE"));
    // Same text: the hash entry finds the slot. The bare name has another hash and is found by
    // the search through the slots; its own hash entry stays unknown.
    EXPECT_TRUE(same(ProgramIconTile("C:\\TOOLS\\EDIT.EXE"), slotTile(0)));
    EXPECT_TRUE(same(ProgramIconTile("EDIT.EXE"), slotTile(0)));
    EXPECT_EQ(tileState().hashEntries[IconCacheHash("EDIT.EXE")], -1);
    EXPECT_EQ(count(0), 3);
    // Another directory's program of the same name shares the slot.
    EXPECT_TRUE(same(ProgramIconTile("D:\\ELSE\\EDIT.EXE"), slotTile(0)));
    EXPECT_EQ(count(0), 4);
}

TEST_F(IconCacheTest, FortyNinePrograms_TheLeastUsedSlotIsReusedFiveAbove) {
    auto name = [](int i) { return "C:\\P" + std::to_string(100 + i) + ".EXE"; };
    for (int i = 0; i < 49; ++i)
        program(name(i), kVga[i % 14]);
    for (int i = 0; i < 48; ++i)
        ASSERT_TRUE(same(ProgramIconTile(name(i).c_str()), slotTile(i))) << i;
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ(count(i), 1);
    // Slot 0 is used more; slots 1 to 47 tie at 1, so the first of them goes.
    ProgramIconTile(name(0).c_str());
    ProgramIconTile(name(0).c_str());
    ASSERT_EQ(count(0), 3);

    ASSERT_TRUE(same(ProgramIconTile(name(48).c_str()), slotTile(1)));
    EXPECT_EQ(count(1), 6);
    EXPECT_EQ(tileState().slots[1].name, "P148.EXE");
    EXPECT_EQ(tileColour(slotTile(1)), kVga[48 % 14]);

    // The program that lost its slot is found neither by its hash entry nor by name: it is read
    // again into the next least used slot, which also starts five above.
    ASSERT_TRUE(same(ProgramIconTile(name(1).c_str()), slotTile(2)));
    EXPECT_EQ(count(2), 6);
    EXPECT_EQ(tileColour(slotTile(2)), kVga[1]);
    // The newcomer keeps its slot.
    EXPECT_TRUE(same(ProgramIconTile(name(48).c_str()), slotTile(1)));
    EXPECT_EQ(count(1), 7);
}

TEST_F(IconCacheTest, WhenEverySlotIsBusySlotZeroIsReused) {
    auto name = [](int i) { return "C:\\Q" + std::to_string(100 + i) + ".EXE"; };
    for (int i = 0; i < 49; ++i)
        program(name(i), kVga[i % 14]);
    for (int i = 0; i < 48; ++i)
        ASSERT_TRUE(ProgramIconTile(name(i).c_str()));
    for (int i = 0; i < 48; ++i)
        tileState().slots[i].useCount = static_cast<INT16>(32000 + (47 - i));
    ASSERT_TRUE(same(ProgramIconTile(name(48).c_str()), slotTile(0)));
    EXPECT_EQ(count(0), 32047 + 5);
    // Counts stop at the largest 16-bit value instead of wrapping to a negative figure.
    tileState().slots[0].useCount = 32765;
    for (int i = 0; i < 10; ++i)
        ProgramIconTile(name(48).c_str());
    EXPECT_EQ(count(0), 32767);
}

TEST_F(IconCacheTest, FilesWithoutIconsAreRememberedAndNotOpenedAgain) {
    struct Case {
        const char* path;
        std::vector<std::uint8_t> bytes;
        const char* what;
    };
    const Case cases[] = {
        {"C:\\DOSPROG.EXE", make_dos_program(), "a DOS program"},
        {"C:\\NOICONS.EXE", make_ne({}), "a Windows program without icons"},
        {"C:\\README.TXT", {'h', 'i'}, "a text file"},
        {"C:\\GONE.EXE", {}, "a missing file"},
        {"C:\\LONGPATH\\DOSPROG2.EXE", make_dos_program(), "a text longer than twelve characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) write_file(host(c.path), c.bytes);
        EXPECT_FALSE(ProgramIconTile(c.path));
        EXPECT_EQ(tileState().hashEntries[IconCacheHash(c.path)], 0);
        // Now the file has an icon; the cache still knows it as one without.
        program(c.path, RGB(255, 0, 0));
        EXPECT_FALSE(ProgramIconTile(c.path));
    }
    for (int i = 0; i < kIconSlotCount; ++i)
        EXPECT_EQ(count(i), 0);
}

TEST_F(IconCacheTest, TwoTextsOfOneHashWithoutIcons_TheSecondTakesOverTheEntry) {
    // "AB.EXE" and "BA.EXE" have the same character sum.
    ASSERT_EQ(IconCacheHash("AB.EXE"), IconCacheHash("BA.EXE"));
    write_file(host("C:\\AB.EXE"), make_dos_program());
    write_file(host("C:\\BA.EXE"), make_dos_program());
    EXPECT_FALSE(ProgramIconTile("AB.EXE"));
    EXPECT_FALSE(ProgramIconTile("BA.EXE"));
    // AB.EXE lost its no-icon entry: its next request reads the file again, which has an icon now.
    program("C:\\AB.EXE", RGB(0, 128, 0));
    EXPECT_TRUE(same(ProgramIconTile("AB.EXE"), slotTile(0)));
    EXPECT_EQ(tileColour(slotTile(0)), RGB(0, 128, 0));
    // BA.EXE's entry now points at AB.EXE's slot; the names differ, so BA.EXE is read again.
    program("C:\\BA.EXE", RGB(128, 0, 0));
    EXPECT_TRUE(same(ProgramIconTile("BA.EXE"), slotTile(1)));
}

TEST_F(IconCacheTest, MiniIconsOffReturnsNothingAndChangesNothing) {
    program("C:\\CALC.EXE", RGB(0, 0, 255));
    INT16 miniIcons = 0;
    SetMiniIconsFlag(&miniIcons);
    EXPECT_FALSE(ProgramIconTile("C:\\CALC.EXE"));
    EXPECT_FALSE(ProgramIconTile("C:\\NOTHERE.EXE"));
    for (int i = 0; i < kIconSlotCount; ++i)
        EXPECT_EQ(count(i), 0);
    for (INT16 entry : tileState().hashEntries)
        ASSERT_EQ(entry, -1);
    EXPECT_EQ(tileColour(slotTile(0)), kWhite);
    // Any non-zero value is on, and the flag is read at every call.
    miniIcons = 8;
    EXPECT_TRUE(same(ProgramIconTile("C:\\CALC.EXE"), slotTile(0)));
    // Switching off and on again keeps what the cache holds.
    miniIcons = 0;
    EXPECT_FALSE(ProgramIconTile("C:\\CALC.EXE"));
    miniIcons = 1;
    fs::remove(host("C:\\CALC.EXE"));
    EXPECT_TRUE(same(ProgramIconTile("C:\\CALC.EXE"), slotTile(0)));
    SetMiniIconsFlag(nullptr);
}

TEST_F(IconCacheTest, InitEmptiesTheCacheButKeepsTheNoIconTable) {
    program("C:\\CALC.EXE", RGB(0, 0, 255));
    ASSERT_TRUE(ProgramIconTile("C:\\CALC.EXE"));
    HGLOBAL table = tileState().noIconTable;
    InitIconCache();
    EXPECT_EQ(tileState().noIconTable, table);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(tileState().hashEntries[IconCacheHash("C:\\CALC.EXE")], -1);
    program("C:\\CALC.EXE", RGB(255, 0, 0));
    EXPECT_TRUE(same(ProgramIconTile("C:\\CALC.EXE"), slotTile(0)));
    EXPECT_EQ(tileColour(slotTile(0)), RGB(255, 0, 0));
}

TEST_F(IconCacheTest, PeProgramsGiveIconsToo) {
    write_file(host("C:\\PE32.EXE"), make_pe({{IconSpec{32, 8, RGB(255, 0, 255)}}}));
    EXPECT_TRUE(same(ProgramIconTile("C:\\PE32.EXE"), slotTile(0)));
    EXPECT_EQ(tileColour(slotTile(0)), RGB(255, 0, 255));
}

TEST_F(IconCacheTest, ABuiltInProgramsStubGivesItsModulesFirstIcon) {
    // The stub names a module whose compiled resources hold icons: here the program's own.
    static const std::span<const std::uint8_t> blob = orv::resources::orvantex();
    orv::shell::set_module_resource_lookup(
        [](std::string_view module) -> std::optional<std::span<const std::uint8_t>> {
            if (module == "ORVTEST") return blob;
            return std::nullopt;
        });
    std::string stub = orv::shell::stub_text("ORVTEST");
    write_file(drive / "WINDOWS" / "ORVTEST.EXE", std::vector<std::uint8_t>(stub.begin(), stub.end()));
    auto tile = ProgramIconTile("C:\\WINDOWS\\ORVTEST.EXE");
    orv::shell::set_module_resource_lookup(nullptr);
    ASSERT_TRUE(same(tile, slotTile(0)));
    int coloured = 0;
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            COLORREF c = bitmap_pixel(TileBitmap(), tile->x + x, tile->y + y);
            if (x == 15 || y == 15)
                ASSERT_EQ(c, kWhite);
            else if (c != kWhite)
                ++coloured;
        }
    EXPECT_GT(coloured, 60) << "the reduced icon fills a good part of the tile";
}

TEST_F(IconCacheTest, ALayerResetWithoutTheTileResetGetsFreshObjects) {
    // Kept handles are numbers the reset layer hands out again; they must not be trusted.
    orv::gdi::reset_module();
    orv::core::reset_module();
    ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
    HBRUSH squatter = CreateSolidBrush(RGB(1, 2, 3)); // may take the old bitmap's number
    HBITMAP tiles = LoadTileBitmap();
    ASSERT_TRUE(IsTileBitmap(tiles));
    InitIconCache();
    ASSERT_TRUE(IsNoIconTable(tileState().noIconTable));
    program("C:\\CALC.EXE", RGB(0, 0, 255));
    EXPECT_TRUE(same(ProgramIconTile("C:\\CALC.EXE"), slotTile(0)));
    ResetTileState();
    LOGBRUSH brush;
    EXPECT_EQ(GetObject(squatter, sizeof brush, &brush), static_cast<int>(sizeof brush))
        << "not deleted by the reset";
}

using IconCacheMemoryTest = TileTest;

TEST_F(IconCacheMemoryTest, WithoutTheNoIconTableTheUserIsToldAndNoIconsAreShown) {
    orv::core::fail_allocations_above(50000);
    orv::user::answer_next_message_box(IDOK);
    InitIconCache();
    orv::core::clear_allocation_failures();
    ASSERT_EQ(orv::user::message_box_log().size(), 1u);
    EXPECT_EQ(orv::user::message_box_log()[0].text, "Out of Memory");
    write_file(drive / "CALC.EXE", make_ne({{IconSpec{32, 4, RGB(0, 0, 255)}}}));
    EXPECT_FALSE(ProgramIconTile("C:\\CALC.EXE"));
    // The next initialisation tries again.
    InitIconCache();
    EXPECT_TRUE(same(ProgramIconTile("C:\\CALC.EXE"), slotTile(0)));
}

TEST(IconCacheHashTest, SumsSignedBytesIntoTwelveBits) {
    static const std::string longText(64, 'z');
    struct Case {
        const char* text;
        int hash;
    };
    const Case cases[] = {
        {"", 0},
        {"A", 65},
        {"AB", 131},
        {"\xE9", 4096 - 23}, // a character from 128 up counts negative
        {"\xE9"
         "A",
         42},                                   // -23 + 65
        {longText.c_str(), (64 * 122) & 0xFFF}, // the sum passes 12 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconCacheHash(c.text), c.hash) << c.text;
}

} // namespace
} // namespace tiles_test
