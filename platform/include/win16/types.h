// Basic types of the 16-bit platform as the programs see them.
//
// Handles are 16-bit values because programs pack them into the words of an lParam.
// lParam, LRESULT and list item data are pointer-wide so that they can also carry real
// pointers; LOWORD and HIWORD take their low 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint16_t; // 16 bits wide, as on the target
using INT16 = std::int16_t;
using BOOL = int;
using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR
using ATOM = std::uint16_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles. All kinds share one 16-bit value space, so a handle of one kind is never a valid
// handle of another kind.
using HANDLE = std::uint16_t;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HTASK = HANDLE;
using HWND = HANDLE;
using HMENU = HANDLE;
using HACCEL = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HRSRC = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HRGN = HANDLE;
using HPALETTE = HANDLE;
using HMETAFILE = HANDLE;
using HDROP = HANDLE;
using HFILE = int; // -1 (HFILE_ERROR) on failure

inline constexpr HFILE HFILE_ERROR = -1;

constexpr WORD LOWORD(std::intptr_t v) {
    return static_cast<WORD>(static_cast<std::uint32_t>(v) & 0xFFFF);
}
constexpr WORD HIWORD(std::intptr_t v) {
    return static_cast<WORD>((static_cast<std::uint32_t>(v) >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD v) {
    return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(WORD v) {
    return static_cast<BYTE>(v >> 8);
}
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) {
    return static_cast<WORD>(lo | (hi << 8));
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
    return static_cast<LPARAM>(MAKELONG(lo, hi));
}
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi) {
    return static_cast<LRESULT>(MAKELONG(lo, hi));
}

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Coordinates are signed 16-bit values on the target; the structures use int so that
// arithmetic on them does not overflow silently, and the API edge clamps where it matters.
struct POINT {
    int x = 0;
    int y = 0;
};
struct SIZE {
    int cx = 0;
    int cy = 0;
};
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
