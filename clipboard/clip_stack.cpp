/*
 * Keeps the clipboard history's entry list: appending loaded entries at the list's end, finding
 * entries by number, removing one with renumbering, and freeing blocks. Each entry is constructed
 * inside its own global block and owns its data and source blocks. FreeEntry releases those two,
 * destroys the entry, then frees the entry's own block. Lookups by number go through
 * EntryByNumber, which checks the number against the stack depth first.
 */
#include "clipboard/clip_stack.h"

#include <cstring>
#include <new>

#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "win16/kernel.h"

namespace orvantex {

namespace {

// A movable block holding `length` bytes and one added zero byte; 0 when no memory.
HGLOBAL CopyWithZero(const void* bytes, std::size_t length) {
    // GMEM_ZEROINIT supplies the added zero byte without writing it: a length of 5 gives a 6-byte
    // block whose last byte is 0.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length + 1));
    if (!block) return 0;
    auto* out = static_cast<char*>(GlobalLock(block));
    if (length) std::memcpy(out, bytes, length);
    GlobalUnlock(block);
    return block;
}

void FreeEntry(ClipEntry* entry) {
    ReleaseEntryBlocks(*entry);
    // The handle is read before the destructor runs, because the entry itself lives in that block.
    HGLOBAL own = entry->block;
    entry->~ClipEntry();
    FreeBlock(own);
}

} // namespace

int AddLoadedEntry(ClipStackRef stack, int number, const void* data, std::size_t length, LPCSTR source_text,
                   int format) {
    HGLOBAL own = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ClipEntry));
    // Each failure frees only what was allocated before it, so returning 0 leaves the list
    // unchanged.
    if (CheckAllocation(own)) return 0;
    HGLOBAL data_block = CopyWithZero(data, length);
    if (CheckAllocation(data_block)) {
        GlobalFree(own);
        return 0;
    }
    const std::size_t source_length = source_text ? std::strlen(source_text) : 0;
    // A null source_text gives a one-byte block that holds only the zero.
    HGLOBAL source_block = CopyWithZero(source_text, source_length);
    if (CheckAllocation(source_block)) {
        GlobalFree(data_block);
        GlobalFree(own);
        return 0;
    }

    auto* entry = new (GlobalLock(own)) ClipEntry;
    entry->block = own;
    entry->data = data_block;
    entry->source = source_block;
    entry->number = static_cast<INT16>(number);
    entry->format = static_cast<INT16>(format);

    // The walk keeps the last entry so that it becomes the new entry's prev.
    ClipEntry** link = &stack.head;
    ClipEntry* last = nullptr;
    while (*link) {
        last = *link;
        link = &last->next;
    }
    entry->prev = last;
    *link = entry;
    return 1;
}

ClipEntry* EntryByNumber(ClipStackRef stack, int n) {
    // Entries numbered above the depth are kept in the list but cannot be fetched here.
    if (n < 1 || n > stack.depth) {
        ShowSystemMessage(0, "Illegal Entry Number", MB_ICONSTOP);
        return nullptr;
    }
    for (ClipEntry* entry = stack.head; entry; entry = entry->next) {
        if (entry->number == n) return entry;
    }
    return nullptr;
}

HGLOBAL EntryData(ClipStackRef stack, int n) {
    ClipEntry* entry = EntryByNumber(stack, n);
    return entry ? entry->data : 0;
}

int EntryFormat(ClipStackRef stack, int n) {
    ClipEntry* entry = EntryByNumber(stack, n);
    return entry ? entry->format : 0;
}

void RemoveEntry(ClipStackRef stack, int n) {
    ClipEntry* entry = stack.head;
    while (entry && entry->number != n)
        entry = entry->next;
    if (!entry) return;
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        stack.head = entry->next;
    if (entry->next) entry->next->prev = entry->prev;
    FreeEntry(entry);
    // Closes the gap: removing 2 from entries 1, 2, 3 leaves 1, 2.
    for (ClipEntry* e = stack.head; e; e = e->next) {
        if (e->number > n) --e->number;
    }
}

void ReleaseEntryBlocks(ClipEntry& entry) {
    if (entry.data) GlobalFree(entry.data);
    if (entry.source) GlobalFree(entry.source);
    // Zeroing the handles makes a second call free nothing.
    entry.data = 0;
    entry.source = 0;
}

void ReleaseAllEntries(ClipStackRef stack) {
    ClipEntry* entry = stack.head;
    stack.head = nullptr;
    while (entry) {
        ClipEntry* next = entry->next;
        FreeEntry(entry);
        entry = next;
    }
}

} // namespace orvantex
