// Screenshots of the detail window for the documentation: sorted by size both ways, a
// directory that shows every highlight colour, and the Filter dialog. ORV_DOC_IMAGES names the folder to
// write them to (docs/images when the documentation is refreshed); without it they go to the test's folder.
#include <cstdlib>
#include <memory>
#include <string>

#include "detail/window/detail_rules.h"
#include "detail_window_fixture.h"

namespace detail_test {

class DetailScreenshotTest : public DetailWindowTest {
  protected:
    void SetUp() override {
        DetailWindowTest::SetUp();
        struct File {
            const char* name;
            WORD attrib;
            std::size_t bytes;
            WORD date;
        };
        const File files[] = {
            {"README.TXT", 0x20, 2400, DosDate(1994, 1, 5)},   // archive, new
            {"SETUP.EXE", 0x20, 612000, DosDate(1993, 11, 2)}, // archive, large
            {"CONFIG.SYS", 0x06, 230, DosDate(1992, 4, 14)},   // hidden and system, old
            {"NOTES.DOC", 0x01, 150000, DosDate(1993, 9, 20)}, // read-only, medium
            {"BUDGET.XLS", 0x00, 48213, DosDate(1993, 12, 1)}, // plain
            {"PLAN.ZIP", 0x00, 1048576, DosDate(1993, 6, 30)}, // large
        };
        for (const File& f : files) {
            put(std::string("WORK/") + f.name, f.bytes);
            stamp(std::string("C:\\WORK\\") + f.name, f.date);
            attributes(std::string("C:\\WORK\\") + f.name, f.attrib);
        }
        folder("WORK/LETTERS");
        for (int i = 0; i < 3; ++i)
            put("WORK/LETTERS/L" + std::to_string(i) + ".TXT");
        folder("WORK/ARCHIVE");
    }
    fs::path shot(const std::string& file) {
        const char* folder = std::getenv("ORV_DOC_IMAGES");
        fs::path path = folder ? fs::path(folder) / file : tmp.path() / file;
        idle();
        UpdateWindow(detail());
        UpdateWindow(list());
        EXPECT_EQ(a.screenshot(path), "");
        EXPECT_GT(fs::file_size(path), 1000u);
        return path;
    }

    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
};

TEST_F(DetailScreenshotTest, BothSortDirectionsAndTheHighlightColours) {
    open_main();
    settings().sortType = kSortSize;
    settings().sortDescending = 0;
    ASSERT_NE(OpenDetailWindow(main), 0);
    idle();
    shot("detail-size-ascending.png");
    const auto ascending = names();

    settings().sortDescending = 1;
    command(CMD_REFILL_DETAIL);
    shot("detail-size-descending.png");
    EXPECT_NE(names(), ascending);

    settings().sortType = kSortAlphabetic;
    settings().sortDescending = 0;
    command(CMD_REFILL_DETAIL);
    // Select one entry so that the reversed name shows too.
    SendMessage(list(), LB_SETSEL, TRUE, 4);
    shot("detail-highlights.png");

    command(CMD_DETAIL_FILTER);
    ASSERT_NE(FindWindow(nullptr, "Include File Types in Display"), 0);
    shot("detail-filter.png");
}

} // namespace detail_test
