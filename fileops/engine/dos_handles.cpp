/*
 * Implements the two owners: DosFile wraps DOS open, create and close around one handle, and
 * LockedBlock allocates, grows and frees a moveable global block that stays locked while held.
 */
#include "fileops/engine/dos_handles.h"

namespace orvantex {

WORD DosFile::Open(const char* oem_path, UINT mode) {
    // Any handle already held is closed first, and the new one is kept only on success, so a
    // failed open leaves the object closed.
    Close();
    HFILE h = HFILE_ERROR;
    WORD error = DosOpen(oem_path, mode, &h);
    if (error == 0) handle_ = h;
    return error;
}

WORD DosFile::Create(const char* oem_path) {
    Close();
    HFILE h = HFILE_ERROR;
    WORD error = DosCreate(oem_path, _A_NORMAL, &h);
    if (error == 0) handle_ = h;
    return error;
}

WORD DosFile::Close() {
    if (!is_open()) return 0;
    // The handle is marked closed before DosClose reports, so the destructor never repeats a
    // failed close.
    return DosClose(std::exchange(handle_, HFILE_ERROR));
}

bool LockedBlock::Allocate(DWORD bytes) {
    Release();
    block_ = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block_) return false;
    data_ = static_cast<std::byte*>(GlobalLock(block_));
    if (!data_) {
        GlobalFree(block_);
        block_ = 0;
        return false;
    }
    size_ = bytes;
    return true;
}

bool LockedBlock::Grow(DWORD bytes) {
    if (!block_) return Allocate(bytes);
    // Unlocked first so that the reallocation is free to move the block.
    GlobalUnlock(block_);
    HGLOBAL grown = GlobalReAlloc(block_, bytes, GMEM_MOVEABLE);
    if (grown) {
        block_ = grown;
        size_ = bytes;
    }
    // Lock again either way: growing may have moved the block, and a failed growth leaves the
    // old one, still wanted by the caller.
    data_ = static_cast<std::byte*>(GlobalLock(block_));
    return grown != 0 && data_ != nullptr;
}

void LockedBlock::Release() {
    if (!block_) return;
    GlobalUnlock(block_);
    GlobalFree(block_);
    block_ = 0;
    data_ = nullptr;
    size_ = 0;
}

} // namespace orvantex
