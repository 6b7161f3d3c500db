// Memory blocks behind GlobalAlloc and LocalAlloc.
//
// Every block is a real allocation of exactly the size asked for (GlobalSize reports it unrounded,
// and saved lengths depend on that), tracked in a handle table, owned by the task that allocated
// it, and counted against a configurable pool so that GetFreeSpace gives a consistent figure.
// Tests can make allocations fail on demand to reach every "out of memory" path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "core/handle_table.h"

namespace orv::core {

// What a block is, independent of the Global/Local flag spellings.
struct BlockOptions {
    bool moveable = false;
    bool zero_init = false;
    bool discardable = false;
    bool shared = false; // GMEM_DDESHARE: may be handed to another task
};

struct MemoryBlock {
    std::unique_ptr<std::byte[]> data;
    DWORD size = 0;     // what the program asked for
    DWORD capacity = 0; // what is allocated, so small growth keeps the address
    BlockOptions options;
    unsigned lock_count = 0; // counted for moveable blocks only, as the target did
    bool discarded = false;
    HTASK owner = 0;
    std::uint64_t serial = 0; // allocation number, shown in leak reports
};

// One family of blocks (the global heap or the local heaps); the handles share the layer's space.
class MemoryHeap {
  public:
    MemoryHeap(HandleKind kind, const char* name) : table_(kind), name_(name) {}

    HANDLE allocate(BlockOptions options, DWORD size);
    // Resizes (keeping the content), or with size 0 discards a moveable unlocked block.
    // Returns false and leaves the block untouched on failure.
    bool resize(HANDLE h, DWORD size, bool zero_init);
    bool discard(HANDLE h);
    void* lock(HANDLE h);
    // True while the block is still locked afterwards.
    bool unlock(HANDLE h);
    // False when the handle is not a block or the block is locked.
    bool free(HANDLE h);
    MemoryBlock* block(HANDLE h) const { return table_.get(h); }
    // The block whose bytes contain p, or 0.
    HANDLE handle_of(const void* p) const;
    // Frees every block of a task; reports each one as a leak when asked. Returns the count.
    std::size_t free_task(HTASK task, bool report);
    std::size_t count() const { return table_.size(); }

  private:
    void forget_address(const MemoryBlock& b);
    void release_storage(MemoryBlock& b);

    HandleTable<MemoryBlock> table_;
    const char* name_;
    std::map<std::uintptr_t, HANDLE> by_address_; // start address of each block's storage
};

struct MemoryState {
    MemoryHeap global{HandleKind::Global, "global"};
    MemoryHeap local{HandleKind::Local, "local"};
    HTASK current_task = 0;
    std::uint64_t pool_size = 64ull << 20;
    std::uint64_t used = 0; // sum of block sizes
    std::uint64_t next_serial = 1;
    std::uint64_t fail_countdown = 0; // 0: off; 1: the next allocation fails
    std::optional<std::uint64_t> fail_above;
};

// Owner bookkeeping. Every block records the task that was current when it was allocated.
void set_current_task(HTASK task);
HTASK current_task();
// Frees every global and local block and the local atoms of a task (at its end). In debug builds, and
// whenever the "heap" debug channel is on, each freed block is reported as a leak. Returns the count freed.
std::size_t free_task_memory(HTASK task);
// Hands a GMEM_DDESHARE block to another task, which then owns it: it survives the end of the
// task that allocated it and is freed with the receiver instead. The receiver of a DDE message,
// a clipboard entry or a drop calls it (or the layer does on its behalf) when it keeps the block.
// False for a block that is not shareable or not a global block.
bool give_block(HGLOBAL block, HTASK task);
HTASK block_owner(HGLOBAL block);

// Failure injection. Reallocations count as allocations; discards and attribute changes do not.
void fail_allocation_number(std::uint64_t n);     // the n-th allocation from now fails; 1 = the next
void fail_allocations_above(std::uint64_t bytes); // every allocation of more bytes fails
void clear_allocation_failures();
// The global memory the layer pretends to have; allocations beyond it fail.
void set_memory_pool_size(std::uint64_t bytes);
std::uint64_t memory_in_use();

} // namespace orv::core
