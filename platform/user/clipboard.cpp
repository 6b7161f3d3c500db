// The clipboard: opening and closing, entries and their ownership, text synthesis.
#include "user/clipboard.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/core_state.h"
#include "core/debug.h"
#include "core/memory.h"
#include "user/task.h"
#include "user/window.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/metafile.h"

namespace orv::user {

namespace {

// How the clipboard releases an entry's handle when it is emptied or replaced.
enum class DataKind {
    Block,        // a global memory block
    MetafilePict, // a block holding a METAFILEPICT whose metafile goes with it
    GdiObject,    // bitmaps, palettes and the GDI object formats: DeleteObject
    Unowned,      // owner-display and private formats: the owner frees its own data
};

// Sorts a format by how its handle is freed: the named cases first, then the GDI object range,
// then the private range; everything else, registered formats included, is treated as a global
// block.
DataKind kind_of(UINT format) {
    switch (format) {
        case CF_BITMAP:
        case CF_DSPBITMAP:
        case CF_PALETTE: return DataKind::GdiObject;
        case CF_METAFILEPICT:
        case CF_DSPMETAFILEPICT: return DataKind::MetafilePict;
        case CF_OWNERDISPLAY: return DataKind::Unowned;
        default: break;
    }
    if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) return DataKind::GdiObject;
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return DataKind::Unowned;
    return DataKind::Block;
}

// Holds only when the handle names a live block in the global heap, so non-block values are never
// passed to the block calls.
bool is_block(HANDLE h) {
    return h != 0 && core::core_state().memory.global.block(h) != nullptr;
}

// Unlocks until GlobalUnlock returns zero, so a block the program left locked can still be freed.
void free_block(HGLOBAL h) {
    if (!is_block(h)) return;
    while (GlobalUnlock(h)) {
    }
    GlobalFree(h);
}

// An entry with data 0 is a promise and has nothing to free. A metafile picture is copied out of
// its block first, so the metafile it names can be deleted before the block goes; the size check
// keeps a short block from being read past its end.
void release_entry(const ClipboardEntry& e) {
    if (e.data == 0) return;
    switch (kind_of(e.format)) {
        case DataKind::Block: free_block(e.data); break;
        case DataKind::MetafilePict:
            if (is_block(e.data) && GlobalSize(e.data) >= sizeof(METAFILEPICT)) {
                METAFILEPICT mfp;
                std::memcpy(&mfp, GlobalLock(e.data), sizeof mfp);
                GlobalUnlock(e.data);
                if (is_block(mfp.hMF)) DeleteMetaFile(mfp.hMF);
            }
            free_block(e.data);
            break;
        case DataKind::GdiObject: DeleteObject(e.data); break;
        case DataKind::Unowned: break;
    }
}

// The clipboard keeps its blocks beyond the end of the task that made them. Blocks that are not
// shareable cannot be handed over: they stay the task's and leave the clipboard when it ends.
void take_ownership(UINT format, HANDLE data) {
    DataKind kind = kind_of(format);
    if (kind != DataKind::Block && kind != DataKind::MetafilePict) return;
    // The clipboard holds a block by giving it to owner 0; when that fails the block stays the
    // task's and on_task_end removes the entry.
    if (!core::give_block(data, 0))
        core::debug_log("clip", "format " + std::to_string(format) +
                                    ": block is not shareable; it goes with its task");
    if (kind == DataKind::MetafilePict && is_block(data) && GlobalSize(data) >= sizeof(METAFILEPICT)) {
        METAFILEPICT mfp;
        std::memcpy(&mfp, GlobalLock(data), sizeof mfp);
        GlobalUnlock(data);
        // The metafile inside the picture is handed over as well; a failure here is not reported.
        core::give_block(mfp.hMF, 0);
    }
}

// The list is moved out before anything is freed, so the state is already empty while the handles
// are released and each entry is released once.
void clear_entries(ClipboardState& c) {
    auto entries = std::move(c.entries);
    c.entries.clear();
    for (const auto& e : entries)
        release_entry(e);
}

// Returns the first entry of the format; SetClipboardData replaces rather than adds, so a format
// has at most one entry.
ClipboardEntry* find_entry(UINT format) {
    for (auto& e : clipboard_state().entries)
        if (e.format == format) return &e;
    return nullptr;
}

bool has_real(UINT format) {
    const ClipboardEntry* e = find_entry(format);
    return e && !e->synthesized;
}

// The text format that can be made from the other one, for a format not set by a program.
UINT synthesis_source(UINT format) {
    // Example: a program set only CF_TEXT, so asking for CF_OEMTEXT names CF_TEXT as the source;
    // when both were set by programs neither is synthesized.
    if (format == CF_OEMTEXT && has_real(CF_TEXT) && !has_real(CF_OEMTEXT)) return CF_TEXT;
    if (format == CF_TEXT && has_real(CF_OEMTEXT) && !has_real(CF_TEXT)) return CF_OEMTEXT;
    return 0;
}

// Open-ness belongs to the task; the window it was opened with is not compared.
bool opened_by_caller() {
    const ClipboardState& c = clipboard_state();
    return c.open && c.open_task == current_task().htask;
}

// Only the head of the viewer chain gets WM_DRAWCLIPBOARD, after the change hook runs.
void notify_viewer() {
    if (clipboard_state().change_hook) clipboard_state().change_hook();
    HWND head = clipboard_state().viewer;
    if (head && window(head)) SendMessage(head, WM_DRAWCLIPBOARD, 0, 0);
}

// Closes the clipboard for an ending task that had it open, telling the viewer if it changed. Then
// removes entries whose blocks still belong to that task, and, when the task is the owner, its
// promises, which nothing could render any more.
void on_task_end(Task& t) {
    ClipboardState& c = clipboard_state();
    if (c.open && c.open_task == t.htask) {
        bool changed = c.changed;
        c.open = false;
        c.open_window = 0;
        c.open_task = 0;
        c.changed = false;
        if (changed) notify_viewer();
    }
    bool owner_ends = c.owner_task == t.htask;
    // Blocks the clipboard could not take, and promises the ending owner can no longer keep, go.
    std::erase_if(c.entries, [&](const ClipboardEntry& e) {
        DataKind kind = kind_of(e.format);
        bool task_block = (kind == DataKind::Block || kind == DataKind::MetafilePict) && is_block(e.data) &&
                          core::block_owner(e.data) == t.htask;
        return task_block || (owner_ends && e.data == 0);
    });
    if (owner_ends) {
        c.owner = 0;
        c.owner_task = 0;
    }
}

std::unique_ptr<ClipboardState>& state_slot() {
    static std::unique_ptr<ClipboardState> s;
    return s;
}

// Copies the source text up to its first NUL or the end of its block, whichever comes first, into
// a zero-filled block one byte longer, so the copy is always terminated. A null or non-block
// source gives 0.
HANDLE convert_text(HANDLE source, UINT to) {
    if (!is_block(source)) return 0;
    DWORD size = GlobalSize(source);
    const char* text = static_cast<const char*>(GlobalLock(source));
    if (!text) return 0;
    DWORD length = 0;
    while (length < size && text[length] != '\0')
        ++length;
    HGLOBAL out = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, length + 1);
    if (out) {
        char* dest = static_cast<char*>(GlobalLock(out));
        std::memcpy(dest, text, length);
        if (to == CF_OEMTEXT)
            AnsiToOemBuff(dest, dest, static_cast<UINT>(std::min<DWORD>(length, 0xFFFF)));
        else
            OemToAnsiBuff(dest, dest, static_cast<UINT>(std::min<DWORD>(length, 0xFFFF)));
        // The Buff calls take 16-bit lengths; longer text is converted in steps.
        for (DWORD done = 0xFFFF; done < length; done += 0xFFFF) {
            UINT n = static_cast<UINT>(std::min<DWORD>(length - done, 0xFFFF));
            if (to == CF_OEMTEXT)
                AnsiToOemBuff(dest + done, dest + done, n);
            else
                OemToAnsiBuff(dest + done, dest + done, n);
        }
        GlobalUnlock(out);
        // The made block goes to owner 0 at once, like a program's block in take_ownership.
        core::give_block(out, 0);
    }
    GlobalUnlock(source);
    return out;
}

// Resolves a format in three ways: a promise is rendered by its owner, a stored entry is returned,
// and a missing text format is converted from the other one. The rendering field keeps a render
// from starting a second one, and it lets the owner's SetClipboardData through without opening the
// clipboard.
HANDLE get_data(UINT format) {
    ClipboardState& c = clipboard_state();
    ClipboardEntry* e = find_entry(format);
    if (e && e->data == 0 && !e->synthesized) {
        // A promise: the owner renders it now, while the asker waits.
        if (c.owner && window(c.owner) && c.rendering == 0) {
            c.rendering = format;
            SendMessage(c.owner, WM_RENDERFORMAT, format, 0);
            c.rendering = 0;
        }
        // Looked up again because the render may have changed the list, leaving the earlier
        // pointer stale.
        e = find_entry(format);
        return e ? e->data : 0;
    }
    if (e) return e->data;
    UINT source = synthesis_source(format);
    if (!source) return 0;
    // The source goes through get_data, so a promised source is rendered before it is converted.
    HANDLE made = convert_text(get_data(source), format);
    if (!made) return 0;
    // The conversion is kept as a synthesized entry at the end of the list, behind the entries set
    // by programs.
    clipboard_state().entries.push_back(ClipboardEntry{format, made, true});
    return made;
}

} // namespace

// The state is made on first use; the static flag outlives reset_clipboard, so the task-end
// listener is added once per process.
ClipboardState& clipboard_state() {
    auto& s = state_slot();
    if (!s) {
        s = std::make_unique<ClipboardState>();
        static bool listening = false;
        if (!listening) {
            listening = true;
            state(); // the window layer's listener first: a task's windows go before its entries
            add_task_end_listener(on_task_end);
        }
    }
    return *s;
}

// Frees every entry's data and drops the state; the next clipboard_state() makes an empty one.
void reset_clipboard() {
    auto& s = state_slot();
    if (!s) return;
    clear_entries(*s);
    s.reset();
}

// Does not create the state. When the owner window goes its promises are dropped, since nothing is
// left to render them.
void clipboard_window_destroyed(HWND hwnd) {
    auto& slot = state_slot();
    if (!slot || hwnd == 0) return;
    ClipboardState& c = *slot;
    if (c.owner == hwnd) {
        std::erase_if(c.entries, [](const ClipboardEntry& e) { return e.data == 0; });
        c.owner = 0;
        c.owner_task = 0;
    }
    if (c.open_window == hwnd) c.open_window = 0;
    if (c.viewer == hwnd) c.viewer = 0;
}

// Lists the set formats in list order and then the text formats that could be synthesized; a
// conversion already kept is skipped by the first loop and listed by the second, so it appears
// once.
std::vector<UINT> clipboard_formats() {
    std::vector<UINT> out;
    for (const auto& e : clipboard_state().entries)
        if (!e.synthesized) out.push_back(e.format);
    for (UINT f : {CF_TEXT, CF_OEMTEXT})
        if (synthesis_source(f)) out.push_back(f);
    return out;
}

// Does not need the clipboard open; a CF_OEMTEXT-only clipboard is converted on the way.
std::optional<std::string> clipboard_text() {
    HANDLE h = get_data(CF_TEXT);
    if (!is_block(h)) return std::nullopt;
    DWORD size = GlobalSize(h);
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return std::nullopt;
    std::string text(p, static_cast<std::size_t>(std::find(p, p + size, '\0') - p));
    GlobalUnlock(h);
    return text;
}

// Opens without a window, so after EmptyClipboard the owner is 0. The copy includes the
// terminator, and the block is freed if emptying or setting fails.
bool put_clipboard_text(const std::string& ansi_text) {
    if (!OpenClipboard(0)) return false;
    bool ok = false;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(ansi_text.size() + 1));
    if (block) {
        char* p = static_cast<char*>(GlobalLock(block));
        std::memcpy(p, ansi_text.c_str(), ansi_text.size() + 1);
        GlobalUnlock(block);
        ok = EmptyClipboard() && SetClipboardData(CF_TEXT, block) != 0;
        if (!ok) GlobalFree(block);
    }
    CloseClipboard();
    return ok;
}

} // namespace orv::user

using namespace orv::user;

BOOL OpenClipboard(HWND hwnd) {
    ClipboardState& c = clipboard_state();
    HTASK me = current_task().htask;
    if (hwnd != 0 && !window(hwnd)) return FALSE;
    // A second open by the same window and task succeeds; anyone else fails while it is open.
    if (c.open) return (c.open_window == hwnd && c.open_task == me) ? TRUE : FALSE;
    c.open = true;
    c.open_window = hwnd;
    c.open_task = me;
    c.changed = false;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& c = clipboard_state();
    if (!opened_by_caller()) return FALSE;
    bool changed = c.changed;
    c.open = false;
    c.open_window = 0;
    c.open_task = 0;
    c.changed = false;
    // The viewer hears only of changes made during this open.
    if (changed) notify_viewer();
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& c = clipboard_state();
    if (!opened_by_caller()) return FALSE;
    HWND previous = c.owner;
    // The previous owner is told before its data is freed; ownership then passes to the window and
    // task that opened the clipboard, and the window may be 0.
    if (previous && window(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    clear_entries(c);
    c.owner = c.open_window;
    c.owner_task = c.open_task;
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    ClipboardState& c = clipboard_state();
    // The owner's task may set the one format being rendered without opening the clipboard. Data 0
    // records a promise.
    bool rendering = c.rendering == format && c.owner_task == current_task().htask;
    if (format == 0 || !(opened_by_caller() || rendering)) return 0;
    if (data != 0) take_ownership(format, data);
    if (ClipboardEntry* e = find_entry(format)) {
        // The old handle is freed unless the same handle is set again.
        if (e->data != data) release_entry(*e);
        e->data = data;
        if (e->synthesized) {
            // A program's own data replaces what the clipboard made; it takes the place of a set entry.
            ClipboardEntry moved{format, data, false};
            std::erase_if(c.entries, [&](const ClipboardEntry& x) { return x.format == format; });
            auto first_synth = std::find_if(c.entries.begin(), c.entries.end(),
                                            [](const ClipboardEntry& x) { return x.synthesized; });
            c.entries.insert(first_synth, moved);
        }
    } else {
        // Set entries go in front of the first synthesized one, so all entries set by programs
        // come before the conversions.
        auto first_synth = std::find_if(c.entries.begin(), c.entries.end(),
                                        [](const ClipboardEntry& x) { return x.synthesized; });
        c.entries.insert(first_synth, ClipboardEntry{format, data, false});
    }
    // A program's text in one code page makes a copy converted earlier from the other one stale.
    UINT other = format == CF_TEXT ? CF_OEMTEXT : format == CF_OEMTEXT ? CF_TEXT : 0;
    if (other) {
        ClipboardEntry* o = find_entry(other);
        if (o && o->synthesized) {
            release_entry(*o);
            std::erase_if(c.entries, [&](const ClipboardEntry& x) { return x.format == other; });
        }
    }
    // A render fills in a promise and counts as no change, so no viewer is told.
    if (!rendering) c.changed = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!opened_by_caller()) return 0;
    return get_data(format);
}

UINT EnumClipboardFormats(UINT format) {
    if (!opened_by_caller()) return 0;
    std::vector<UINT> all = clipboard_formats();
    // Example with [CF_TEXT, CF_BITMAP]: 0 gives CF_TEXT, CF_TEXT gives CF_BITMAP, and CF_BITMAP
    // or a format not present gives 0.
    if (format == 0) return all.empty() ? 0 : all.front();
    auto it = std::find(all.begin(), all.end(), format);
    if (it == all.end() || it + 1 == all.end()) return 0;
    return *(it + 1);
}

int CountClipboardFormats() {
    // Needs no open clipboard.
    return static_cast<int>(clipboard_formats().size());
}

BOOL IsClipboardFormatAvailable(UINT format) {
    std::vector<UINT> all = clipboard_formats();
    return std::find(all.begin(), all.end(), format) != all.end() ? TRUE : FALSE;
}

// Returns 0 when the clipboard is empty, the first of the caller's formats present in the caller's
// order, or -1 when none is.
int GetPriorityClipboardFormat(const UINT* formats, int count) {
    std::vector<UINT> all = clipboard_formats();
    if (all.empty()) return 0;
    for (int i = 0; formats && i < count; ++i)
        if (std::find(all.begin(), all.end(), formats[i]) != all.end()) return formats[i];
    return -1;
}

HWND GetClipboardOwner() {
    HWND owner = clipboard_state().owner;
    // An owner window that no longer exists reads as 0.
    return window(owner) ? owner : 0;
}

HWND GetOpenClipboardWindow() {
    const ClipboardState& c = clipboard_state();
    return c.open ? c.open_window : 0;
}

UINT RegisterClipboardFormat(LPCSTR name) {
    if (!name || !*name) return 0;
    ATOM atom = GlobalAddAtom(name);
    // Registered formats are global atoms from 0xC000 up; an atom below that gives 0.
    return atom >= 0xC000 ? atom : 0;
}

int GetClipboardFormatName(UINT format, LPSTR buffer, int size) {
    if (format < 0xC000 || !buffer || size <= 0) return 0;
    return static_cast<int>(GlobalGetAtomName(static_cast<ATOM>(format), buffer, size));
}

HWND SetClipboardViewer(HWND hwnd) {
    ClipboardState& c = clipboard_state();
    if (!window(hwnd)) return 0;
    // Only the head of the chain is stored; the previous head is returned for the new viewer to
    // pass messages on to.
    HWND previous = c.viewer;
    c.viewer = hwnd;
    // Joining the chain shows the current contents at once, as the platform did.
    SendMessage(hwnd, WM_DRAWCLIPBOARD, 0, 0);
    return previous;
}

HWND GetClipboardViewer() {
    return clipboard_state().viewer;
}

BOOL ChangeClipboardChain(HWND remove, HWND next) {
    ClipboardState& c = clipboard_state();
    if (c.viewer == 0) return FALSE;
    // Removing the head makes the given next window the head; otherwise the head gets
    // WM_CHANGECBCHAIN with the removed window in wParam and the next one in the low word of
    // lParam, and its answer is the result.
    if (c.viewer == remove) {
        c.viewer = next;
        return TRUE;
    }
    return SendMessage(c.viewer, WM_CHANGECBCHAIN, remove, MAKELPARAM(next, 0)) ? TRUE : FALSE;
}
