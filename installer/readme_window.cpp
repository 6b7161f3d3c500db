// The README window and its edit control, whose procedure is replaced by one that drops typing.
#include "installer/readme_window.h"

#include "installer/install_messages.h"
#include "installer/install_state.h"
#include "resources/install_ids.h"

namespace install {

namespace {

// The child id GetDlgItem uses to find the edit from the README window.
constexpr int kEditId = 1;
WNDPROC previousEditProc = nullptr;

// Ctrl+C still copies; every other character is dropped.
LRESULT NewEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Character 3 is Ctrl+C. All non-character messages pass through to the original procedure, so
    // scrolling and selection still work.
    if (msg == WM_CHAR && wParam != 3) return 0;
    return CallWindowProc(previousEditProc, hwnd, msg, wParam, lParam);
}

void LoadReadMe(HWND edit, const char* path) {
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) {
        ShowInstallMessage(0, IDS_INSTALL_README_OPEN, kFlowMessageStyle);
        return;
    }
    // Seeking to the end (origin 2) gives the length, and the file is then rewound for the read.
    const auto length = static_cast<DWORD>(_llseek(file, 0, 2));
    _llseek(file, 0, 0);
    if (length > kReadMeLimit) {
        ShowInstallMessage(0, IDS_INSTALL_README_TOO_LARGE, kFlowMessageStyle);
        _lclose(file);
        return;
    }
    // One extra zeroed byte leaves room for the terminator.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1);
    if (!block) {
        ShowInstallMessage(0, IDS_INSTALL_NO_MEMORY, kFlowMessageStyle);
        _lclose(file);
        return;
    }
    char* text = static_cast<char*>(GlobalLock(block));
    const UINT got = _lread(file, text, static_cast<UINT>(length));
    _lclose(file);
    // A failed read returns HFILE_ERROR, which as a UINT exceeds length, so the text becomes empty
    // instead of being indexed out of range.
    text[got <= length ? got : 0] = '\0';
    SetWindowText(edit, text);
    GlobalUnlock(block);
    GlobalFree(block);
}

LRESULT OnCreate(HWND hwnd, LPARAM lParam) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The edit is created at zero size because WM_SIZE sizes it to fill the client area.
    const HWND edit =
        CreateWindow("edit", "",
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                         ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                     0, 0, 0, 0, hwnd, static_cast<HMENU>(kEditId), installState().instance, nullptr);
    // Returning −1 from WM_CREATE makes CreateWindow fail, and ShowReadMe then returns at once.
    if (!edit) return -1;
    previousEditProc = SubclassWindow(edit, NewEditProc);
    SendMessage(edit, EM_SETREADONLY, TRUE, 0);
    // The path arrives as lpCreateParams from ShowReadMe. The edit is made read-only before the
    // text is loaded.
    LoadReadMe(edit, static_cast<const char*>(create->lpCreateParams));
    return 0;
}

} // namespace

LRESULT ReadMeWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: return OnCreate(hwnd, lParam);
        case WM_SIZE:
            MoveWindow(GetDlgItem(hwnd, kEditId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_SETFOCUS: SetFocus(GetDlgItem(hwnd, kEditId)); return 0;
        case WM_DESTROY:
            // Restores the original edit procedure before the edit is destroyed. PostQuitMessage
            // ends ShowReadMe's message loop.
            if (const HWND edit = GetDlgItem(hwnd, kEditId); edit && previousEditProc)
                SubclassWindow(edit, previousEditProc);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void ShowReadMe(const char* path) {
    const HINSTANCE instance = installState().instance;
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ReadMeWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "ICNSETUP");
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kReadMeClass;
    RegisterClass(&wc);
    // The window caption is the file's path, and the same path is passed on as the creation
    // parameter.
    const HWND window = CreateWindow(kReadMeClass, path, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, const_cast<char*>(path));
    if (!window) return;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

} // namespace install
