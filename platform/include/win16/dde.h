// Dynamic data exchange: messages between the windows of two programs, carrying global atoms and
// shareable (GMEM_DDESHARE) memory blocks in the two 16-bit words of lParam.
//
// A client broadcasts WM_DDE_INITIATE with SendMessage(HWND_BROADCAST, ...): every top-level window
// gets it before the call returns, and a server answers at once with a sent WM_DDE_ACK, so the client
// knows when the broadcast returns whether anyone answered. Everything after the initiate is posted.
// A block passed in a message belongs to the receiver once it keeps it: the receiving program (or
// the layer on its behalf) calls the memory layer's hand-over, and the block then survives its
// sender's end.
#pragma once

#include "win16/types.h"

inline constexpr UINT WM_DDE_FIRST = 0x03E0;
// wParam = client; LOWORD(lParam) = application atom, HIWORD(lParam) = topic atom (0: any).
inline constexpr UINT WM_DDE_INITIATE = WM_DDE_FIRST;
// wParam = sender; lParam unused (0).
inline constexpr UINT WM_DDE_TERMINATE = WM_DDE_FIRST + 1;
// LOWORD = options block (DDEADVISE), HIWORD = item atom.
inline constexpr UINT WM_DDE_ADVISE = WM_DDE_FIRST + 2;
// LOWORD = 0, HIWORD = item atom.
inline constexpr UINT WM_DDE_UNADVISE = WM_DDE_FIRST + 3;
// Reply to an initiate (sent): LOWORD = application atom, HIWORD = topic atom. Reply to an execute:
// LOWORD = status word (DDEACK), HIWORD = the command block. Other replies: HIWORD = item atom.
inline constexpr UINT WM_DDE_ACK = WM_DDE_FIRST + 4;
// LOWORD = data block (DDEDATA), HIWORD = item atom.
inline constexpr UINT WM_DDE_DATA = WM_DDE_FIRST + 5;
// LOWORD = clipboard format, HIWORD = item atom.
inline constexpr UINT WM_DDE_REQUEST = WM_DDE_FIRST + 6;
// LOWORD = data block (DDEPOKE), HIWORD = item atom.
inline constexpr UINT WM_DDE_POKE = WM_DDE_FIRST + 7;
// LOWORD = 0 (reserved), HIWORD = the command block: text such as "[CreateGroup(Orvantex)]".
inline constexpr UINT WM_DDE_EXECUTE = WM_DDE_FIRST + 8;
inline constexpr UINT WM_DDE_LAST = WM_DDE_EXECUTE;

// The status word of WM_DDE_ACK: bit 15 positive, bit 14 busy, the low byte the application's own
// code.
inline constexpr WORD DDE_FACK = 0x8000;
inline constexpr WORD DDE_FBUSY = 0x4000;
inline constexpr WORD DDE_FAPPSTATUS = 0x00FF;
// Flags of the DDEDATA, DDEPOKE and DDEADVISE headers (their first word).
inline constexpr WORD DDE_FRESPONSE = 0x1000;
inline constexpr WORD DDE_FRELEASE = 0x2000;
inline constexpr WORD DDE_FDEFERUPD = 0x4000;
inline constexpr WORD DDE_FACKREQ = 0x8000;

// The header of a WM_DDE_DATA block: flags, then the clipboard format, then the data itself. The
// 16-bit layout: 2 bytes of flags, 2 bytes of format, then the value.
struct DDEDATA_HEADER {
    WORD flags = 0;
    INT16 cfFormat = 0;
};
static_assert(sizeof(DDEDATA_HEADER) == 4, "the DDE data header keeps its 4-byte layout");
