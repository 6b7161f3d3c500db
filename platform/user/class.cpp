// Window classes: registration, lookup and class words.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "core/debug.h"
#include "user/window.h"

namespace {

using namespace orv::user;

// Maps a class name or atom to the key the class list uses: a nonzero pointer value below 0x10000
// is an atom and becomes "#" and its decimal value (0xC001 gives "#49153"), and a null name gives
// an empty string, which RegisterClass refuses.
std::string class_name_of(LPCSTR name) {
    // A class may be named by an atom in the low word of the pointer (MAKEINTATOM).
    auto v = reinterpret_cast<std::uintptr_t>(name);
    if (v != 0 && v < 0x10000) return std::string("#").append(std::to_string(v));
    return name ? std::string(name) : std::string();
}

WindowClass* class_of(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? w->cls : nullptr;
}

// Reads a little-endian word; an index that is negative or leaves fewer than two bytes returns 0,
// so index 4 of a 5-byte area gives 0.
WORD read_word(const std::vector<BYTE>& b, int index) {
    if (index < 0 || static_cast<std::size_t>(index) + 2 > b.size()) return 0;
    return static_cast<WORD>(b[index] | (b[index + 1] << 8));
}

}  // namespace

namespace orv::user {

WORD extra_word(const std::vector<BYTE>& bytes, int index) { return read_word(bytes, index); }

// Out of range, it returns false and leaves both the bytes and *old untouched; otherwise *old gets
// the previous word before the two bytes are overwritten, low byte first.
bool set_extra_word(std::vector<BYTE>& bytes, int index, WORD value, WORD* old) {
    if (index < 0 || static_cast<std::size_t>(index) + 2 > bytes.size()) return false;
    *old = read_word(bytes, index);
    bytes[index] = static_cast<BYTE>(value & 0xFF);
    bytes[index + 1] = static_cast<BYTE>(value >> 8);
    return true;
}

// Joins two little-endian words, low word first: bytes 01 02 03 04 give 0x04030201. Fewer than
// four bytes at the index give 0.
LONG extra_long(const std::vector<BYTE>& bytes, int index) {
    if (index < 0 || static_cast<std::size_t>(index) + 4 > bytes.size()) return 0;
    return static_cast<LONG>(static_cast<DWORD>(read_word(bytes, index)) |
                             (static_cast<DWORD>(read_word(bytes, index + 2)) << 16));
}

// *old is read before the four bytes are written, so the caller gets the value that was replaced.
bool set_extra_long(std::vector<BYTE>& bytes, int index, LONG value, LONG* old) {
    if (index < 0 || static_cast<std::size_t>(index) + 4 > bytes.size()) return false;
    *old = extra_long(bytes, index);
    auto v = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i) bytes[index + i] = static_cast<BYTE>(v >> (8 * i));
    return true;
}

// Registers through RegisterClass and then finds the new class by its atom to mark it as a system
// class. That mark makes later registrations skip it in their clash check, makes UnregisterClass
// refuse it, and makes GetClassInfo report instance 0.
WindowClass* register_system_class(const WNDCLASS& wc) {
    ATOM a = RegisterClass(&wc);
    if (!a) return nullptr;
    for (auto& c : state().classes)
        if (c->atom == a) {
            c->is_system = true;
            return c.get();
        }
    return nullptr;
}

}  // namespace orv::user

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName) return 0;
    // Both extra areas must lie between 0 and 0x7FFF bytes.
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 0x7FFF || wc->cbWndExtra > 0x7FFF)
        return 0;
    std::string name = class_name_of(wc->lpszClassName);
    if (name.empty()) return 0;
    auto& s = state();
    // A second registration of the same name by the same program (or of a global class) fails.
    for (auto& c : s.classes) {
        if (c->is_system) continue;
        // Names are compared without regard to case, and they clash only when either class is
        // global or both belong to the same module, so two programs may each have a local class of
        // the same name.
        bool clash = (c->style & CS_GLOBALCLASS) || (wc->style & CS_GLOBALCLASS) || c->module == module_of(wc->hInstance);
        if (clash && strcasecmp(c->name.c_str(), name.c_str()) == 0) return 0;
    }
    auto cls = std::make_unique<WindowClass>();
    // Atoms come from a counter that only grows, so a number freed by UnregisterClass is not
    // handed out again.
    cls->atom = s.next_class_atom++;
    cls->name = name;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->instance = wc->hInstance;
    cls->module = module_of(wc->hInstance);
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    // An integer menu resource ID is kept in the "#" and number form; a null menu name is kept
    // empty.
    cls->menu_name = wc->lpszMenuName && reinterpret_cast<std::uintptr_t>(wc->lpszMenuName) >= 0x10000
                         ? std::string(wc->lpszMenuName)
                         : (wc->lpszMenuName ? std::string("#").append(std::to_string(reinterpret_cast<std::uintptr_t>(wc->lpszMenuName))) : "");
    cls->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
    cls->window_extra = wc->cbWndExtra;
    ATOM atom = cls->atom;
    s.classes.push_back(std::move(cls));
    return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    std::string name = class_name_of(className);
    WindowClass* c = find_class(name, instance);
    // Fails while any window of the class still exists.
    if (!c || c->is_system || c->windows > 0) return FALSE;
    // A local class can be removed only by an instance of its own module; a global class by any.
    if (!(c->style & CS_GLOBALCLASS) && c->module != module_of(instance)) return FALSE;
    auto& v = state().classes;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out) {
    if (!out) return FALSE;
    WindowClass* c = find_class(class_name_of(className), instance);
    if (!c) return FALSE;
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = static_cast<int>(c->extra.size());
    out->cbWndExtra = c->window_extra;
    out->hInstance = c->is_system ? 0 : c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    // The menu name points into the class's own storage and stays valid only while the class is
    // registered; the class name is the caller's pointer handed back.
    out->lpszMenuName = c->menu_name.empty() ? nullptr : c->menu_name.c_str();
    out->lpszClassName = className;
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR out, int max) {
    WindowClass* c = class_of(hwnd);
    if (!c || !out || max <= 0) return 0;
    // Truncates to fit the terminator: "Edit" with max 3 copies "Ed" and returns 2.
    int n = std::min<int>(static_cast<int>(c->name.size()), max - 1);
    std::memcpy(out, c->name.data(), static_cast<std::size_t>(n));
    out[n] = '\0';
    return n;
}

WORD GetClassWord(HWND hwnd, int index) {
    WindowClass* c = class_of(hwnd);
    if (!c) return 0;
    // The negative GCW_ indices name class fields; any other index reads a word of the class's
    // extra bytes.
    switch (index) {
    case GCW_HBRBACKGROUND: return c->background;
    case GCW_HCURSOR: return c->cursor;
    case GCW_HICON: return c->icon;
    case GCW_HMODULE: return c->instance;
    case GCW_CBWNDEXTRA: return static_cast<WORD>(c->window_extra);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(c->extra.size());
    case GCW_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
    default: return read_word(c->extra, index);
    }
}

// Class words belong to the class, so a change shows in every window of the class.
WORD SetClassWord(HWND hwnd, int index, WORD value) {
    WindowClass* c = class_of(hwnd);
    if (!c) return 0;
    WORD old = 0;
    switch (index) {
    case GCW_HBRBACKGROUND: old = c->background; c->background = value; return old;
    case GCW_HCURSOR: old = c->cursor; c->cursor = value; return old;
    case GCW_HICON: old = c->icon; c->icon = value; return old;
    case GCW_STYLE: old = c->style; c->style = value; return old;
    case GCW_HMODULE: old = c->instance; c->instance = value; return old;
    default:
        // A failed write returns 0, which a caller cannot tell from an old value of 0.
        if (!set_extra_word(c->extra, index, value, &old)) return 0;
        return old;
    }
}

LONG GetClassLong(HWND hwnd, int index) {
    WindowClass* c = class_of(hwnd);
    if (!c) return 0;
    if (index == GCL_WNDPROC) return ProcToLong(c->proc);
    // Other negative indices read the class word, widened to a LONG with zero in the high word.
    if (index < 0) return GetClassWord(hwnd, index);
    return extra_long(c->extra, index);
}

LONG SetClassLong(HWND hwnd, int index, LONG value) {
    WindowClass* c = class_of(hwnd);
    if (!c) return 0;
    if (index == GCL_WNDPROC) {
        WNDPROC p = LongToProc(value);
        // A value that does not convert to a procedure is refused and the class keeps its old one.
        if (!p) return 0;
        LONG old = ProcToLong(c->proc);
        c->proc = p;
        return old;
    }
    // Only the low word of the value is stored for a class word.
    if (index < 0) return SetClassWord(hwnd, index, static_cast<WORD>(value));
    LONG old = 0;
    if (!set_extra_long(c->extra, index, value, &old)) return 0;
    return old;
}
