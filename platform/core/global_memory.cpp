// The Global* and Local* calls: flag spellings and return values of the target over MemoryHeap.
#include <algorithm>

#include "core/core_state.h"
#include "win16/kernel.h"

namespace {

using orv::core::BlockOptions;
using orv::core::MemoryBlock;
using orv::core::MemoryHeap;

MemoryHeap& global_heap() {
    return orv::core::core_state().memory.global;
}
MemoryHeap& local_heap() {
    return orv::core::core_state().memory.local;
}

// The Global and Local calls each pass their own discardable bit; the other flags are read with
// the GMEM_ masks for both heaps.
BlockOptions options_from(UINT flags, UINT discardable_bit) {
    BlockOptions o;
    o.moveable = (flags & GMEM_MOVEABLE) != 0;
    o.zero_init = (flags & GMEM_ZEROINIT) != 0;
    o.discardable = (flags & discardable_bit) != 0;
    o.shared = (flags & GMEM_DDESHARE) != 0;
    return o;
}

// With GMEM_MODIFY, bytes and ZEROINIT are ignored and only attributes change; a block made
// discardable also becomes moveable, as in allocate. Otherwise a size of 0 discards through
// resize, which fails for a fixed or locked block.
HANDLE reallocate(MemoryHeap& heap, HANDLE h, DWORD bytes, UINT flags, UINT discardable_bit) {
    MemoryBlock* b = heap.block(h);
    if (!b) return 0;
    if (flags & GMEM_MODIFY) {
        // Only the attributes change; the target allowed making a block discardable or not,
        // and a fixed block moveable.
        b->options.discardable = (flags & discardable_bit) != 0;
        if (flags & GMEM_MOVEABLE) b->options.moveable = true;
        if (b->options.discardable) b->options.moveable = true;
        return h;
    }
    return heap.resize(h, bytes, (flags & GMEM_ZEROINIT) != 0) ? h : 0;
}

// The low byte of the result is the lock count: a discardable block locked twice gives
// discardable_bit | 2.
UINT flags_of(const MemoryBlock& b, UINT discardable_bit, UINT discarded_bit) {
    UINT f = static_cast<UINT>(b.lock_count & 0xFF);
    if (b.options.discardable) f |= discardable_bit;
    if (b.discarded) f |= discarded_bit;
    if (b.options.shared) f |= GMEM_DDESHARE;
    return f;
}

DWORD free_bytes() {
    const auto& m = orv::core::core_state().memory;
    // Clamped to 0 when use exceeds the pool, and to 32 bits on the way out.
    std::uint64_t free = m.pool_size > m.used ? m.pool_size - m.used : 0;
    return static_cast<DWORD>(std::min<std::uint64_t>(free, 0xFFFFFFFFull));
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    return global_heap().allocate(options_from(flags, GMEM_DISCARDABLE), bytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
    return reallocate(global_heap(), mem, bytes, flags, GMEM_DISCARDABLE);
}

HGLOBAL GlobalDiscard(HGLOBAL mem) {
    return global_heap().discard(mem) ? mem : 0;
}
void* GlobalLock(HGLOBAL mem) {
    return global_heap().lock(mem);
}
// TRUE means the block is still locked after this call. The last unlock, and unlocking a block
// that was not locked, give FALSE.
BOOL GlobalUnlock(HGLOBAL mem) {
    return global_heap().unlock(mem) ? TRUE : FALSE;
}
// Returns 0 on success. It returns the handle itself when the block could not be freed, because
// the handle is unknown to this heap or the block is still locked.
HGLOBAL GlobalFree(HGLOBAL mem) {
    if (mem == 0) return 0;
    return global_heap().free(mem) ? 0 : mem;
}

// 0 for an unknown handle, and also for a discarded block, whose size was reset when its storage
// was released.
DWORD GlobalSize(HGLOBAL mem) {
    const MemoryBlock* b = global_heap().block(mem);
    return b ? b->size : 0;
}

UINT GlobalFlags(HGLOBAL mem) {
    const MemoryBlock* b = global_heap().block(mem);
    return b ? flags_of(*b, GMEM_DISCARDABLE, GMEM_DISCARDED) : 0;
}

DWORD GlobalHandle(const void* pointer) {
    HGLOBAL h = global_heap().handle_of(pointer);
    // The handle goes into both halves of the result; an address outside every global block gives
    // 0.
    return MAKELONG(h, h);
}

DWORD GlobalCompact(DWORD) {
    return free_bytes();
}
DWORD GetFreeSpace(UINT) {
    return free_bytes();
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    return local_heap().allocate(options_from(flags, LMEM_DISCARDABLE), bytes);
}

HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags) {
    return reallocate(local_heap(), mem, bytes, flags, LMEM_DISCARDABLE);
}

HLOCAL LocalDiscard(HLOCAL mem) {
    return local_heap().discard(mem) ? mem : 0;
}
void* LocalLock(HLOCAL mem) {
    return local_heap().lock(mem);
}
BOOL LocalUnlock(HLOCAL mem) {
    return local_heap().unlock(mem) ? TRUE : FALSE;
}
HLOCAL LocalFree(HLOCAL mem) {
    if (mem == 0) return 0;
    return local_heap().free(mem) ? 0 : mem;
}

UINT LocalSize(HLOCAL mem) {
    const MemoryBlock* b = local_heap().block(mem);
    return b ? static_cast<UINT>(b->size) : 0;
}

UINT LocalFlags(HLOCAL mem) {
    const MemoryBlock* b = local_heap().block(mem);
    // The shared bit is masked out of the result, so local blocks never report it.
    return b ? static_cast<UINT>(flags_of(*b, LMEM_DISCARDABLE, LMEM_DISCARDED) & ~GMEM_DDESHARE) : 0;
}

HLOCAL LocalHandle(const void* pointer) {
    return local_heap().handle_of(pointer);
}

// Reports the same free space as GlobalCompact, clamped to 0xFFFF.
UINT LocalCompact(UINT) {
    return static_cast<UINT>(std::min<DWORD>(free_bytes(), 0xFFFF));
}
