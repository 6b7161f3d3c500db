// The three resource figures over real drives in temporary folders: the disk figure (also above
// 4 GiB and for a drive that cannot be read), the memory figure following allocations, the
// resource percentage following drawing objects, and the reaction to a changed WIN.INI.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <orvrc/orvantex.h>
#include <string>
#include <vector>

#include "controls/state.h"
#include "core/core_state.h"
#include "core/resource_table.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/formats.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "gdi/state.h"
#include "mainwin/resource_display.h"
#include "resources/orvantex_ids.h"
#include "session/modules.h"
#include "support/temp_folder.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace {

namespace fs = std::filesystem;

// Module handle under which SetUp attaches the program's resources, registers the host class and
// creates every test window; frameState().appInstance is set to the same value, so the display
// code and the test use one instance.
constexpr HINSTANCE kInstance = 0x0480;

using orv_test::TempFolder;

// The host window needs only default handling. The figures live in its three STATIC children,
// which the display code writes to and text() reads back by control ID.
LRESULT figures_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The digits of a figure text, without blanks, separators and unit.
std::uint64_t figure_value(const std::string& text) {
    // Each decimal digit is accumulated in order and any other character is skipped. So "
    // 5,242,880 KB" gives 5242880 and "  9.765 MB" gives 9765, whatever separator WIN.INI sets.
    // The unit is not applied here.
    std::uint64_t v = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') v = v * 10 + static_cast<unsigned>(c - '0');
    return v;
}

class ResourceDisplayTest : public ::testing::Test {
  protected:
    // Every module is reset first so no state from an earlier test leaks in. Drive C: is mounted
    // over a temporary folder before the Windows directory and profile resolver are set up, and
    // before the resources are attached.
    void SetUp() override {
        reset_all();
        orv::controls::register_classes();
        fs::create_directories(tmp.path() / "c");
        fs::create_directories(tmp.path() / "a");
        ASSERT_TRUE(orv::dos::mount('C', tmp.path() / "c", orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        // DosSetDrive counts from 0 for A:, so 2 makes C: current. Later tests use 4 for E: and 0
        // for A:.
        ASSERT_EQ(DosSetDrive(2, nullptr), 0);
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
        frameState().appInstance = kInstance;

        WNDCLASS wc;
        wc.lpfnWndProc = figures_proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "Figures";
        ASSERT_TRUE(RegisterClass(&wc));
        window = CreateWindow("Figures", "Orvantex", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, 0, 0, kInstance,
                              nullptr);
        ASSERT_TRUE(window);
        // The three figure controls start with the text "-", so a test can tell which figures a
        // call rewrote. Their vertical positions are derived from their IDs relative to 457.
        for (int id : {IDC_DISK_FIGURE, IDC_MEMORY_FIGURE, IDC_RESOURCE_FIGURE})
            ASSERT_TRUE(CreateWindow("STATIC", "-", WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 20 * (id - 457), 200,
                                     16, window, static_cast<HMENU>(id), kInstance, nullptr));
    }
    void TearDown() override { reset_all(); }

    // Runs from both SetUp and TearDown, so each test starts and ends with fresh frame, session,
    // GDI, DOS and core state.
    static void reset_all() {
        ResetFrameState();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    // Reads a figure back through the same control ID the display code writes. The 80-byte buffer
    // holds far more than any figure checked here.
    std::string text(int id) const {
        char buffer[80] = {};
        GetDlgItemText(window, id, buffer, sizeof buffer);
        return buffer;
    }

    TempFolder tmp;
    HWND window = 0;
};

TEST_F(ResourceDisplayTest, KilobyteFiguresAreGroupedAndNeverWrap) {
    constexpr std::uint64_t KB = 1024;
    struct Case {
        std::uint64_t bytes;
        const char* shown;
    };
    // Bytes are divided by 1024 and rounded down, so 1023 gives 0 KB and 1,536,000 gives 1500 KB.
    // Counts past 32 bits keep every digit, so 5 TiB gives 5,368,709,120 KB. The leading blanks
    // are part of each expected text.
    const Case cases[] = {
        {0, " 0 KB"},
        {1023, " 0 KB"},
        {1'536'000, "  1,500 KB"},
        {999 * KB, "999 KB"},
        {5ull << 30, "  5,242,880 KB"},                // 5 GiB: beyond 32-bit bytes
        {4'294'967'295ull * KB, "  4,294,967,295 KB"}, // the last figure 32 bits of KB hold
        {4'294'967'296ull * KB, "  4,294,967,296 KB"},
        {5ull << 40, "  5,368,709,120 KB"}, // 5 TiB
    };
    for (const Case& c : cases) {
        // FormatKilobytes writes into the caller's buffer of kKilobytesTextSize and returns text
        // that is compared directly.
        char shown[kKilobytesTextSize];
        EXPECT_STREQ(FormatKilobytes(c.bytes, shown), c.shown) << c.bytes;
    }
    // The separator comes from WIN.INI, also for the digits set behind the grouped rest.
    WriteProfileString("intl", "sThousand", ".");
    char shown[kKilobytesTextSize];
    EXPECT_STREQ(FormatKilobytes(5ull << 40, shown), "  5.368.709.120 KB");
    EXPECT_STREQ(FormatKilobytes(1'536'000, shown), "  1.500 KB");
    // The disk figure switches to megabytes where kilobytes would no longer fit its box.
    EXPECT_STREQ(FormatDiskFigure(9'999'999ull * 1024, shown), "  9.999.999 KB");
    // 10,000,000 KB is the first count shown in megabytes: 10,240,000,000 bytes / 1,048,576 =
    // 9765.625, shown rounded down as 9.765 MB. 9,999,999 KB still shows as kilobytes.
    EXPECT_STREQ(FormatDiskFigure(10'000'000ull * 1024, shown), "  9.765 MB");
    EXPECT_STREQ(FormatDiskFigure(5ull << 40, shown), "  5.242.880 MB");
}

TEST_F(ResourceDisplayTest, DiskFigureShowsTheRealFreeSpaceOfTheCurrentDrive) {
    DOSDISKFREE disk;
    // The reference free space comes straight from DOS, independently of the path the display
    // takes.
    ASSERT_EQ(DosGetDiskFree(0, &disk), 0);
    std::uint64_t freeBytes = 0, totalBytes = 0;
    // GetDiskSpace returns 1 on success and fills both 64-bit counts. Total space can never be
    // below free space.
    ASSERT_EQ(GetDiskSpace(&freeBytes, &totalBytes), 1);
    EXPECT_GT(totalBytes, 0u);
    EXPECT_GE(totalBytes, freeBytes);

    UpdateResourceDisplay(window, 1);
    const std::string shown = text(IDC_DISK_FIGURE);
    // The unit is read from the last three characters. Megabytes are expected exactly when the
    // free kilobytes reach kLargestKilobyteFigure, the same switch FormatDiskFigure applies.
    const bool megabytes = shown.substr(shown.size() - 3) == " MB";
    EXPECT_EQ(megabytes, disk.avail_bytes / 1024 >= kLargestKilobyteFigure) << shown;
    if (!megabytes) {
        EXPECT_EQ(shown.substr(shown.size() - 3), " KB");
    }
    // A megabyte figure is turned back into kilobytes. Its truncation loses under 1 MB, which is
    // far inside the margin below.
    std::uint64_t shownKB = figure_value(shown) * (megabytes ? 1024 : 1);
    // Other programs write to the same host disk meanwhile: compare within a margin far below
    // the 4 GiB a 32-bit figure would lose.
    const std::int64_t margin = 256 << 20;
    std::int64_t difference =
        static_cast<std::int64_t>(shownKB * 1024) - static_cast<std::int64_t>(disk.avail_bytes);
    EXPECT_LT(std::llabs(difference), margin);
    if (disk.avail_bytes <= (5ull << 30)) GTEST_SKIP() << "the host disk has less than 5 GiB free";
    // 4 << 20 KB is exactly 4 GiB. A figure kept in 32 bits of bytes could not pass this check.
    EXPECT_GT(shownKB, 4ull << 20) << "a drive with more than 4 GiB free shows more than 4,194,304 KB";
}

TEST_F(ResourceDisplayTest, FullDriveShowsZeroAndAnUnreadableDriveKeepsItsLastText) {
    orv::dos::MountOptions full;
    full.full = true;
    // E: maps the same folder as C: but is mounted as full, so it reports no free space and the
    // figure reads " 0 KB".
    ASSERT_TRUE(orv::dos::mount('E', tmp.path() / "c", orv::dos::DriveKind::Fixed, "FULL", full));
    ASSERT_EQ(DosSetDrive(4, nullptr), 0);
    UpdateResourceDisplay(window, 1);
    EXPECT_EQ(text(IDC_DISK_FIGURE), " 0 KB");

    orv::dos::MountOptions empty;
    empty.not_ready = true;
    ASSERT_TRUE(orv::dos::mount('A', tmp.path() / "a", orv::dos::DriveKind::Floppy35, "", empty));
    ASSERT_EQ(DosSetDrive(0, nullptr), 0);
    // Both out-pointers aim at one sentinel. A failed read (return 0) must leave it unchanged.
    std::uint64_t untouched = 12345;
    EXPECT_EQ(GetDiskSpace(&untouched, &untouched), 0);
    EXPECT_EQ(untouched, 12345u);
    // The other two figures are reset to "-" so that a changed text proves they were rewritten
    // even though the disk read failed.
    SetDlgItemText(window, IDC_MEMORY_FIGURE, "-");
    SetDlgItemText(window, IDC_RESOURCE_FIGURE, "-");
    UpdateResourceDisplay(window, 1);
    // The unreadable A: leaves the disk text as E: set it.
    EXPECT_EQ(text(IDC_DISK_FIGURE), " 0 KB");
    // The timer's figures go on moving.
    EXPECT_NE(text(IDC_MEMORY_FIGURE), "-");
    EXPECT_NE(text(IDC_RESOURCE_FIGURE), "-");
}

TEST_F(ResourceDisplayTest, WithoutTheDiskFlagOnlyMemoryAndResourcesChange) {
    // With the disk flag 0 the disk text stays at the "-" it was created with. The memory figure
    // equals GetFreeSpace(0) run through the same formatter.
    UpdateResourceDisplay(window, 0);
    EXPECT_EQ(text(IDC_DISK_FIGURE), "-");
    char expected[kKilobytesTextSize];
    EXPECT_EQ(text(IDC_MEMORY_FIGURE), FormatKilobytes(GetFreeSpace(0), expected));
}

TEST_F(ResourceDisplayTest, MemoryFigureFollowsAllocations) {
    UpdateResourceDisplay(window, 0);
    std::uint64_t before = figure_value(text(IDC_MEMORY_FIGURE));
    // A 1 MiB block must lower the figure by exactly 1024 KB. Freeing it must restore the first
    // value.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1024 * 1024);
    ASSERT_TRUE(block);
    UpdateResourceDisplay(window, 0);
    EXPECT_EQ(figure_value(text(IDC_MEMORY_FIGURE)), before - 1024);
    GlobalFree(block);
    UpdateResourceDisplay(window, 0);
    EXPECT_EQ(figure_value(text(IDC_MEMORY_FIGURE)), before);
}

TEST_F(ResourceDisplayTest, ResourcePercentFallsWithDrawingObjectsAndKeepsItsWidth) {
    UINT start = FreeResourcePercent();
    // The shown percentage starts equal to the system-wide resource figure.
    EXPECT_EQ(start, GetFreeSystemResources(GFSR_SYSTEMRESOURCES));
    // Brushes fill the GDI heap until 7 percent are left: the figure is a blank, 7 and "%".
    std::vector<HBRUSH> brushes;
    // The loop stops at 5000 brushes, so a heap that never falls to 7 percent ends the loop and
    // the ASSERT reports it instead of looping forever.
    while (GetFreeSystemResources(GFSR_GDIRESOURCES) > 7 && brushes.size() < 5000)
        brushes.push_back(CreateSolidBrush(RGB(1, 2, 3)));
    ASSERT_EQ(GetFreeSystemResources(GFSR_GDIRESOURCES), 7u);
    EXPECT_EQ(FreeResourcePercent(), 7u) << "the smaller of the GDI and USER figures";
    UpdateResourceDisplay(window, 0);
    // A one-digit percentage keeps its width through a leading blank.
    EXPECT_EQ(text(IDC_RESOURCE_FIGURE), " 7%");
    for (HBRUSH b : brushes)
        DeleteObject(b);
    // Deleting every brush returns the figure to its starting value.
    EXPECT_EQ(FreeResourcePercent(), start);
}

TEST_F(ResourceDisplayTest, WinIniChangeRefreshesTheDiskFigureAndTheExtensionList) {
    WriteProfileString("Extensions", "doc", "write.exe ^.doc");
    // The disk figure, left at "-" by SetUp, is refreshed by the WIN.INI change alone, and the
    // [Extensions] list is reloaded.
    HandleWinIniChange(window);
    EXPECT_NE(text(IDC_DISK_FIGURE), "-");
    char name[16] = "letter.doc";
    EXPECT_EQ(IsAssociatedFile(name), 1);
    // A null value removes the doc key from WIN.INI, so after the next change the extension is no
    // longer associated.
    WriteProfileString("Extensions", "doc", nullptr);
    HandleWinIniChange(window);
    char again[16] = "letter.doc";
    EXPECT_EQ(IsAssociatedFile(again), 0);
}

} // namespace
