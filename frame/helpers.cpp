/*
 * Implements the frame's small helpers over the Windows ANSI, profile and file calls. ResourceText
 * and the extension list keep their results in FrameState: each ResourceText call reuses one
 * buffer, and LoadExtensionList replaces the list that ExtensionList and IsAssociatedFile read.
 */
#include "frame/helpers.h"

#include "frame/frame_state.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kExtensionListBytes = 1024;

} // namespace

LPSTR FindChar(LPCSTR text, char c) {
    // AnsiNext steps over both bytes of a double-byte character, so its second byte is never
    // compared.
    for (LPCSTR p = text; *p; p = AnsiNext(p)) {
        if (*p == c) return const_cast<LPSTR>(p);
    }
    return nullptr;
}

LPSTR FindLastChar(LPCSTR text, char c) {
    LPCSTR p = text + lstrlen(text);
    for (;;) {
        if (*p == c) return const_cast<LPSTR>(p);
        LPCSTR previous = AnsiPrev(text, p);
        if (previous == text) return nullptr;
        p = previous;
    }
}

LPSTR AppendPathPart(LPSTR path, std::size_t size, LPCSTR name) {
    if (size == 0) return path;
    const int length = lstrlen(path);
    // On an empty path AnsiPrev returns the start itself, whose zero is not a backslash, so one is
    // added. "C:\DOS" and "X" give "C:\DOS\X"; "C:\" gives "C:\X".
    LPCSTR last = AnsiPrev(path, path + length);
    std::size_t used = static_cast<std::size_t>(length);
    if (*last != '\\' && used + 1 < size) {
        path[used++] = '\\';
        path[used] = '\0';
    }
    // Without room for at least one more character and the zero the name is dropped; otherwise
    // lstrcpyn cuts it to fit.
    if (used + 1 < size) lstrcpyn(path + used, name, static_cast<int>(size - used));
    return path;
}

void HideItem(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    ShowWindow(item, SW_HIDE);
    EnableWindow(item, FALSE);
}

void ShowItem(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    ShowWindow(item, SW_SHOW);
    EnableWindow(item, TRUE);
}

LPCSTR ResourceText(UINT id) {
    FrameState& state = frameState();
    auto& buffer = state.resourceText;
    if (LoadString(state.appInstance, id, buffer.data(), static_cast<int>(buffer.size())) <= 0)
        buffer[0] = '\0';
    return buffer.data();
}

void ReportDialogFailure() {
    ShowSystemMessage(0, ResourceText(IDS_NO_DIALOG_MEMORY), MB_ICONSTOP);
}

int CheckAllocation(HANDLE handle) {
    if (handle) return 0;
    ShowSystemMessage(GetFocus(), "Out of Memory", MB_SYSTEMMODAL | MB_ICONSTOP);
    ShowArrow();
    return 1;
}

void FreeBlock(HGLOBAL handle) {
    GlobalUnlock(handle);
    GlobalFree(handle);
}

DWORD FileLength(HFILE file) {
    // Origin 1 is the current position, 2 the end and 0 the start, so the file is measured at its
    // end and then returned to where it was.
    const LONG position = _llseek(file, 0, 1);
    const LONG length = _llseek(file, 0, 2);
    _llseek(file, position, 0);
    return static_cast<DWORD>(length);
}

int LoadExtensionList() {
    FrameState& state = frameState();
    if (state.extensionBlock) FreeBlock(state.extensionBlock);
    state.extensionBlock = 0;
    state.extensionText = nullptr;

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kExtensionListBytes);
    // On failure the list stays missing, because the old block was already freed above.
    if (CheckAllocation(block)) return 0;
    auto* list = static_cast<char*>(GlobalLock(block));
    state.extensionBlock = block;
    state.extensionText = list;

    // The section name is copied: GetProfileString must not read a buffer that is being reused.
    char section[256];
    lstrcpyn(section, ResourceText(IDS_EXTENSIONS_SECTION), sizeof section);
    // A null key makes GetProfileString write every key name of the section, each with its zero,
    // the list ended by one more zero in the zero-filled block.
    GetProfileString(section, nullptr, "", list, kExtensionListBytes);
    for (char* name = list; *name; name += lstrlen(name) + 1)
        AnsiLower(name);
    return 1;
}

LPCSTR ExtensionList() {
    return frameState().extensionText;
}

int IsAssociatedFile(LPSTR path) {
    // The path is lower-cased first because the listed names were lower-cased when loaded.
    AnsiLower(path);
    LPSTR dot = FindLastChar(path, '.');
    if (!dot) return 0;
    LPCSTR extension = AnsiNext(dot);
    LPCSTR list = ExtensionList();
    if (!list) return 0;
    for (LPCSTR name = list; *name; name += lstrlen(name) + 1) {
        if (lstrcmp(extension, name) == 0) return 1;
    }
    return 0;
}

int IsProgramFile(LPSTR path) {
    LPSTR dot = FindLastChar(path, '.');
    if (!dot) return 0;
    // Lower-casing keeps the length, so dot still points at the same character.
    AnsiLowerBuff(path, static_cast<UINT>(lstrlen(path)));
    LPCSTR extension = dot + 1;
    for (UINT id : {IDS_EXT_BAT, IDS_EXT_EXE, IDS_EXT_PIF, IDS_EXT_COM}) {
        if (lstrcmp(extension, ResourceText(id)) == 0) return 1;
    }
    return 0;
}

} // namespace orvantex
