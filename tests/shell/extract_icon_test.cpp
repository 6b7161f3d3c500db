// ExtractIcon over generated NE and PE programs, icon files, program stubs, and files that are
// not programs or are damaged.
#include "core/resource_format.h"
#include "core/resource_table.h"
#include "exe_builder.h"
#include "gdi/icon.h"
#include "shell/icon_catalog.h"
#include "shell/program_stub.h"
#include "shell_fixture.h"
#include "win16/shell.h"

namespace orv::shell::test {
namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 210);
constexpr COLORREF kGold = RGB(220, 180, 0);

struct Shown {
    int width = 0;
    COLORREF colour = 0; // of an opaque pixel
    bool corner_clear = false;
};

Shown shown(HICON h) {
    const gdi::IconImage* image = gdi::icon_image(h);
    if (!image) return {};
    return Shown{image->width(), image->xor_image.pixel(1, 1), image->and_mask.value_at(0, 0) == 1};
}

// Two icons: the first with several images (the 32-pixel 8-bit one should be chosen), the second
// a single 32-bit image with alpha.
const std::vector<IconGroupSpec> kIcons = {
    {{16, 4, kRed}, {32, 4, kGreen}, {32, 8, kBlue}, {48, 8, kRed}},
    {{32, 32, kGold}},
};

// A built-in module's compiled resources (the layout the resource compiler writes) with these icon
// images as icons 1, 2, ...; by default a 16-pixel red one, then a 32-pixel blue one.
std::vector<std::uint8_t> module_blob(std::vector<std::vector<std::uint8_t>> icons = {
                                          icon_image_bytes({16, 4, kRed}),
                                          icon_image_bytes({32, 8, kBlue})}) {
    std::vector<std::uint8_t> b;
    auto u16 = [&](unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const std::uint32_t pool =
        static_cast<std::uint32_t>(core::resfmt::kHeaderSize + icons.size() * core::resfmt::kEntrySize);
    for (char c : core::resfmt::kMagic)
        b.push_back(static_cast<std::uint8_t>(c));
    u16(core::resfmt::kVersion);
    u16(0);
    u32(static_cast<std::uint32_t>(icons.size()));
    u32(pool);
    u32(1);
    std::uint32_t data = pool + 1;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        u32(core::resfmt::kTypeIcon);
        u32(static_cast<std::uint32_t>(i + 1));
        u32(data);
        u32(static_cast<std::uint32_t>(icons[i].size()));
        data += static_cast<std::uint32_t>(icons[i].size());
    }
    b.push_back(0); // an empty name pool
    for (auto& icon : icons)
        b.insert(b.end(), icon.begin(), icon.end());
    return b;
}

class ExtractIconTest : public ShellTest {
  protected:
    void put(const char* dos_name, const std::vector<std::uint8_t>& bytes) {
        write_host_file(root / dos_name, bytes);
    }
    static std::string c(const char* name) { return std::string("C:\\") + name; }
};

TEST_F(ExtractIconTest, WindowsProgramsOfEachFormat) {
    put("NEPROG.EXE", make_ne(kIcons));
    put("PEPROG.EXE", make_pe(kIcons));
    put("PE64.EXE", make_pe(kIcons, true));
    for (const char* name : {"NEPROG.EXE", "PEPROG.EXE", "PE64.EXE"}) {
        SCOPED_TRACE(name);
        std::string path = c(name);
        EXPECT_EQ(ExtractIcon(kInstance, path.c_str(), 0xFFFF), 2);
        HICON first = ExtractIcon(kInstance, path.c_str(), 0);
        ASSERT_GT(first, 1);
        Shown s = shown(first);
        EXPECT_EQ(s.width, 32);
        EXPECT_EQ(s.colour, kBlue);
        EXPECT_TRUE(s.corner_clear);
        HICON second = ExtractIcon(kInstance, path.c_str(), 1);
        ASSERT_GT(second, 1);
        s = shown(second);
        EXPECT_EQ(s.colour, kGold);
        EXPECT_TRUE(s.corner_clear);
        EXPECT_EQ(ExtractIcon(kInstance, path.c_str(), 2), 0);
        DestroyIcon(first);
        DestroyIcon(second);
    }
}

TEST_F(ExtractIconTest, IconFilesStubsAndFilesWithoutIcons) {
    put("ONE.ICO", make_ico({{16, 1, kRed}, {32, 24, kGreen}}));
    put("DOSPROG.EXE", make_dos_program());
    put("README.TXT", std::vector<std::uint8_t>{'h', 'i', '\r', '\n'});
    put("NOICONS.EXE", make_ne({}));
    put("EMPTY.ICO", {});
    write_host_file(root / "WINDOWS" / "STUBMOD.EXE", stub_text("stubmod"));
    write_host_file(root / "WINDOWS" / "OTHER.EXE", stub_text("OTHER"));
    static const std::vector<std::uint8_t> blob = module_blob();
    set_module_resource_lookup([](std::string_view module) -> std::optional<std::span<const std::uint8_t>> {
        if (module == "STUBMOD") return std::span<const std::uint8_t>(blob);
        return std::nullopt;
    });

    struct Case {
        const char* file;
        UINT index;
        int result; // 0 or 1, or -1 for an icon of `width`
        int width;
    };
    const Case cases[] = {
        {"C:\\ONE.ICO", 0, -1, 32},
        {"C:\\ONE.ICO", 0xFFFF, 1, 0},
        {"C:\\ONE.ICO", 1, 0, 0},
        {"C:\\WINDOWS\\STUBMOD.EXE", 0, -1, 16}, // the module's first icon resource
        {"C:\\WINDOWS\\STUBMOD.EXE", 1, -1, 32},
        {"C:\\WINDOWS\\STUBMOD.EXE", 0xFFFF, 2, 0},
        {"C:\\WINDOWS\\STUBMOD.EXE", 2, 0, 0},
        {"C:\\WINDOWS\\OTHER.EXE", 0, 0, 0}, // a module whose resources are unknown
        {"C:\\DOSPROG.EXE", 0, 1, 0},        // not a Windows program
        {"C:\\README.TXT", 0, 1, 0},
        {"C:\\EMPTY.ICO", 0, 1, 0},
        {"C:\\NOICONS.EXE", 0, 0, 0},
        {"C:\\NOICONS.EXE", 0xFFFF, 0, 0},
        {"C:\\MISSING.EXE", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& k : cases) {
        HICON h = ExtractIcon(kInstance, k.file, k.index);
        if (k.result >= 0) {
            EXPECT_EQ(h, k.result) << k.file << " #" << k.index;
        } else {
            ASSERT_GT(h, 1) << k.file << " #" << k.index;
            EXPECT_EQ(shown(h).width, k.width) << k.file << " #" << k.index;
        }
    }
    set_module_resource_lookup(nullptr);
}

// Every cut of a valid program must be read without reaching outside the file: the reader finds
// fewer icons (or none), never more, and never fails loudly.
TEST_F(ExtractIconTest, TruncatedAndCorruptedProgramsAreReadSafely) {
    for (bool pe : {false, true}) {
        std::vector<std::uint8_t> whole = pe ? make_pe(kIcons) : make_ne(kIcons);
        for (std::size_t cut = 0; cut <= whole.size(); cut += 7) {
            std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            MemorySource source(part);
            IconCatalog catalog = read_icon_catalog(source);
            EXPECT_LE(catalog.icons.size(), 2u) << (pe ? "PE" : "NE") << " cut at " << cut;
        }
        // Flipping each byte of the headers and tables in turn.
        for (std::size_t at = 0; at < std::min<std::size_t>(whole.size(), 0x400); ++at) {
            std::vector<std::uint8_t> bad = whole;
            bad[at] ^= 0xFF;
            MemorySource source(bad);
            IconCatalog catalog = read_icon_catalog(source);
            for (const IconRef& icon : catalog.icons)
                for (const IconImageRef& image : icon.images) {
                    EXPECT_LE(image.offset + image.length, bad.size());
                }
        }
    }
    // A damaged file on the drive gives no icon rather than an error.
    std::vector<std::uint8_t> ne = make_ne(kIcons);
    ne.resize(0x90);
    put("CUT.EXE", ne);
    EXPECT_EQ(ExtractIcon(kInstance, "C:\\CUT.EXE", 0), 0);
}

// An 8-bit 32-pixel icon image whose transparent corner pixel keeps the icon's colour in its colour
// bits (as drawing programs often leave it) instead of black.
std::vector<std::uint8_t> icon_with_colour_under_clear_pixel(COLORREF colour) {
    std::vector<std::uint8_t> bytes = icon_image_bytes({32, 8, colour});
    const std::size_t colours_at = 40 + 256 * 4, stride = 32;
    bytes[colours_at + 31 * stride] = 1; // the top row is stored last; its pixel 0 is the clear one
    return bytes;
}

// Draws an icon on a grey square and reads every pixel back.
std::vector<COLORREF> drawn_pixels(HICON icon) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP canvas = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all{0, 0, 32, 32};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &all, grey);
    DrawIcon(dc, 0, 0, icon);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(canvas);
    DeleteDC(dc);
    return pixels;
}

// LoadIcon (the program's own resources) and ExtractIcon (the same module named by its stub on a
// drive) convert the picture in one place: both draw the same pixels, and a transparent pixel shows
// the background even when the picture keeps a colour under it.
TEST_F(ExtractIconTest, LoadIconAndExtractIconDrawTheSamePixels) {
    static const std::vector<std::uint8_t> blob = module_blob({icon_with_colour_under_clear_pixel(kGreen)});
    ASSERT_TRUE(core::attach_resources(kInstance, blob));
    write_host_file(root / "WINDOWS" / "STUBMOD.EXE", stub_text("stubmod"));
    set_module_resource_lookup([](std::string_view module) -> std::optional<std::span<const std::uint8_t>> {
        if (module == "STUBMOD") return std::span<const std::uint8_t>(blob);
        return std::nullopt;
    });
    HICON loaded = LoadIcon(kInstance, MAKEINTRESOURCE(1));
    HICON extracted = ExtractIcon(kInstance, "C:\\WINDOWS\\STUBMOD.EXE", 0);
    set_module_resource_lookup(nullptr);
    ASSERT_NE(loaded, 0);
    ASSERT_GT(extracted, 1);
    std::vector<COLORREF> from_load = drawn_pixels(loaded), from_extract = drawn_pixels(extracted);
    EXPECT_EQ(from_load[0], RGB(128, 128, 128)) << "the transparent corner shows the background";
    EXPECT_EQ(from_load[1], kGreen);
    EXPECT_EQ(from_load, from_extract);
    core::detach_resources(kInstance);
}

} // namespace
} // namespace orv::shell::test
