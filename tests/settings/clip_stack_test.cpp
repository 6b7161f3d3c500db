// The clipboard history list operations the settings file relies on.
#include "core/core_state.h"
#include "settings/settings_fixture.h"

using namespace orvantex; // the program under test

namespace {

using namespace settings_test;

using ClipStack = SettingsTest;

// The three stored bytes include an embedded zero, and the block is one byte longer for the added
// terminating zero. Number 2 does not exist, so it gives 0 for both data and format.
TEST_F(ClipStack, LoadedEntriesKeepTheirBytesAndAnAddedZero) {
    const std::string data("a\0b", 3);
    add(1, data, kClipText, "Source<<Parent");
    ClipEntry* entry = EntryByNumber(ClipStackOf(record), 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(GlobalSize(entry->data), 4u);
    const auto* bytes = static_cast<const char*>(GlobalLock(entry->data));
    EXPECT_EQ(std::string(bytes, 4), std::string("a\0b\0", 4));
    GlobalUnlock(entry->data);
    EXPECT_EQ(EntryData(ClipStackOf(record), 1), entry->data);
    EXPECT_EQ(EntryFormat(ClipStackOf(record), 1), kClipText);
    EXPECT_EQ(EntryData(ClipStackOf(record), 2), 0);
    EXPECT_EQ(EntryFormat(ClipStackOf(record), 2), 0);
}

TEST_F(ClipStack, NumbersOutsideTheDepthGiveNoEntry) {
    // With a depth of 3, valid numbers run from 1 to 3, so 0 and 4 give no entry.
    record.stackDepth = 3;
    for (int n = 1; n <= 3; ++n)
        add(n, "x", kClipText, "s");
    EXPECT_EQ(EntryByNumber(ClipStackOf(record), 0), nullptr);
    EXPECT_EQ(EntryByNumber(ClipStackOf(record), 4), nullptr);
    EXPECT_NE(EntryByNumber(ClipStackOf(record), 3), nullptr);
}

// Removing entry 2 of five shifts entries 3 to 5 down by one, so "entry 5" becomes number 4.
TEST_F(ClipStack, RemovingAnEntryRenumbersTheOnesAboveIt) {
    for (int n = 1; n <= 5; ++n)
        add(n, "entry " + std::to_string(n), kClipText, "s");
    RemoveEntry(ClipStackOf(record), 2);
    const auto entries = stack();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].data, "entry 1");
    EXPECT_EQ(entries[1].data, "entry 3");
    EXPECT_EQ(entries[3].data, "entry 5");
    EXPECT_EQ(entries[3].number, 4);
    // The list stays linked both ways after removing the head.
    RemoveEntry(ClipStackOf(record), 1);
    ASSERT_NE(record.stackHead, nullptr);
    EXPECT_EQ(record.stackHead->prev, nullptr);
    EXPECT_EQ(record.stackHead->next->prev, record.stackHead);
    EXPECT_EQ(stack().size(), 3u);
}

TEST_F(ClipStack, ReleasingTheListFreesEveryBlock) {
    // Each add takes three global blocks (the entry, its data and its source), so three adds give
    // 9.
    const auto before = orv::core::core_state().memory.global.count();
    for (int n = 1; n <= 3; ++n)
        add(n, "x", kClipText, "s");
    EXPECT_EQ(orv::core::core_state().memory.global.count(), before + 9); // entry, data and source each
    ReleaseAllEntries(ClipStackOf(record));
    EXPECT_EQ(record.stackHead, nullptr);
    EXPECT_EQ(orv::core::core_state().memory.global.count(), before);
}

TEST_F(ClipStack, NoMemoryLeavesTheStackAsItWas) {
    add(1, "kept", kClipText, "s");
    const auto before = orv::core::core_state().memory.global.count();
    // Failing allocation 1, 2 and then 3 makes each of the three blocks fail in turn.
    // AddLoadedEntry returns 0, the block count returns to before, and the stack keeps its single
    // entry.
    for (int failing = 1; failing <= 3; ++failing) {
        orv::core::fail_allocation_number(static_cast<std::uint64_t>(failing));
        EXPECT_EQ(AddLoadedEntry(ClipStackOf(record), 2, "new", 3, "s", kClipText), 0) << failing;
        orv::core::clear_allocation_failures();
        EXPECT_EQ(orv::core::core_state().memory.global.count(), before) << failing;
        EXPECT_EQ(stack().size(), 1u);
    }
}

} // namespace
