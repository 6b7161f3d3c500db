/*
 * Checks that typed handle tables give out nonzero handles tied to their kind. A table finds
 * nothing for zero, for stale handles or for handles of another kind, and it does not reuse a
 * freed value at once. All tables draw from one HandleSpace, and this test fills it with 65534
 * handles before the next add fails.
 */
#include <gtest/gtest.h>

#include "core/handle_table.h"

using orv::core::HandleKind;
using orv::core::HandleSpace;
using orv::core::HandleTable;

namespace {
struct Thing {
    int value;
};
} // namespace

TEST(HandleTable, StaleAndForeignHandlesFindNothing) {
    HandleTable<Thing> things(HandleKind::Other);
    HandleTable<Thing> others(HandleKind::Pen);
    HANDLE a = things.add(std::make_unique<Thing>(Thing{1}));
    HANDLE b = others.add(std::make_unique<Thing>(Thing{2}));
    ASSERT_NE(a, 0);
    ASSERT_NE(a, b);
    EXPECT_EQ(things.get(a)->value, 1);
    EXPECT_EQ(things.get(b), nullptr); // foreign kind
    EXPECT_EQ(things.get(0), nullptr);
    EXPECT_TRUE(things.remove(a));
    EXPECT_EQ(things.get(a), nullptr); // stale
    EXPECT_FALSE(things.remove(a));
    HANDLE c = things.add(std::make_unique<Thing>(Thing{3}));
    EXPECT_NE(c, a); // a freed value is not handed out again at once
}

TEST(HandleTable, SpaceRunsOutCleanly) {
    // HandleSpace is a single shared instance, so it is reset first to start from a known count.
    // 65534 adds succeed, the next returns 0, and clear gives every value back.
    HandleSpace::instance().reset();
    HandleTable<Thing> many(HandleKind::Other);
    for (int i = 0; i < 65534; ++i)
        ASSERT_NE(many.add(std::make_unique<Thing>(Thing{i})), 0);
    EXPECT_EQ(many.add(std::make_unique<Thing>(Thing{0})), 0);
    many.clear();
    EXPECT_EQ(HandleSpace::instance().in_use(), 0u);
}
