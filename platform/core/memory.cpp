/*
 * Manages the blocks of two heaps, global and local. In each MemoryHeap, a HandleTable owns the
 * MemoryBlock records, and an address map lets handle_of find the block holding a pointer. Every
 * nonzero allocation and every resize passes through allocation_allowed, which applies the test
 * hooks and the pool size to the byte count kept in MemoryState. Every release goes through
 * release_storage, which keeps that count and the address map in step. Each block records the task
 * current when it was allocated, so free_task_memory can reclaim a task's blocks when it ends.
 */
#include "core/memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/atoms.h"
#include "core/core_state.h"
#include "core/debug.h"

namespace orv::core {

namespace {

// Bytes of a block that the program did not ask to have zeroed get this value, so code that
// wrongly relies on zeroed memory fails the same way every time.
constexpr int kFreshFill = 0xCC;

#ifdef NDEBUG
// Together with the heap channel, decides whether free_task_memory reports the blocks it reclaims.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

MemoryState& mem() {
    return core_state().memory;
}

// Decides whether an allocation of `size` bytes may happen, counting it for fail_allocation_number.
bool allocation_allowed(std::uint64_t size, std::uint64_t size_released) {
    MemoryState& m = mem();
    bool fail = false;
    // The countdown fails exactly the nth call after fail_allocation_number(n), then stays at 0,
    // which turns it off. With n = 3, the first two calls pass and the third is refused.
    if (m.fail_countdown != 0 && --m.fail_countdown == 0) fail = true;
    if (m.fail_above && size > *m.fail_above) fail = true;
    // size_released lets a resize count only the growth: a 100-byte block resized to 150 needs
    // room for 50 more bytes, not 150.
    if (m.used - size_released + size > m.pool_size) fail = true;
    if (fail) debug_log("heap", "allocation of " + std::to_string(size) + " bytes refused");
    return !fail;
}

std::unique_ptr<std::byte[]> new_storage(DWORD capacity) {
    // A zero capacity still gets one byte, so storage is never null on success.
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[capacity == 0 ? 1 : capacity]);
}

} // namespace

HANDLE MemoryHeap::allocate(BlockOptions options, DWORD size) {
    // Discardable implies moveable, because discard refuses fixed blocks.
    if (options.discardable) options.moveable = true;
    // A moveable block of size 0 is born discarded; a fixed one cannot exist.
    if (size == 0 && !options.moveable) return 0;
    if (size != 0 && !allocation_allowed(size, 0)) return 0;
    auto b = std::make_unique<MemoryBlock>();
    if (size != 0) {
        b->data = new_storage(size);
        if (!b->data) return 0;
        std::memset(b->data.get(), options.zero_init ? 0 : kFreshFill, size);
    }
    b->size = size;
    b->capacity = size;
    b->options = options;
    // A size-0 block has no storage and no address entry, so lock returns nullptr for it until a
    // resize gives it bytes.
    b->discarded = size == 0;
    b->owner = mem().current_task;
    b->serial = mem().next_serial++;
    MemoryBlock* raw = b.get();
    HANDLE h = table_.add(std::move(b));
    // If no handle is free, the block was dropped by the table before used is counted, so the byte
    // count is unchanged.
    if (h == 0) return 0;
    mem().used += size;
    // This entry is what handle_of searches.
    if (raw->data) by_address_[reinterpret_cast<std::uintptr_t>(raw->data.get())] = h;
    return h;
}

void MemoryHeap::forget_address(const MemoryBlock& b) {
    if (b.data) by_address_.erase(reinterpret_cast<std::uintptr_t>(b.data.get()));
}

void MemoryHeap::release_storage(MemoryBlock& b) {
    forget_address(b);
    mem().used -= b.size;
    b.data.reset();
    b.size = 0;
    b.capacity = 0;
}

bool MemoryHeap::resize(HANDLE h, DWORD size, bool zero_init) {
    MemoryBlock* b = table_.get(h);
    if (!b) return false;
    // Resizing to 0 is a discard, so it fails for a fixed or locked block.
    if (size == 0) return discard(h);
    if (!allocation_allowed(size, b->size)) return false;
    if (size <= b->capacity && b->data) {
        // Fits where it is: the address stays. Bytes beyond the old size are fresh.
        if (size > b->size) std::memset(b->data.get() + b->size, zero_init ? 0 : kFreshFill, size - b->size);
    } else {
        // Grow with room to spare so that a block grown step by step does not move each time.
        DWORD old_capacity = b->data ? b->capacity : 0;
        // Capacity grows by at least half again. A 100-byte block resized to 110 gets capacity
        // 150, so a later resize to 140 stays in place. A discarded block has no storage, so it
        // grows to exactly the size asked for.
        DWORD capacity = std::max<DWORD>(size, static_cast<DWORD>(std::min<std::uint64_t>(
                                                   0xFFFFFFFFull, old_capacity + old_capacity / 2)));
        auto storage = new_storage(capacity);
        if (!storage) return false;
        DWORD keep = b->data ? std::min(b->size, size) : 0;
        if (keep) std::memcpy(storage.get(), b->data.get(), keep);
        std::memset(storage.get() + keep, zero_init ? 0 : kFreshFill, size - keep);
        // A locked block still moves; only a line on the "heap" channel marks it.
        if (b->lock_count > 0) {
            debug_log("heap", std::string(name_) + " block " + std::to_string(h) +
                                  " moved while locked; earlier pointers to it are stale");
        }
        forget_address(*b);
        b->data = std::move(storage);
        b->capacity = capacity;
        by_address_[reinterpret_cast<std::uintptr_t>(b->data.get())] = h;
    }
    // used swaps the old size for the new one whether or not the block moved.
    mem().used = mem().used - b->size + size;
    b->size = size;
    b->discarded = false;
    return true;
}

bool MemoryHeap::discard(HANDLE h) {
    MemoryBlock* b = table_.get(h);
    if (!b || !b->options.moveable || b->lock_count > 0) return false;
    release_storage(*b);
    b->discarded = true;
    return true;
}

void* MemoryHeap::lock(HANDLE h) {
    MemoryBlock* b = table_.get(h);
    if (!b || b->discarded || !b->data) return nullptr;
    // Fixed blocks are not counted, so their lock count stays 0 and free accepts them. The count
    // stops at 0xFF.
    if (b->options.moveable && b->lock_count < 0xFF) ++b->lock_count;
    return b->data.get();
}

bool MemoryHeap::unlock(HANDLE h) {
    MemoryBlock* b = table_.get(h);
    if (!b || b->lock_count == 0) return false;
    // True while the block stays locked; false on the unlock that releases it and on a block that
    // was not locked.
    return --b->lock_count > 0;
}

bool MemoryHeap::free(HANDLE h) {
    MemoryBlock* b = table_.get(h);
    if (!b) return false;
    // A locked block is refused, so the caller's handle stays valid.
    if (b->lock_count > 0) {
        debug_log("heap", std::string(name_) + " block " + std::to_string(h) + " not freed: still locked");
        return false;
    }
    release_storage(*b);
    table_.remove(h);
    return true;
}

HANDLE MemoryHeap::handle_of(const void* p) const {
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    // by_address_ is ordered by start address, so upper_bound and one step back find the last
    // block starting at or below the pointer. A 16-byte block at 0x1000 matches 0x1000 through
    // 0x100F; 0x1010 gives 0.
    auto it = by_address_.upper_bound(addr);
    if (it == by_address_.begin()) return 0;
    --it;
    const MemoryBlock* b = table_.get(it->second);
    if (!b || addr - it->first >= std::max<DWORD>(b->size, 1)) return 0;
    return it->second;
}

std::size_t MemoryHeap::free_task(HTASK task, bool report) {
    std::vector<std::pair<std::uint64_t, HANDLE>> mine; // in allocation order, for the report
    for (HANDLE h : table_.handles()) {
        if (const MemoryBlock* b = table_.get(h); b && b->owner == task) mine.emplace_back(b->serial, h);
    }
    // Sorting by serial makes the report list blocks in allocation order.
    std::sort(mine.begin(), mine.end());
    std::size_t freed = 0;
    for (auto [serial, h] : mine) {
        MemoryBlock* b = table_.get(h);
        if (report) {
            std::fprintf(stderr,
                         "heap: task 0x%04x ended with %s block 0x%04x of %lu bytes (allocation #%llu)\n",
                         task, name_, h, static_cast<unsigned long>(b->size),
                         static_cast<unsigned long long>(b->serial));
        }
        // Locks are cleared, so locked blocks are reclaimed too when the task ends.
        b->lock_count = 0;
        release_storage(*b);
        table_.remove(h);
        ++freed;
    }
    return freed;
}

void set_current_task(HTASK task) {
    mem().current_task = task;
}
HTASK current_task() {
    return mem().current_task;
}

std::size_t free_task_memory(HTASK task) {
    bool report = kDebugBuild || debug_enabled("heap");
    free_task_atoms(task); // local atoms live in the task's own heap
    return mem().global.free_task(task, report) + mem().local.free_task(task, report);
}

bool give_block(HGLOBAL block, HTASK task) {
    MemoryBlock* b = mem().global.block(block);
    // Only blocks allocated as shared can change owner; the others stay with the task that
    // allocated them.
    if (!b || !b->options.shared) return false;
    b->owner = task;
    return true;
}

HTASK block_owner(HGLOBAL block) {
    MemoryBlock* b = mem().global.block(block);
    // Looks in the global heap first, then in the local one.
    if (!b) b = mem().local.block(block);
    return b ? b->owner : 0;
}

// Arms the countdown used by allocation_allowed; 0 turns it off.
void fail_allocation_number(std::uint64_t n) {
    mem().fail_countdown = n;
}
// Requests above `bytes` fail, and requests of exactly `bytes` still pass.
void fail_allocations_above(std::uint64_t bytes) {
    mem().fail_above = bytes;
}
void clear_allocation_failures() {
    mem().fail_countdown = 0;
    mem().fail_above.reset();
}
void set_memory_pool_size(std::uint64_t bytes) {
    mem().pool_size = bytes;
}
std::uint64_t memory_in_use() {
    return mem().used;
}

} // namespace orv::core
