// KERNEL: the clock, memory blocks, atoms, text helpers and profile files.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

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
ATOM FindAtom(LPCSTR name); // 0 when absent
ATOM DeleteAtom(ATOM atom); // 0 on success, the atom itself on failure
// Copies at most size-1 characters and a zero; returns the number copied (0 for a bad atom).
UINT GetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// ---- ANSI text ----
//
// Text is single-byte ANSI (code page 1252); every step through a string goes through AnsiNext
// and AnsiPrev so that a double-byte code page could be added behind them.

LPSTR AnsiNext(LPCSTR current);               // at the terminating zero: the same pointer
LPSTR AnsiPrev(LPCSTR start, LPCSTR current); // at start: start
BOOL IsDBCSLeadByte(BYTE c);                  // always FALSE
// In place; returns the string. Passing a character in the low word of a null-based pointer
// (the target's single-character form) returns the mapped character the same way; the char
// overloads are the typed spelling of that form.
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);
char AnsiUpper(char c);
char AnsiLower(char c);
// Maps exactly `length` bytes (zeros included); returns the length.
UINT AnsiUpperBuff(LPSTR text, UINT length);
UINT AnsiLowerBuff(LPSTR text, UINT length);
BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);

int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
// Copies at most max_count-1 characters and always ends with a zero (when max_count > 0).
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int max_count);
LPSTR lstrcat(LPSTR destination, LPCSTR source);
// A language collation: blank and punctuation before digits, digits before letters, accented
// letters with their base letter. lstrcmp is case-sensitive and a total order (case decides only
// between otherwise equal strings, lower case first); lstrcmpi ignores case. -1, 0 or 1.
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);

// OEM (code page 437) <-> ANSI, in place allowed. Characters below 0x20 pass unchanged; a
// character the other code page lacks becomes its closest look-alike.
void OemToAnsi(LPCSTR source, LPSTR destination);
void AnsiToOem(LPCSTR source, LPSTR destination);
void OemToAnsiBuff(LPCSTR source, LPSTR destination, UINT length);
void AnsiToOemBuff(LPCSTR source, LPSTR destination, UINT length);

// ---- wsprintf ----
//
// Conversions: %d %i %u %x %X take 16-bit values (a wider argument is cut to its low 16 bits, as
// the target read one word); %ld %li %lu %lx %lX take 32-bit values; %c one character; %s a
// zero-ended string (%ls the same); %% a percent sign. Flags '-' (left-justify), '0' (pad numbers
// with zeros) and '#' (0x/0X before hexadecimal); a width; a precision, which limits %s and gives
// the minimum digits of a number. The output holds at most 1,024 bytes with its zero; the result
// is its length without the zero. An unknown conversion prints its character.
//
// Arguments are type-checked: wsprintf is a variadic template that wraps each argument in a
// FormatArg (any integer or enumeration, char, or string), and wvsprintf takes a span of them. A conversion
// without a matching argument prints nothing and is logged on the "format" debug channel.

namespace win16 {

class FormatArg {
  public:
    enum class Kind { Integer, String };

    template <std::integral T>
    FormatArg(T value)
        : kind_(Kind::Integer), bits_(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))) {
        if constexpr (std::is_unsigned_v<T>) bits_ = static_cast<std::uint64_t>(value);
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value)
        : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}
    FormatArg(const char* text)
        : kind_(Kind::String), text_(text ? std::string_view(text) : std::string_view()), null_(!text) {}
    FormatArg(const std::string& text) : kind_(Kind::String), text_(text) {}
    FormatArg(std::string_view text) : kind_(Kind::String), text_(text) {}

    Kind kind() const { return kind_; }
    std::uint64_t bits() const { return bits_; }
    std::string_view text() const { return text_; }
    bool is_null_string() const { return null_; }

  private:
    Kind kind_;
    std::uint64_t bits_ = 0;
    std::string_view text_;
    bool null_ = false;
};

inline constexpr int kWsprintfLimit = 1024;

} // namespace win16

int wvsprintf(LPSTR output, LPCSTR format, std::span<const win16::FormatArg> args);

template <class... Args> int wsprintf(LPSTR output, LPCSTR format, const Args&... args) {
    const std::array<win16::FormatArg, sizeof...(Args)> list{win16::FormatArg(args)...};
    return wvsprintf(output, format, std::span<const win16::FormatArg>(list.data(), list.size()));
}

// ---- Profile files ----
//
// WIN.INI lives in the Windows directory; a private profile named without a directory too.
// Section and key names match case-insensitively. GetProfileString copies at most size-1
// characters of the value (or of the default when the key is missing) and returns the count.
// With a null key it lists the section's keys, with a null section the sections: each name ends
// with a zero and the list with one more, and the result counts the characters without that last
// zero; a list that does not fit is cut after size-2 characters and ended with two zeros, and the
// result is then size-2. GetProfileInt reads leading digits with an optional sign (0 when there
// are none) and gives the default for a missing key; the result is 16 bits wide, as on the target.
// WriteProfileString with a null value deletes the key, with a null key the whole section; it
// keeps every other line, comment and line ending of the file.

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size,
                            LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---- Library modules ----
//
// Libraries are modules built into the runtime, each with a table of exported functions. KERNEL,
// GDI and USER are always loaded. Any other library is found as a file on the drives, searched
// like a program (".DLL" added to a name without an extension) and naming its module in a stub,
// or, when no file exists, by the bare module name of a library that is always present.
//
// An export is an untyped function pointer: the caller casts it to the signature it knows, as on
// the target. Every export of a library module names its signature in the module's notes.

using FARPROC = void (*)();

// The library's module handle (32 or more), its usage counted; or an error below 32:
// 2 when no such file or library exists, 3 for a missing path, 11 for a file that is no library.
HINSTANCE LoadLibrary(LPCSTR libFileName);
// Drops one usage; the library is unloaded after its last. The system libraries stay.
void FreeLibrary(HINSTANCE library);
// The export named (case-insensitively) or numbered (MAKEINTRESOURCE(ordinal), or "#n"); nullptr
// when the module or the export does not exist.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// KERNEL's "GETHEAPSPACES" export has this signature: for a module handle (GDI or USER; the
// others have no measured heap and give 0) the free bytes of its local heap in the low word and
// the heap's size in the high word. Each heap is one full segment of 65,535 bytes, charged for
// each live object of its module (see GetFreeSystemResources), so the free figure falls as windows,
// menus and drawing objects are made and rises when they are destroyed.
using GETHEAPSPACESPROC = DWORD (*)(HMODULE module);
