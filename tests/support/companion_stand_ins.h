// Stand-ins for the two companion programs the main program starts beside its window, for tests
// that run the whole program: TRASH.EXE shows a window of class Trash that ends on command 102,
// KELVAD.EXE one of class Kelvadin that ends on WM_CLOSE (a second start makes no second window).
// Both show themselves as the starter asks (minimized). Register before prepare_session(), which
// writes their stubs.
#pragma once

#include "win16/program.h"
#include "win16/windows.h"

namespace orv_test {

inline constexpr WPARAM kTrashCloseCommand = 102;

inline LRESULT CompanionStandInProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && wParam == kTrashCloseCommand) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int RunCompanionStandIn(HINSTANCE instance, const char* windowClass, const char* title, int show) {
    if (FindWindow(windowClass, nullptr)) return 0; // the running one stays the only icon
    WNDCLASS wc{};
    wc.lpfnWndProc = CompanionStandInProc;
    wc.hInstance = instance;
    wc.lpszClassName = windowClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.hIcon = LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
    RegisterClass(&wc);
    HWND w = CreateWindow(windowClass, title, WS_OVERLAPPEDWINDOW, 40, 40, 200, 120, 0, 0, instance, nullptr);
    if (!w) return 1;
    ShowWindow(w, show);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

inline int TrashStandInMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    return RunCompanionStandIn(instance, "Trash", "Trash", show);
}

inline int KelvadStandInMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    return RunCompanionStandIn(instance, "Kelvadin", "Kelvad", show);
}

inline void RegisterCompanionStandIns() {
    ProgramModule trash;
    trash.name = "TRASH";
    trash.entry = TrashStandInMain;
    RegisterProgram(trash);
    ProgramModule kelvad;
    kelvad.name = "KELVAD";
    kelvad.entry = KelvadStandInMain;
    RegisterProgram(kelvad);
}

} // namespace orv_test
