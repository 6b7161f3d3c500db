// KERNEL and USER resource calls: finding, loading and locking resources, and string tables.
#pragma once

#include <cstdint>

#include "win16/types.h"

// A resource named by number where the calls take a name pointer. MAKEINTRESOURCE(n) converts to
// an LPCSTR whose value is n, as on the target, so the RT_ types compare and pass as pointers.
struct IntResource {
    WORD id = 0;
    operator LPCSTR() const { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
};

constexpr IntResource MAKEINTRESOURCE(WORD id) {
    return IntResource{id};
}
// True for a name pointer that carries a number rather than text.
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

inline constexpr IntResource RT_CURSOR{1};
inline constexpr IntResource RT_BITMAP{2};
inline constexpr IntResource RT_ICON{3};
inline constexpr IntResource RT_MENU{4};
inline constexpr IntResource RT_DIALOG{5};
inline constexpr IntResource RT_STRING{6};
inline constexpr IntResource RT_FONTDIR{7};
inline constexpr IntResource RT_FONT{8};
inline constexpr IntResource RT_ACCELERATOR{9};
inline constexpr IntResource RT_RCDATA{10};
inline constexpr IntResource RT_GROUP_CURSOR{12};
inline constexpr IntResource RT_GROUP_ICON{14};

// Names: MAKEINTRESOURCE(n), "#n" for the number n, or a name compared without regard to case.
// Icons and cursors are found under RT_ICON and RT_CURSOR by the script's own name or number.
// Returns 0 when the instance has no such resource.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
// The same resource loaded twice gives the same handle, counted: each load needs its FreeResource.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
// A pointer to a private copy of the resource's bytes, valid until the last FreeResource;
// null for a bad handle. Every lock is counted.
LPVOID LockResource(HGLOBAL resource);
// TRUE while locks remain, FALSE when the last lock was released (or the handle is bad).
BOOL UnlockResource(HGLOBAL resource);
// FALSE (zero) when the resource was released, TRUE when the handle was not a loaded resource.
BOOL FreeResource(HGLOBAL resource);
// The size of the resource's data in bytes; 0 for a bad handle.
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

// Copies at most max - 1 characters of string `id` and a terminating zero into `buffer`; returns
// the number of characters copied. A missing id gives 0 and an empty text (when max > 0).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int max);
