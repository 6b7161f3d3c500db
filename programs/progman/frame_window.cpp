// The frame: the menu, the DDE messages, and the groups loaded at start.
#include "frame_window.h"

#include "dde_server.h"
#include "group_window.h"
#include "progman_ids.h"
#include "progman_state.h"

namespace progman {

namespace {

// Does nothing when no group is active or nothing is selected (selected is -1).
void OpenSelectedItem(Progman& pm) {
    if (pm.active && pm.active->selected >= 0) StartItem(pm, *pm.active, pm.active->selected);
}

void OnCommand(Progman& pm, WPARAM id) {
    switch (id) {
        case CMD_OPEN_ITEM: OpenSelectedItem(pm); break;
        // Posting WM_CLOSE lets DefWindowProc destroy the frame, and its WM_DESTROY then ends the
        // message loop.
        case CMD_EXIT: PostMessage(pm.frame, WM_CLOSE, 0, 0); break;
        default: break;
    }
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Progman* pm = TheProgman();
    // Messages that arrive while CreateWindow is still running come before pm.frame is assigned,
    // so they go straight to DefWindowProc.
    if (!pm || pm->frame != hwnd) return DefWindowProc(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    // DDE messages are tried first; when HandleDdeMessage claims one, its result is returned and
    // the switch below never sees it.
    if (HandleDdeMessage(*pm, msg, wParam, lParam, &result)) return result;
    switch (msg) {
        case WM_COMMAND: OnCommand(*pm, wParam); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool RegisterFrameClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(PROGMAN_ICON));
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszMenuName = MAKEINTRESOURCE(PROGMAN_MENU);
    wc.lpszClassName = kFrameClass;
    return RegisterClass(&wc) != 0;
}

HWND CreateFrameWindow(HINSTANCE instance, int show) {
    // The state exists before CreateWindow so FrameProc can find it, and a failed window drops it
    // again.
    Progman& pm = MakeProgman();
    pm.instance = instance;
    pm.frame = CreateWindow(kFrameClass, LoadText(instance, STR_APP_TITLE).c_str(), WS_OVERLAPPEDWINDOW, 40,
                            30, 560, 420, 0, 0, instance, nullptr);
    if (!pm.frame) {
        ForgetProgman();
        return 0;
    }
    ShowWindow(pm.frame, show);
    UpdateWindow(pm.frame);
    for (ProgramGroup& loaded : LoadGroups()) {
        // Each group lives behind a unique_ptr so its address stays fixed as the vector grows;
        // pm.active points into it.
        auto group = std::make_unique<Group>();
        group->data = std::move(loaded);
        pm.groups.push_back(std::move(group));
        CreateGroupWindow(pm, *pm.groups.back(), SW_SHOWNORMAL);
    }
    // The last loaded group, whose window was created last, starts as the active one.
    if (!pm.groups.empty()) pm.active = pm.groups.back().get();
    return pm.frame;
}

} // namespace progman
