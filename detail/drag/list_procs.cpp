#include "detail/drag/list_procs.h"

#include <array>

#include "detail/drag/detect_drag.h"
#include "detail/drag/drag_files.h"
#include "detail/drag/drag_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

WNDPROC& SearchListOwnProc() {
    static WNDPROC proc = nullptr;
    return proc;
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<INT16>(LOWORD(lParam)), static_cast<INT16>(HIWORD(lParam))};
}

// The right button acts as the left one with Ctrl held: the key state shows Ctrl down (and
// toggled) while the list handles the press, and the press carries the Ctrl flag.
LRESULT PressWithCtrl(HWND list, WPARAM wParam, LPARAM lParam, WNDPROC own) {
    std::array<BYTE, 256> keys{};
    GetKeyboardState(keys.data());
    const BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x81;
    SetKeyboardState(keys.data());
    const LRESULT result = CallWindowProc(own, list, WM_LBUTTONDOWN, wParam | MK_CONTROL, lParam);
    GetKeyboardState(keys.data());
    keys[VK_CONTROL] = saved;
    SetKeyboardState(keys.data());
    return result;
}

// A press that may start a drag. True when it did (the list does not see the press).
bool PressStartsDrag(HWND list, LPARAM lParam, int (*drag)(HWND, int), int dragListId) {
    DragState& s = dragState();
    s.dragPending = true;
    if (DetectDrag(list, PointOf(lParam))) {
        drag(GetParent(list), dragListId);
        s.dragPending = false;
        return true;
    }
    s.dragPending = false;
    ReleaseCapture();
    return false;
}

// The messages both procedures treat alike; false for those that go to the list unchanged.
bool CommonMouse(HWND list, UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC own, LRESULT* result) {
    switch (msg) {
        case WM_MOUSEMOVE:
            if (!dragState().dragPending) return false;
            *result = 0;
            return true;
        case WM_LBUTTONUP:
            dragState().dragPending = false;
            ReleaseCapture();
            return false;
        case WM_RBUTTONDOWN: *result = PressWithCtrl(list, wParam, lParam, own); return true;
        case WM_RBUTTONUP: *result = CallWindowProc(own, list, WM_LBUTTONUP, wParam, lParam); return true;
        default: return false;
    }
}

} // namespace

LRESULT FileListMouse(HWND list, UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC own, int dragListId) {
    if (msg == WM_LBUTTONDOWN && !(wParam & (MK_SHIFT | MK_CONTROL)) &&
        PressStartsDrag(list, lParam, DragFiles, dragListId))
        return 0;
    LRESULT result = 0;
    if (CommonMouse(list, msg, wParam, lParam, own, &result)) return result;
    return CallWindowProc(own, list, msg, wParam, lParam);
}

void InstallSearchListProc(HWND list) {
    SearchListOwnProc() = SubclassWindow(list, SearchListProc);
}

LRESULT SearchListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC own = SearchListOwnProc();
    if (msg == WM_LBUTTONDOWN && PressStartsDrag(list, lParam, DragSearchHits, IDC_SEARCH_RESULT_LIST))
        return 0;
    LRESULT result = 0;
    if (CommonMouse(list, msg, wParam, lParam, own, &result)) return result;
    return CallWindowProc(own, list, msg, wParam, lParam);
}

} // namespace orvantex
