// ExtractIcon over programs and icon files that nobody here wrote: the NSIS installer stubs (PE32
// and PE32+) and two of its icon files, kept with the icon reader's fuzz seeds
// (fuzz/shell/corpus/exe_icons/; fuzz/shell/corpus/README.md names their source and licence).
#include <fstream>
#include <iterator>
#include <set>

#include "gdi/icon.h"
#include "shell_fixture.h"
#include "win16/shell.h"

namespace orv::shell::test {
namespace {

const fs::path kSeeds = fs::path(ORV_SOURCE_DIR) / "fuzz" / "shell" / "corpus" / "exe_icons";

std::vector<std::uint8_t> read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RealProgramIcons : public ShellTest {};

TEST_F(RealProgramIcons, EachFileGivesItsFirstIconAsARealPicture) {
    struct Case {
        const char* seed;
        const char* dos_name;
        int width; // of the image ExtractIcon chooses
    } cases[] = {
        {"nsis-zlib-x86-ansi.exe", "NSIS32.EXE", 32},
        {"nsis-zlib-amd64-unicode.exe", "NSIS64.EXE", 32},
        {"classic-install.ico", "CLASSIC.ICO", 32},
        {"arrow-install.ico", "ARROW.ICO", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        const std::vector<std::uint8_t> bytes = read_all(kSeeds / c.seed);
        ASSERT_GT(bytes.size(), 1000u) << "missing seed " << (kSeeds / c.seed);
        write_host_file(root / c.dos_name, bytes);
        const std::string path = std::string("C:\\") + c.dos_name;
        EXPECT_GE(ExtractIcon(kInstance, path.c_str(), 0xFFFF), 1);
        HICON icon = ExtractIcon(kInstance, path.c_str(), 0);
        ASSERT_GT(icon, 1);
        const gdi::IconImage* image = gdi::icon_image(icon);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.width);
        // A drawn picture: some pixels see-through, and the opaque ones in several colours.
        int clear = 0;
        std::set<COLORREF> colours;
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                if (image->and_mask.value_at(x, y) == 1)
                    ++clear;
                else
                    colours.insert(image->xor_image.pixel(x, y));
            }
        }
        EXPECT_GT(clear, 0);
        EXPECT_LT(clear, image->width() * image->height());
        EXPECT_GE(colours.size(), 3u);
        DestroyIcon(icon);
    }
}

} // namespace
} // namespace orv::shell::test
