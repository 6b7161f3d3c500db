/*
 * Tests the emulated global and local heaps: exact sizes, lock counts and flags, discarding and
 * reallocation, and quiet failure on bad handles. It also covers injected allocation failures, a
 * bounded pool, and the freeing of a task's blocks when the task ends. Blocks belong to the task
 * set with set_current_task, and reset_module clears all state before and after each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/core_state.h"
#include "core/debug.h"
#include "core/memory.h"
#include "win16/kernel.h"

using namespace orv::core;

namespace {
class Memory : public ::testing::Test {
  protected:
    void SetUp() override { reset_module(); }
    void TearDown() override { reset_module(); }
};

// Checks the half-open range [from, to), and an empty range counts as a match.
bool all_bytes(const void* p, std::size_t from, std::size_t to, unsigned char value) {
    auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = from; i < to; ++i) {
        if (bytes[i] != value) return false;
    }
    return true;
}
} // namespace

TEST_F(Memory, SizesAreExactAndLargeBlocksWork) {
    // Sizes run from 1 byte up past 64 KB and on to more than 3 MB, and each block must report
    // exactly the size asked for.
    for (DWORD size : {1u, 7u, 65535u, 65582u, 3u * 1024 * 1024 + 1}) {
        HGLOBAL h = GlobalAlloc(GHND, size);
        ASSERT_NE(h, 0) << size;
        EXPECT_EQ(GlobalSize(h), size);
        auto* p = static_cast<unsigned char*>(GlobalLock(h));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(all_bytes(p, 0, size, 0));
        p[size - 1] = 0x5A; // the last byte is ours
        // An address inside the block maps back to it, and the test expects both words of the
        // result to hold the handle.
        EXPECT_EQ(GlobalHandle(p + size - 1), MAKELONG(h, h));
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), 0);
    }
    EXPECT_EQ(memory_in_use(), 0u);
}

TEST_F(Memory, LockCountsAndFlags) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_DISCARDABLE, 10);
    ASSERT_NE(h, 0);
    void* p1 = GlobalLock(h);
    void* p2 = GlobalLock(h);
    EXPECT_EQ(p1, p2);
    // The low byte of the flags is the lock count, 2 after two locks, and the attribute bits given
    // at allocation sit beside it.
    EXPECT_EQ(GlobalFlags(h), 2u | GMEM_DDESHARE | GMEM_DISCARDABLE);
    // GlobalFree returns 0 on success and returns the handle when it refuses.
    EXPECT_EQ(GlobalFree(h), h) << "a locked block is not freed";
    EXPECT_NE(GlobalUnlock(h), 0) << "still locked once";
    EXPECT_EQ(GlobalUnlock(h), 0);
    EXPECT_EQ(GlobalUnlock(h), 0) << "no count below zero";
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);

    // A fixed block is always where it is: locking does not count.
    HGLOBAL f = GlobalAlloc(GMEM_FIXED, 4);
    ASSERT_NE(GlobalLock(f), nullptr);
    EXPECT_EQ(GlobalFlags(f), 0u);
    EXPECT_EQ(GlobalFree(f), 0);

    // Discarding keeps the handle; the block has no memory until it is reallocated.
    EXPECT_EQ(GlobalDiscard(h), h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDED, GMEM_DISCARDED);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_ZEROINIT), h);
    EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDED, 0u);
    EXPECT_EQ(GlobalSize(h), 8u);
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST_F(Memory, BadHandlesFailQuietly) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    HLOCAL l = LocalAlloc(LMEM_MOVEABLE, 16);
    EXPECT_EQ(GlobalFree(h), 0);
    // A local handle fails with the global functions just as null and stale handles do, yet it
    // stays a live local block, as LocalSize shows below.
    for (HGLOBAL bad : {HGLOBAL(0), h, HGLOBAL(l)}) { // null, stale, and a local handle
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalReAlloc(bad, 32, 0), 0);
        EXPECT_EQ(GlobalUnlock(bad), 0);
    }
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalFree(l), l);
    EXPECT_EQ(LocalSize(l), 16u);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), 0) << "a fixed block of no bytes cannot exist";
    int on_stack = 0;
    // An address the heap never gave out maps to no handle.
    EXPECT_EQ(GlobalHandle(&on_stack), 0u);
}

TEST_F(Memory, ReAllocKeepsContentAndZeroFillsOnRequest) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(h), "abcd", 4);
    GlobalUnlock(h);
    // Grown step by step as the program's lists grow, with and without zero fill.
    DWORD size = 4;
    for (int step = 0; step < 40; ++step) {
        // Forty steps of 192 bytes grow the block from 4 to 7684 bytes, with zero fill on even
        // steps and none on odd ones.
        DWORD next = size + 192;
        bool zero = step % 2 == 0;
        ASSERT_EQ(GlobalReAlloc(h, next, zero ? GMEM_MOVEABLE | GMEM_ZEROINIT : GMEM_MOVEABLE), h);
        auto* p = static_cast<unsigned char*>(GlobalLock(h));
        ASSERT_EQ(std::memcmp(p, "abcd", 4), 0) << step;
        if (zero)
            EXPECT_TRUE(all_bytes(p, size, next, 0)) << step;
        else
            EXPECT_FALSE(all_bytes(p, size, next, 0)) << "no zero fill unless asked";
        // The new bytes are dirtied so that a later zero-filled growth must clear them itself.
        std::memset(p + size, 0x77, next - size); // dirty the new part
        GlobalUnlock(h);
        size = next;
    }
    // Shrinking and growing back must not reveal the old bytes when zero fill is asked.
    ASSERT_EQ(GlobalReAlloc(h, 10, 0), h);
    ASSERT_EQ(GlobalReAlloc(h, 100, GMEM_ZEROINIT), h);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
    // Bytes 10 to 99 were last written as 0x77 in the loop, and zero fill on the regrowth must
    // make them read 0.
    EXPECT_TRUE(all_bytes(p, 10, 100, 0));
    GlobalUnlock(h);
    EXPECT_EQ(GlobalSize(h), 100u);
    // memory_in_use counts only the bytes of live blocks, which is 100 after the regrowth.
    EXPECT_EQ(memory_in_use(), 100u);

    // Only the attributes change with GMEM_MODIFY.
    EXPECT_EQ(GlobalReAlloc(h, 5, GMEM_MODIFY | GMEM_DISCARDABLE), h);
    EXPECT_EQ(GlobalSize(h), 100u);
    EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDABLE, GMEM_DISCARDABLE);
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST_F(Memory, FailureInjection) {
    // Allocations are counted from here: GlobalAlloc is the first, LocalAlloc the second, and the
    // first GlobalReAlloc the third. That third one fails once and leaves the block as it was.
    fail_allocation_number(3);
    HGLOBAL a = GlobalAlloc(GHND, 10);
    HLOCAL b = LocalAlloc(LHND, 10);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_EQ(GlobalReAlloc(a, 20, 0), 0) << "the third allocation, a reallocation, fails";
    EXPECT_EQ(GlobalSize(a), 10u) << "the block is unchanged";
    EXPECT_EQ(GlobalReAlloc(a, 20, 0), a) << "only once";

    // Requests above 65535 bytes fail, both for new blocks and for growth, until
    // clear_allocation_failures.
    fail_allocations_above(65535);
    EXPECT_NE(GlobalAlloc(GHND, 65535), 0);
    EXPECT_EQ(GlobalAlloc(GHND, 65536), 0);
    EXPECT_EQ(GlobalReAlloc(a, 70000, 0), 0);
    EXPECT_EQ(GlobalReAlloc(a, 0, GMEM_MODIFY | GMEM_DISCARDABLE), a) << "attribute changes never fail";
    clear_allocation_failures();
    EXPECT_NE(GlobalAlloc(GHND, 65536), 0);

    // The pool: GetFreeSpace is consistent with what is allocated, and exhaustion fails.
    set_memory_pool_size(1 << 20);
    DWORD before = GetFreeSpace(0);
    HGLOBAL c = GlobalAlloc(GMEM_MOVEABLE, 1000);
    EXPECT_EQ(GetFreeSpace(0), before - 1000);
    // Once 1000 bytes are taken, asking for the whole earlier free space fails, and freeing the
    // block brings the free space back to its earlier figure.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, before), 0);
    GlobalFree(c);
    EXPECT_EQ(GetFreeSpace(0), before);
}

TEST_F(Memory, TaskEndFreesBlocksExceptSharedOnesTaken) {
    set_current_task(0x20);
    HGLOBAL own = GlobalAlloc(GHND, 10);
    HLOCAL own_local = LocalAlloc(LHND, 10);
    HGLOBAL taken = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 10);
    HGLOBAL shared_not_taken = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 10);
    HGLOBAL not_shared = GlobalAlloc(GMEM_MOVEABLE, 10);
    GlobalLock(own); // left locked: freed all the same
    set_current_task(0x30);
    HGLOBAL other = GlobalAlloc(GHND, 10);

    // give_block moves a GMEM_DDESHARE global block to another task, while unshared blocks and
    // local handles stay with their owner.
    EXPECT_TRUE(give_block(taken, 0x30));
    EXPECT_FALSE(give_block(not_shared, 0x30)) << "only shareable blocks change hands";
    EXPECT_FALSE(give_block(own_local, 0x30));
    EXPECT_EQ(block_owner(taken), 0x30);

    testing::internal::CaptureStderr();
    set_debug_channels("heap");
    // Task 0x20 still owns own, own_local, shared_not_taken and not_shared, hence 4, while the
    // given block survives. The heap channel reports the leftover global and local blocks.
    EXPECT_EQ(free_task_memory(0x20), 4u);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("task 0x0020 ended with global block"), std::string::npos) << report;
    EXPECT_NE(report.find("task 0x0020 ended with local block"), std::string::npos) << report;

    for (HANDLE gone : {own, shared_not_taken, not_shared})
        EXPECT_EQ(GlobalSize(gone), 0u);
    EXPECT_EQ(LocalSize(own_local), 0u);
    EXPECT_EQ(GlobalSize(taken), 10u);
    EXPECT_EQ(GlobalSize(other), 10u);
    testing::internal::CaptureStderr();
    // Task 0x30 ends with other and taken, which leaves nothing in use.
    EXPECT_EQ(free_task_memory(0x30), 2u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0x0030"), std::string::npos);
    EXPECT_EQ(memory_in_use(), 0u);
}

TEST_F(Memory, LocalBlocks) {
    HLOCAL h = LocalAlloc(LHND, 300);
    ASSERT_NE(h, 0);
    auto* p = static_cast<char*>(LocalLock(h));
    EXPECT_TRUE(all_bytes(p, 0, 300, 0));
    EXPECT_EQ(LocalHandle(p + 299), h);
    // A flags value of 1 is the single lock, so LocalFree refuses and returns the handle. After
    // the unlock, the block can change its attributes, be discarded and grow again under the same
    // handle.
    EXPECT_EQ(LocalFlags(h), 1u);
    EXPECT_EQ(LocalFree(h), h);
    EXPECT_EQ(LocalUnlock(h), 0);
    EXPECT_EQ(LocalReAlloc(h, 0, LMEM_MODIFY | LMEM_DISCARDABLE), h);
    EXPECT_EQ(LocalFlags(h), LMEM_DISCARDABLE);
    EXPECT_EQ(LocalDiscard(h), h);
    EXPECT_EQ(LocalFlags(h), LMEM_DISCARDABLE | LMEM_DISCARDED);
    EXPECT_EQ(LocalReAlloc(h, 40, LMEM_ZEROINIT), h);
    EXPECT_EQ(LocalSize(h), 40u);
    EXPECT_EQ(LocalFree(h), 0);
    EXPECT_EQ(LocalSize(h), 0u);
}
