// The record lives in a moveable global block that stays locked while its window lives, so the
// pointer stays valid and the window word holds only the 16-bit block handle.
#include "notepad_state.h"

#include <new>

namespace notepad {

namespace {

HGLOBAL block_of(HWND frame) {
    return static_cast<HGLOBAL>(GetWindowWord(frame, kNotepadWord));
}

} // namespace

Notepad* AttachNotepad(HWND frame) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(Notepad));
    if (!block) return nullptr;
    void* memory = GlobalLock(block);
    if (!memory) {
        GlobalFree(block);
        return nullptr;
    }
    auto* np = new (memory) Notepad;
    np->frame = frame;
    SetWindowWord(frame, kNotepadWord, static_cast<WORD>(block));
    return np;
}

Notepad* NotepadOf(HWND window) {
    HWND frame = window;
    char name[16] = {};
    GetClassName(frame, name, sizeof name);
    if (lstrcmpi(name, "Notepad") != 0) frame = GetWindow(window, GW_OWNER);
    if (!frame) return nullptr;
    HGLOBAL block = block_of(frame);
    if (!block) return nullptr;
    // The block stays locked from AttachNotepad on; this lock only reads its address.
    auto* np = static_cast<Notepad*>(GlobalLock(block));
    GlobalUnlock(block);
    return np && np->frame == frame ? np : nullptr;
}

void DetachNotepad(HWND frame) {
    HGLOBAL block = block_of(frame);
    if (!block) return;
    SetWindowWord(frame, kNotepadWord, 0);
    if (auto* np = static_cast<Notepad*>(GlobalLock(block))) {
        np->~Notepad();
        GlobalUnlock(block);
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

} // namespace notepad
