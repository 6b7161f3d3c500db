// Drop blocks: the exact 16-bit layout, reading them back, damaged blocks, and the posted drop.
#include <cstring>

#include "core/memory.h"
#include "shell/drop.h"
#include "shell_fixture.h"
#include "win16/shell.h"

namespace orv::shell::test {
namespace {

// Copies the whole block, as long as GlobalSize reports, so the test can compare the drop block's
// exact layout byte for byte.
std::vector<std::uint8_t> bytes_of(HGLOBAL h) {
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(h));
    std::vector<std::uint8_t> out(p, p + GlobalSize(h));
    GlobalUnlock(h);
    return out;
}

// Builds a moveable, shareable block holding exactly the given bytes, so a damaged drop block can
// be handed to the readers. An empty vector skips the copy, so nothing is written through the
// lock.
HGLOBAL block_of(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
    if (!bytes.empty()) std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

using DropBlocks = ShellTest;

TEST_F(DropBlocks, BuiltInTheSixteenBitLayoutAndReadBack) {
    HDROP drop = make_drop_block({"C:\\DOCS\\A.TXT", "C:\\B"}, POINT{-3, 40}, true);
    ASSERT_NE(drop, 0);
    EXPECT_TRUE(GlobalFlags(drop) & GMEM_DDESHARE);
    // Header of 8 bytes: first-path offset 8, x = -3 as 0xFFFD, y = 40, then the flag 1 from the
    // `true` argument. Each path follows with its zero, then one extra zero: 8 + 14 + 5 + 1 = 28
    // bytes.
    const std::vector<std::uint8_t> expected = {
        8,   0,   0xFD, 0xFF, 40,  0,   1,   0, // first path at 8; x = -3, y = 40; outside the client area
        'C', ':', '\\', 'D',  'O', 'C', 'S', '\\', 'A', '.', 'T', 'X', 'T', 0, 'C', ':', '\\', 'B', 0, 0};
    EXPECT_EQ(bytes_of(drop), expected);

    // Index 0xFFFF asks for the number of paths instead of a path.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 13u); // a length without a buffer
    char buffer[128];
    EXPECT_EQ(DragQueryFile(drop, 1, buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "C:\\B");
    // A 6-byte buffer holds 5 characters and the zero, so the count returned is the 5 copied, not
    // the full 13.
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 6), 5u); // cut to the buffer
    EXPECT_STREQ(buffer, "C:\\DO");
    // An index past the last path gives 0.
    EXPECT_EQ(DragQueryFile(drop, 2, buffer, sizeof buffer), 0u);
    POINT pt;
    // The point comes back filled even though the call returns false, because the header's flag
    // marks it as outside the client area.
    EXPECT_FALSE(DragQueryPoint(drop, &pt));
    EXPECT_EQ(pt.x, -3);
    EXPECT_EQ(pt.y, 40);
    // DragFinish frees the block, so GlobalSize then reports 0.
    DragFinish(drop);
    EXPECT_EQ(GlobalSize(drop), 0u);
}

TEST_F(DropBlocks, DamagedBlocksAreReadOnlyAsFarAsTheyGo) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        UINT count;
        const char* first; // nullptr: no first path
    };
    // Each case gives how many paths the damaged block still yields and its first path. For
    // example, offset 10 skips "xx" to reach "Q", an offset of 4 points into the header and is
    // refused, and a path running to the block's end is still read.
    const Case cases[] = {
        {"shorter than the header", {8, 0, 0, 0, 0, 0}, 0, nullptr},
        {"first path beyond the block", {40, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0}, 0, nullptr},
        {"first path inside the header", {4, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0}, 0, nullptr},
        {"header only", {8, 0, 0, 0, 0, 0, 0, 0}, 0, nullptr},
        {"no final zero", {8, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 'B', 0}, 2, "A"},
        {"a path without its zero", {8, 0, 0, 0, 0, 0, 0, 0, 'A', 'B', 'C'}, 1, "ABC"},
        {"a later first offset", {10, 0, 0, 0, 0, 0, 0, 0, 'x', 'x', 'Q', 0, 0}, 1, "Q"},
    };
    for (const Case& c : cases) {
        HGLOBAL h = block_of(c.bytes);
        EXPECT_EQ(DragQueryFile(h, 0xFFFF, nullptr, 0), c.count) << c.what;
        // Pre-filled so that a path written into it shows as a changed string.
        char buffer[16] = "unchanged";
        UINT n = DragQueryFile(h, 0, buffer, sizeof buffer);
        if (c.first) {
            EXPECT_EQ(n, std::strlen(c.first)) << c.what;
            EXPECT_STREQ(buffer, c.first) << c.what;
        } else {
            EXPECT_EQ(n, 0u) << c.what;
        }
        GlobalFree(h);
    }
    // A null handle gives no paths and a false point query.
    EXPECT_EQ(DragQueryFile(0, 0xFFFF, nullptr, 0), 0u);
    POINT pt;
    EXPECT_FALSE(DragQueryPoint(0, &pt));
}

// Only the default handling: the test takes WM_DROPFILES straight from the queue and never
// dispatches it.
LRESULT target_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(DropBlocks, APostedDropReachesTheTargetWithItsPoint) {
    register_class("Target", target_proc);
    HWND target = top("Target", "Trash");
    DragAcceptFiles(target, TRUE);
    EXPECT_TRUE(GetWindowLong(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    // The drop below is still posted after the flag is cleared, so post_drop does not depend on
    // WS_EX_ACCEPTFILES.
    DragAcceptFiles(target, FALSE);
    EXPECT_FALSE(GetWindowLong(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    ASSERT_TRUE(post_drop(target, {"C:\\X.TXT"}, POINT{5, 6}));
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, target, WM_DROPFILES, WM_DROPFILES, PM_REMOVE | PM_NOYIELD));
    HDROP drop = m.wParam;
    // The posted block belongs to the target window's task, not the poster's, so the target can
    // free it with DragFinish.
    EXPECT_EQ(core::block_owner(drop), GetWindowTask(target));
    POINT pt;
    EXPECT_TRUE(DragQueryPoint(drop, &pt));
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 6);
    char path[128];
    DragQueryFile(drop, 0, path, sizeof path);
    EXPECT_STREQ(path, "C:\\X.TXT");
    DragFinish(drop);

    // A point outside the client area sets the flag.
    ASSERT_TRUE(post_drop(target, {"C:\\X.TXT"}, POINT{-1, 6}));
    ASSERT_TRUE(PeekMessage(&m, target, WM_DROPFILES, WM_DROPFILES, PM_REMOVE | PM_NOYIELD));
    EXPECT_FALSE(DragQueryPoint(m.wParam, &pt));
    DragFinish(m.wParam);
    // A handle that names no window makes post_drop fail.
    EXPECT_FALSE(post_drop(0x7777, {"C:\\X.TXT"}, POINT{0, 0}));
}

} // namespace
} // namespace orv::shell::test
