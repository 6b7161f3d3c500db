// KERNEL: the clock, memory blocks, atoms, text helpers and profile files.
#pragma once

#include "win16/types.h"

// Milliseconds since the session started, wrapping after about 49.7 days.
DWORD GetTickCount();
DWORD GetCurrentTime();

// ---- Memory blocks ----
//
// Sizes are exact: GlobalSize returns the size asked for, never rounded up. Blocks above 64 KB
// work. A pointer from GlobalLock stays valid until the block is freed, discarded or grown past
// its room by GlobalReAlloc; lock the block again after reallocating it. Lock counts are kept for
// moveable blocks only (a fixed block is always where it is), and a locked block is neither freed
// nor discarded. Each block belongs to the task that allocated it and is freed when that task
// ends, unless it is a GMEM_DDESHARE block that another task has taken.

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_NOCOMPACT = 0x0010;
inline constexpr UINT GMEM_NODISCARD = 0x0020;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_NOT_BANKED = 0x1000;
inline constexpr UINT GMEM_LOWER = GMEM_NOT_BANKED;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GMEM_NOTIFY = 0x4000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
// GlobalFlags results.
inline constexpr UINT GMEM_DISCARDED = 0x4000;
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_MOVEABLE = 0x0002;
inline constexpr UINT LMEM_NOCOMPACT = 0x0010;
inline constexpr UINT LMEM_NODISCARD = 0x0020;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LMEM_MODIFY = 0x0080;
inline constexpr UINT LMEM_DISCARDABLE = 0x0F00;
inline constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;
inline constexpr UINT NONZEROLHND = LMEM_MOVEABLE;
inline constexpr UINT NONZEROLPTR = LMEM_FIXED;
inline constexpr UINT LMEM_DISCARDED = 0x4000;
inline constexpr UINT LMEM_LOCKCOUNT = 0x00FF;

// 0 on failure (no memory, or an injected failure).
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Same handle on success, 0 on failure (the block is then unchanged). With GMEM_MODIFY only the
// attributes change (GMEM_DISCARDABLE, GMEM_MOVEABLE). Size 0 discards a moveable, unlocked block.
// Growing keeps the content; the new bytes are zero with GMEM_ZEROINIT.
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
HGLOBAL GlobalDiscard(HGLOBAL mem);
// nullptr for 0, a stale handle or a discarded block.
void* GlobalLock(HGLOBAL mem);
// Nonzero while the block is still locked afterwards.
BOOL GlobalUnlock(HGLOBAL mem);
// 0 on success; the handle itself when it is not a block or the block is locked.
HGLOBAL GlobalFree(HGLOBAL mem);
// Exact size in bytes; 0 for a bad handle or a discarded block.
DWORD GlobalSize(HGLOBAL mem);
// Lock count in the low byte, GMEM_DISCARDABLE, GMEM_DISCARDED and GMEM_DDESHARE.
UINT GlobalFlags(HGLOBAL mem);
// The block containing the pointer: its handle in both words (the high word stood for the
// selector on the target), or 0.
DWORD GlobalHandle(const void* pointer);
// Free global memory, in bytes.
DWORD GlobalCompact(DWORD min_free);
DWORD GetFreeSpace(UINT flags);

HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags);
HLOCAL LocalDiscard(HLOCAL mem);
void* LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
HLOCAL LocalFree(HLOCAL mem);
UINT LocalSize(HLOCAL mem);
UINT LocalFlags(HLOCAL mem);
HLOCAL LocalHandle(const void* pointer);
UINT LocalCompact(UINT min_free);

// ---- Atoms ----
//
// String atoms are 0xC000..0xFFFF, matched case-insensitively and counted: each AddAtom needs a
// DeleteAtom. "#123" and MAKEINTATOM(123) are integer atoms, the value itself (1..0xBFFF).
// AddAtom and friends use the calling task's own table; the Global forms one table for all.

inline LPCSTR MAKEINTATOM(WORD value) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(value));
}

BOOL InitAtomTable(int size);
ATOM AddAtom(LPCSTR name);  // 0 on failure
ATOM FindAtom(LPCSTR name);  // 0 when absent
ATOM DeleteAtom(ATOM atom);  // 0 on success, the atom itself on failure
// Copies at most size-1 characters and a zero; returns the number copied (0 for a bad atom).
UINT GetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
