// New entries on top of the clipboard history, and the source text that says where each came from.
#include <cstring>
#include <new>
#include <string>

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

int PushEntry(ClipStackRef stack, HWND owner, HGLOBAL data, int format) {
    // Everything the new entry needs is had first, so that a failure leaves the stack untouched.
    ClipEntry* recycled = nullptr;
    for (ClipEntry* e = stack.head; e; e = e->next) {
        if (e->number == stack.depth) recycled = e;
    }
    HGLOBAL dataCopy = CopyBlockWithZero(data);
    HGLOBAL source = dataCopy ? TextBlock(SourceText(owner)) : 0;
    HGLOBAL own = (source && !recycled) ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ClipEntry)) : 0;
    if (CheckAllocation(dataCopy) || CheckAllocation(source) || (!recycled && CheckAllocation(own))) {
        FreeIfAny(dataCopy);
        FreeIfAny(source);
        FreeIfAny(own);
        return 0;
    }

    for (ClipEntry* e = stack.head; e; e = e->next)
        ++e->number;
    ClipEntry* entry = recycled;
    if (entry) {
        ReleaseEntryBlocks(*entry);
    } else {
        entry = new (GlobalLock(own)) ClipEntry;
        entry->block = own;
        ClipEntry** link = &stack.head;
        while (*link) {
            entry->prev = *link;
            link = &(*link)->next;
        }
        *link = entry;
    }
    entry->number = 1;
    entry->data = dataCopy;
    entry->source = source;
    entry->format = static_cast<INT16>(format);
    return 1;
}

} // namespace orvantex
