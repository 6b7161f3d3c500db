// Placeholder procedures for the windows whose subsystems are not built yet. Each says once, on
// its window's creation, that the real window is missing, and otherwise acts as a plain window.
#include <cstdio>

#include "frame/window_procs.h"
#include "win16/windows.h"

namespace {

LRESULT Placeholder(const char* what, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) std::fprintf(stderr, "FIXME: the %s is not built yet; a plain window stands in for it\n", what);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT DetailWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Placeholder("detail window", hwnd, msg, wParam, lParam);
}

LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Placeholder("drive icon window", hwnd, msg, wParam, lParam);
}

LRESULT ClipboardPictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Placeholder("clipboard picture window", hwnd, msg, wParam, lParam);
}

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Placeholder("view window", hwnd, msg, wParam, lParam);
}

LRESULT MeterControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Placeholder("meter control", hwnd, msg, wParam, lParam);
}
