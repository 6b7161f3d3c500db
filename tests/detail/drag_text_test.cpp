// The drag list's text and the paths read back from it, and the WM_DROPFILES block as the layer's
// DragQueryFile and DragQueryPoint read it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/memory.h"
#include "detail/drag/drag_text.h"
#include "detail/drag/drop_block.h"
#include "win16/windows.h"

using namespace orvantex;

namespace {

// One row per selection: the directory and chosen names, the single text they should join into,
// and each full path read back from that text by index.
struct FileDragCase {
    const char* what;
    std::string directory;
    std::vector<std::string> names;
    std::string text;
    std::vector<std::string> paths;
};

TEST(DragText, FileListTextsAndTheirPaths) {
    const FileDragCase cases[] = {
        {"one file in the root keeps one backslash", "c:\\", {"a.txt"}, "c:\\a.txt", {"c:\\a.txt"}},
        {"one file in a subdirectory", "c:\\dos", {"a.txt"}, "c:\\dos\\a.txt", {"c:\\dos\\a.txt"}},
        {"two files in a subdirectory",
         "c:\\dos",
         {"a.txt", "b.txt"},
         "c:\\dos a.txt b.txt",
         {"c:\\dos\\a.txt", "c:\\dos\\b.txt"}},
        {"two files in the root", "c:\\", {"a.txt", "b.txt"}, "c:\\ a.txt b.txt", {"c:\\a.txt", "c:\\b.txt"}},
        {"a directory keeps its brackets",
         "c:\\work",
         {"[sub]", "x.bat"},
         "c:\\work [sub] x.bat",
         {"c:\\work\\[sub]", "c:\\work\\x.bat"}},
        {"nothing selected", "c:\\work", {}, "c:\\work", {}},
    };
    // With no names the text is just the directory and the path loop never runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto text = FileDragText(c.directory, c.names);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);
        for (std::size_t i = 0; i < c.paths.size(); ++i)
            EXPECT_EQ(FileDragPath(*text, i), c.paths[i]) << i;
        // Reading one index past the last path gives an empty string; this is checked only when
        // the text holds several names.
        if (c.names.size() > 1) {
            EXPECT_EQ(FileDragPath(*text, c.paths.size()), "");
        }
    }
}

// The text may reach the limit exactly, and one character more makes FileDragText return no value
// at all rather than a shortened text.
TEST(DragText, TheTextStopsAtItsLimit) {
    // "c:\d" and 1,590 blanks and names of 9 characters make 15,904; one name less fits.
    const std::string directory = "c:\\d";
    std::vector<std::string> names(1589, "abcde.txt");
    const std::size_t length = directory.size() + names.size() * 10;
    ASSERT_LE(length, kDragTextLimit);
    // The directory plus 1,589 blank-and-name pairs is 4 + 15,890 characters, and the final name,
    // with its own blank, fills what is left up to kDragTextLimit exactly.
    names.push_back(std::string(kDragTextLimit - length - 1, 'x'));
    auto text = FileDragText(directory, names);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), kDragTextLimit);
    names.back() += 'x';
    EXPECT_FALSE(FileDragText(directory, names).has_value());
}

// A 303-character directory gives paths longer than the cap, so both the file-list reader and the
// search reader return just kDropPathLimit characters.
TEST(DragText, PathsAreCutAt199Characters) {
    const std::string deep = "c:\\" + std::string(300, 'd');
    EXPECT_EQ(FileDragPath(deep + " a.txt b.txt", 0).size(), kDropPathLimit);
    EXPECT_EQ(SearchDragPath(deep, 0).size(), kDropPathLimit);
}

TEST(DragText, SearchHitsAreBlankSeparatedPaths) {
    const auto text = SearchDragText({"c:\\a\\one.txt", "c:\\b\\two.txt"});
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "c:\\a\\one.txt c:\\b\\two.txt");
    EXPECT_EQ(SearchDragPath(*text, 0), "c:\\a\\one.txt");
    EXPECT_EQ(SearchDragPath(*text, 1), "c:\\b\\two.txt");
    EXPECT_EQ(SearchDragPath(*text, 2), "");
    // Two thousand 12-character paths with blanks between them would be far too long, so no text
    // comes back.
    EXPECT_FALSE(SearchDragText(std::vector<std::string>(2000, "c:\\abc\\d.txt")).has_value());
}

// Core memory is reset before and after each test, so the in-use count and any allocation failure
// setting do not carry over between tests.
class DropBlockTest : public ::testing::Test {
  protected:
    void SetUp() override { orv::core::reset_module(); }
    void TearDown() override { orv::core::reset_module(); }
};

TEST_F(DropBlockTest, TheLayerReadsTheBlockAsLaidOut) {
    HGLOBAL block = MakeDropBlock(POINT{-5, 300}, true, {"c:\\dos\\a.txt", "c:\\dos\\[sub]"});
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalFlags(block) & GMEM_DDESHARE, GMEM_DDESHARE);
    // The header word by word, then the paths and the closing zero.
    const std::string paths("c:\\dos\\a.txt\0c:\\dos\\[sub]\0\0", 27);
    // The block is an 8-byte header followed by the paths, each ending in a zero, plus one more
    // zero after the last, which is 27 bytes here.
    ASSERT_EQ(GlobalSize(block), 8u + paths.size());
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    const BYTE header[8] = {8, 0, 0xFB, 0xFF, 44, 1, 1, 0};
    EXPECT_EQ(std::memcmp(bytes, header, 8), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 8, paths.size()), paths);
    GlobalUnlock(block);

    // Index 0xFFFF asks DragQueryFile for the number of paths rather than one path.
    EXPECT_EQ(DragQueryFile(block, 0xFFFF, nullptr, 0), 2u);
    char path[200];
    // The returned 12 is the length of "c:\dos\[sub]" without its terminating zero.
    EXPECT_EQ(DragQueryFile(block, 1, path, sizeof path), 12u);
    EXPECT_STREQ(path, "c:\\dos\\[sub]");
    POINT p{};
    EXPECT_FALSE(DragQueryPoint(block, &p)); // outside the client area
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.y, 300);
    DragFinish(block);
}

TEST_F(DropBlockTest, AFailedGrowthLeavesNothingAllocated) {
    // The header and the first path fit; growing it by the second does not.
    const std::uint64_t before = orv::core::memory_in_use();
    // The cap of 14 bytes covers the header, "c:\a" with its zero, and the closing zero, but not
    // the longer second path.
    orv::core::fail_allocations_above(8 + 1 + 5);
    EXPECT_EQ(MakeDropBlock(POINT{1, 1}, false, {"c:\\a", "c:\\bbbbbbbb"}), 0);
    orv::core::clear_allocation_failures();
    // The in-use count returning to its earlier value shows that the partly built block was
    // released.
    EXPECT_EQ(orv::core::memory_in_use(), before);
}

} // namespace
