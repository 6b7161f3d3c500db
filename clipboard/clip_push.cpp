// New entries on top of the clipboard history, and the source text that says where each came from.
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "clipboard/clip_stack.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The longest title of the second, outer window that the source text takes.
constexpr int kOuterTitleLimit = 47;

std::string WindowTitle(HWND window, int limit) {
    std::string title(static_cast<std::size_t>(limit) + 1, '\0');
    const int length = GetWindowText(window, title.data(), limit + 1);
    title.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return title;
}

std::string FullTitle(HWND window) {
    return WindowTitle(window, GetWindowTextLength(window));
}

std::string SourceText(HWND owner) {
    HWND titled = owner;
    while (titled && IsWindow(titled) && GetWindowTextLength(titled) == 0)
        titled = GetParent(titled);
    if (!titled || !IsWindow(titled)) return ResourceText(IDS_UNKNOWN_SOURCE);
    std::string text = FullTitle(titled) + "<<";
    for (HWND outer = GetParent(titled); outer; outer = GetParent(outer)) {
        std::string title = WindowTitle(outer, kOuterTitleLimit);
        if (!title.empty()) return text + title;
    }
    return text;
}

HGLOBAL CopyBlockWithZero(HGLOBAL data) {
    const DWORD size = data ? GlobalSize(data) : 0;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 1);
    if (!copy) return 0;
    if (size) {
        std::memcpy(GlobalLock(copy), GlobalLock(data), size);
        GlobalUnlock(data);
        GlobalUnlock(copy);
    }
    return copy;
}

HGLOBAL TextBlock(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(text.size() + 1));
    if (!block) return 0;
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

void FreeIfAny(HGLOBAL block) {
    if (block) GlobalFree(block);
}

} // namespace

void ClipSourceText(HWND owner, char* out, std::size_t size) {
    if (!size) return;
    lstrcpyn(out, SourceText(owner).c_str(), static_cast<int>(size));
}

std::size_t ClipSourceLength(HWND owner) {
    return SourceText(owner).size();
}

namespace {

// The blocks one new entry needs, had before the stack changes.
struct PreparedEntry {
    HGLOBAL data = 0;
    HGLOBAL source = 0;
    HGLOBAL own = 0; // 0 when the entry will recycle an old one
    int format = 0;
};

void FreePrepared(PreparedEntry& p) {
    FreeIfAny(p.data);
    FreeIfAny(p.source);
    FreeIfAny(p.own);
    p = {};
}

// The entry that the next push recycles: the one about to move above the depth.
ClipEntry* RecycledEntry(ClipStackRef stack) {
    ClipEntry* recycled = nullptr;
    for (ClipEntry* e = stack.head; e; e = e->next) {
        if (e->number == stack.depth) recycled = e;
    }
    return recycled;
}

// Allocates what one entry needs; `needOwn` asks for the entry's own block too. Shows "Out of
// Memory" and gives false (nothing kept) when memory ran out.
bool Prepare(PreparedEntry& p, HWND owner, HGLOBAL data, int format, bool needOwn) {
    p.format = format;
    p.data = CopyBlockWithZero(data);
    p.source = p.data ? TextBlock(SourceText(owner)) : 0;
    p.own = (p.source && needOwn) ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ClipEntry)) : 0;
    if (CheckAllocation(p.data) || CheckAllocation(p.source) || (needOwn && CheckAllocation(p.own))) {
        FreePrepared(p);
        return false;
    }
    return true;
}

// Puts a prepared entry on top; cannot fail. An own block that recycling makes unneeded is freed.
void Commit(ClipStackRef stack, PreparedEntry& p) {
    ClipEntry* recycled = RecycledEntry(stack);
    for (ClipEntry* e = stack.head; e; e = e->next)
        ++e->number;
    ClipEntry* entry = recycled;
    if (entry) {
        ReleaseEntryBlocks(*entry);
        FreeIfAny(p.own);
    } else {
        entry = new (GlobalLock(p.own)) ClipEntry;
        entry->block = p.own;
        ClipEntry** link = &stack.head;
        while (*link) {
            entry->prev = *link;
            link = &(*link)->next;
        }
        *link = entry;
    }
    entry->number = 1;
    entry->data = p.data;
    entry->source = p.source;
    entry->format = static_cast<INT16>(p.format);
    p = {};
}

} // namespace

int PushEntry(ClipStackRef stack, HWND owner, HGLOBAL data, int format) {
    // Everything the new entry needs is had first, so that a failure leaves the stack untouched.
    PreparedEntry p;
    if (!Prepare(p, owner, data, format, RecycledEntry(stack) == nullptr)) return 0;
    Commit(stack, p);
    return 1;
}

int PushEntries(ClipStackRef stack, HWND owner, std::span<const CapturedData> captured) {
    // Which entries the pushes will recycle is only known as they happen, so every new entry
    // gets its own block beforehand; those that recycling leaves unused are freed.
    std::vector<PreparedEntry> prepared(captured.size());
    for (std::size_t i = 0; i < captured.size(); ++i) {
        if (!Prepare(prepared[i], owner, captured[i].block, captured[i].format, true)) {
            for (PreparedEntry& p : prepared)
                FreePrepared(p);
            return 0;
        }
    }
    for (PreparedEntry& p : prepared)
        Commit(stack, p);
    return 1;
}

} // namespace orvantex
