// The clipboard and its viewer chain (USER).
//
// One clipboard for the session. A program opens it (OpenClipboard), empties it to become its owner
// (EmptyClipboard), puts data on it in any number of formats (SetClipboardData) and closes it; the
// first window of the viewer chain then gets WM_DRAWCLIPBOARD, sent, not posted. Data handed to the
// clipboard belongs to it from then on: programs never free what GetClipboardData returns. Text in
// CF_TEXT is offered as CF_OEMTEXT as well, and the other way round, converted on first request.
#pragma once

#include "win16/types.h"

// Standard formats.
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_METAFILEPICT = 3;
inline constexpr UINT CF_SYLK = 4;
inline constexpr UINT CF_DIF = 5;
inline constexpr UINT CF_TIFF = 6;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_PALETTE = 9;
inline constexpr UINT CF_PENDATA = 10;
inline constexpr UINT CF_RIFF = 11;
inline constexpr UINT CF_WAVE = 12;
inline constexpr UINT CF_OWNERDISPLAY = 0x0080;
inline constexpr UINT CF_DSPTEXT = 0x0081;
inline constexpr UINT CF_DSPBITMAP = 0x0082;
inline constexpr UINT CF_DSPMETAFILEPICT = 0x0083;
inline constexpr UINT CF_PRIVATEFIRST = 0x0200;
inline constexpr UINT CF_PRIVATELAST = 0x02FF;
inline constexpr UINT CF_GDIOBJFIRST = 0x0300;
inline constexpr UINT CF_GDIOBJLAST = 0x03FF;
// Registered formats are 0xC000 and up (they share the global atom table).

// Clipboard messages (WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN are in user.h).
inline constexpr UINT WM_RENDERFORMAT = 0x0305;
inline constexpr UINT WM_RENDERALLFORMATS = 0x0306;
inline constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
inline constexpr UINT WM_PAINTCLIPBOARD = 0x0309;
inline constexpr UINT WM_VSCROLLCLIPBOARD = 0x030A;
inline constexpr UINT WM_SIZECLIPBOARD = 0x030B;
inline constexpr UINT WM_ASKCBFORMATNAME = 0x030C;
inline constexpr UINT WM_HSCROLLCLIPBOARD = 0x030E;

// FALSE while another window (or another task, for a window of 0) has the clipboard open.
BOOL OpenClipboard(HWND hwnd);
// FALSE when the calling task has not opened it. After a change WM_DRAWCLIPBOARD is sent to the
// first viewer before the call returns.
BOOL CloseClipboard();
// Frees every entry and makes the opener the owner; the previous owner gets WM_DESTROYCLIPBOARD
// first. FALSE when the clipboard is not open.
BOOL EmptyClipboard();
// The clipboard takes the data: a global block for CF_TEXT, CF_METAFILEPICT (whose metafile it
// deletes with the block) and every other number, a bitmap for CF_BITMAP and CF_DSPBITMAP, a palette
// for CF_PALETTE. A handle of 0 promises the data: the owner gets WM_RENDERFORMAT when someone asks.
// A format set twice replaces its data in place. Returns the handle, or 0 when the clipboard is not
// open.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's own handle (do not free it), or 0 when the format is absent or the clipboard is
// not open.
HANDLE GetClipboardData(UINT format);
// Starting from 0: the formats in the order they were set, then the synthesized ones; 0 after the
// last, and 0 when the calling task has not opened the clipboard.
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
BOOL IsClipboardFormatAvailable(UINT format);
// The first of the listed formats that is on the clipboard, 0 when the clipboard is empty, -1 when
// it holds data in none of them.
int GetPriorityClipboardFormat(const UINT* formats, int count);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// 0xC000 and up; the same name (without regard to case) gives the same number. 0 on failure.
UINT RegisterClipboardFormat(LPCSTR name);
// Copies at most size-1 characters of a registered format's name; 0 for a standard format.
int GetClipboardFormatName(UINT format, LPSTR buffer, int size);

// The viewer chain. SetClipboardViewer puts the window at the head, returns the previous head (which
// the window must remember as its next viewer) and sends the new viewer WM_DRAWCLIPBOARD at once.
HWND SetClipboardViewer(HWND hwnd);
HWND GetClipboardViewer();
// Takes `remove` out of the chain, `next` being the viewer that followed it. When it is the head,
// `next` becomes the head; otherwise the head gets WM_CHANGECBCHAIN (wParam = remove,
// LOWORD(lParam) = next) and passes it along. Returns the head's answer (TRUE when it was the head).
BOOL ChangeClipboardChain(HWND remove, HWND next);
