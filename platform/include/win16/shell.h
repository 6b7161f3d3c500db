// SHELL services: dropped files, associations, icons of program files, help, and the free-resources
// figure; also brings in the clipboard and DDE, the other ways programs of the desktop exchange data.
#pragma once

#include "win16/clipboard.h"
#include "win16/dde.h"
#include "win16/types.h"

// ---- Drag and drop ---------------------------------------------------------------------------
//
// A drop arrives as WM_DROPFILES (0x0233), posted, with wParam = the drop block. The block is a
// shareable, moveable, zero-filled global block in the 16-bit layout: offset 0 the offset of the
// first path (8), 2 and 4 the drop point (x, y, signed, in the target's client coordinates), 6 a
// word that is 1 when the point lies outside the client area, then the paths, each ended by a zero
// byte, and one more zero after the last. The receiver owns the block and releases it with
// DragFinish.

// Sets or clears WS_EX_ACCEPTFILES, which drag sources test to find targets.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFF: the number of paths. Otherwise the length of path `index` without its zero; with a
// buffer, at most size-1 characters are copied and ended with a zero, and the count copied is
// returned. 0 for an index past the last path or a damaged block. Every read stays inside the block.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The drop point; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the block.
void DragFinish(HDROP drop);

// ---- Associations and icons ------------------------------------------------------------------

// Results below 32 of FindExecutable are these errors.
inline constexpr UINT SE_ERR_FNF = 2; // the file does not exist
inline constexpr UINT SE_ERR_PNF = 3; // its directory does not exist
inline constexpr UINT SE_ERR_OOM = 8;
inline constexpr UINT SE_ERR_NOASSOC = 31; // no program is associated with its extension

// The program that opens `file` (looked for in `directory` when it names no directory, else in the
// current directory): a program file (.EXE, .COM, .BAT, .PIF) is its own program and comes back as
// its full path; any other file's extension is looked up in the [Extensions] section of WIN.INI
// ("txt=notepad.exe ^.txt") and the program of that command, its first word, comes back as written
// there. Returns 33 on success, otherwise one of the errors above, with an empty result. `result`
// must hold 128 bytes; longer texts are cut.
HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result);

// Icon `index` of a program file: a program stub of a built-in module (its icon resources), a
// Windows executable in the NE or PE format (its icon groups), or an icon file (.ICO). The image
// nearest to the system icon size is chosen. Index 0xFFFF gives the number of icons. Returns 1 when
// the file is none of these, 0 when it has no such icon (or does not exist).
HICON ExtractIcon(HINSTANCE instance, LPCSTR file, UINT index);

// ---- Help ------------------------------------------------------------------------------------

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_SETINDEX = 0x0005;
inline constexpr UINT HELP_SETCONTENTS = 0x0005;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_FORCEFILE = 0x0009;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_COMMAND = 0x0102;
inline constexpr UINT HELP_PARTIALKEY = 0x0105;
inline constexpr UINT HELP_MULTIKEY = 0x0201;
inline constexpr UINT HELP_SETWINPOS = 0x0203;

// Every call is recorded (see the shell module's help log). The request goes to the desktop's help
// program when one is installed; until then the call succeeds without showing anything.
// `data` is pointer-wide: HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND pass the text of a keyword or
// command in it; the others a number (the context of HELP_CONTEXT).
BOOL WinHelp(HWND hwnd, LPCSTR help_file, UINT command, LPARAM data);

// How a request reaches the help program: WinHelp finds the top-level window of the class
// HELP_WINDOW_CLASS (starting WINHELP.EXE when there is none) and sends it WM_WINHELP with
// wParam = the caller's window and lParam = a pointer to this record, valid during the send. The
// help window's answer is WinHelp's. The record is this layer's own.
inline constexpr UINT WM_WINHELP = 0x0038;
inline constexpr const char* HELP_WINDOW_CLASS = "MS_WINHELP";
struct HELPREQUEST {
    UINT command = 0;    // HELP_CONTEXT, HELP_INDEX, ...
    LPARAM data = 0;     // the context number of HELP_CONTEXT; 0 for the texts below
    HWND caller = 0;     // the window that asked
    char file[144] = {}; // the help file as the caller named it ("orvantex.hlp")
    char text[256] = {}; // the keyword of HELP_KEY and HELP_PARTIALKEY, the macro of HELP_COMMAND
};

// ---- Free system resources -------------------------------------------------------------------

inline constexpr UINT GFSR_SYSTEMRESOURCES = 0x0000;
inline constexpr UINT GFSR_GDIRESOURCES = 0x0001;
inline constexpr UINT GFSR_USERRESOURCES = 0x0002;

// The percentage (0 to 100) of the GDI or USER heap still free, or the smaller of the two. The
// layer has no 64 KB heaps: it charges each live object the bytes it took in those heaps of the
// target, so the figure falls as programs make windows, menus, brushes and bitmaps, as users knew it.
UINT GetFreeSystemResources(UINT which);
