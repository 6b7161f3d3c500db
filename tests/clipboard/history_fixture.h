// The clipboard history dialog in a headless session: drive C: in a temporary folder, and a small
// host program (module CLIPHOST) that plays the main window's part: a window "Clip Host" in the
// clipboard viewer chain that captures every clipboard change into the stack, and opens the
// history dialog when the test sends it a command, so that the dialog waits for the test to use
// it as a user would, through the automation engine. A second module, CLIPBRD, stands in for the
// system's clipboard viewer (a window of class "Clipboard").
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <orvrc/orvantex.h>

#include "clipboard/clip_stack.h"
#include "clipboard/clip_transfer.h"
#include "clipboard/window/clipboard_picture.h"
#include "clipboard/window/history_dialog.h"
#include "core/core_state.h"
#include "core/memory.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/frame_state.h"
#include "gdi/state.h"
#include "resources/orvantex_ids.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/metafile.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace history_test {

namespace fs = std::filesystem;
using namespace orvantex;

inline constexpr WPARAM kOpenHistory = 4001;
inline constexpr WPARAM kRunWork = 4002;
inline constexpr const char* kDialogCaption = "Orvantex Clipboard Stack History";

// The host's history, as the settings record keeps it.
struct HostStack {
    ClipEntry* head = nullptr;
    INT16 depth = 20;
    HWND nextViewer = 0;
    int lastResult = 0;
    std::function<void(HWND)> work;
    ClipStackRef ref() { return {head, depth}; }
};
inline HostStack& host_stack() {
    static HostStack s;
    return s;
}

inline LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HostStack& s = host_stack();
    switch (msg) {
        case WM_COMMAND:
            if (wParam == kOpenHistory) s.lastResult = ClipboardHistoryDialog(hwnd, s.ref());
            if (wParam == kRunWork && s.work) {
                auto work = std::move(s.work);
                s.work = nullptr;
                work(hwnd);
            }
            return 0;
        case WM_DRAWCLIPBOARD:
            // As the main window: capture the change, then pass it down the chain.
            if (OpenClipboard(hwnd)) {
                CaptureClipboard(s.ref(), hwnd);
                CloseClipboard();
            }
            if (s.nextViewer) SendMessage(s.nextViewer, msg, wParam, lParam);
            return 0;
        case WM_CHANGECBCHAIN:
            if (static_cast<HWND>(wParam) == s.nextViewer)
                s.nextViewer = static_cast<HWND>(LOWORD(lParam));
            else if (s.nextViewer)
                SendMessage(s.nextViewer, msg, wParam, lParam);
            return 0;
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_DESTROY:
            ChangeClipboardChain(hwnd, s.nextViewer);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

inline int HostMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    frameState().appInstance = instance;
    BWCCGetVersion();
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "ClipHost";
    RegisterClass(&wc);
    // The picture window's class, as the program's start-up registers it.
    WNDCLASS picture{};
    picture.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    picture.lpfnWndProc = ClipboardPictureProc;
    picture.hInstance = instance;
    picture.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    picture.lpszClassName = "drawbit";
    RegisterClass(&picture);
    HWND host = CreateWindow("ClipHost", "Clip Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0,
                             0, instance, nullptr);
    frameState().mainWindow = host;
    host_stack().nextViewer = SetClipboardViewer(host);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

// The clipboard viewer's stand-in: a window of class "Clipboard".
inline LRESULT ViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
inline int ViewerMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ViewerProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Clipboard";
    RegisterClass(&wc);
    HWND w = CreateWindow("Clipboard", "Clipboard", WS_OVERLAPPEDWINDOW, 400, 300, 300, 200, 0, 0, instance,
                          nullptr);
    ShowWindow(w, show);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        ASSERT_TRUE(orv::dos::mount('C', tmp.path(), orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        ProgramModule module;
        module.name = "CLIPHOST";
        module.entry = HostMain;
        module.resources = orv::resources::orvantex();
        RegisterProgram(module);
        ProgramModule viewer;
        viewer.name = "CLIPBRD";
        viewer.entry = ViewerMain;
        RegisterProgram(viewer);
        orv::session::prepare_session();
        ASSERT_EQ(a.run("CLIPHOST"), "");
        host = FindWindow("ClipHost", "Clip Host");
        ASSERT_NE(host, 0);
    }
    void TearDown() override {
        orv::core::clear_allocation_failures();
        // The entries' blocks belong to the host's task: released while it still runs.
        ReleaseAllEntries(host_stack().ref());
        reset_all();
    }
    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module(); // ends the host's task and windows first
        host_stack() = HostStack{};
        ResetFrameState();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
        orv::user::take_beeps();
    }

    static orv::session::Target Target(const std::string& text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }
    // Opens the history dialog; returns once it waits for the user.
    void OpenHistory() { ASSERT_EQ(a.command(Target("\"Clip Host\""), kOpenHistory), ""); }
    // Runs `work` inside the host's task (as another program putting data on the clipboard).
    void InHost(std::function<void(HWND)> work) {
        host_stack().work = std::move(work);
        ASSERT_EQ(a.command(Target("\"Clip Host\""), kRunWork), "");
    }
    static HWND Dialog() { return FindWindow(nullptr, kDialogCaption); }
    static std::string DialogPath(int id) {
        return "\"" + std::string(kDialogCaption) + "\"/" + std::to_string(id);
    }

    std::vector<std::string> ListLines() const {
        HWND list = GetDlgItem(Dialog(), IDC_CLIPHIST_LIST);
        std::vector<std::string> out;
        for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
            std::string text(
                static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), '\0');
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
            out.push_back(text);
        }
        return out;
    }
    static std::string EditText() {
        HWND edit = GetDlgItem(Dialog(), IDC_CLIPHIST_TEXT);
        std::string text(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
        text.resize(
            static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // The dialog's picture window (class drawbit), or 0.
    static HWND Picture() {
        for (HWND w = GetWindow(Dialog(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char name[16] = {};
            GetClassName(w, name, sizeof name);
            if (lstrcmpi(name, "drawbit") == 0) return w;
        }
        return 0;
    }

    // What the clipboard holds as text ("" when none).
    std::string ClipboardText() {
        std::string text;
        InHost([&text](HWND h) {
            if (!OpenClipboard(h)) return;
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                text = static_cast<const char*>(GlobalLock(data));
                GlobalUnlock(data);
            }
            CloseClipboard();
        });
        return text;
    }
    // Puts the handles on the clipboard from a window of the host's own ("Painter").
    void SetClipboard(std::vector<std::pair<UINT, std::function<HANDLE()>>> data) {
        InHost([data](HWND h) {
            OpenClipboard(h);
            EmptyClipboard();
            for (const auto& [format, make] : data)
                SetClipboardData(format, make());
            CloseClipboard();
        });
    }

    // The visible stack: format and data of entry 1, 2, ...
    struct Shown {
        int format;
        std::string data;
    };
    std::vector<Shown> Entries() {
        HostStack& s = host_stack();
        std::vector<Shown> out;
        for (int n = 1; n <= s.depth; ++n)
            for (ClipEntry* e = s.head; e; e = e->next)
                if (e->number == n) {
                    const auto* p = static_cast<const char*>(GlobalLock(e->data));
                    out.push_back({e->format, std::string(p, GlobalSize(e->data))});
                    GlobalUnlock(e->data);
                }
        return out;
    }

    fs::path ShotPath(const char* name) const {
        if (const char* dir = std::getenv("ORV_DOC_IMAGES")) return fs::path(dir) / name;
        return tmp.path() / name;
    }

    orv_test::TempFolder tmp;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
    HWND host = 0;
};

// A shareable block holding `text` and its zero, as a program puts text on the clipboard.
inline HANDLE SharedText(const std::string& text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    return h;
}

// A monochrome-free picture: a 24-bit bitmap of `width` x `height`, left half red, right half blue.
inline HBITMAP HalvesBitmap(int width, int height) {
    HDC screen = GetDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT left{0, 0, width / 2, height}, right{width / 2, 0, width, height};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &left, red);
    FillRect(dc, &right, blue);
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteDC(dc);
    ReleaseDC(0, screen);
    return bitmap;
}

// A metafile picture of mapping mode `mm` with the given extents, whose metafile fills its
// window (0,0)-(400,200) with black.
inline HANDLE BlackPicture(int mm, int xExt, int yExt) {
    HDC recorder = CreateMetaFile(nullptr);
    SetWindowOrg(recorder, 0, 0);
    SetWindowExt(recorder, 400, 200);
    SelectObject(recorder, GetStockObject(BLACK_BRUSH));
    SelectObject(recorder, GetStockObject(NULL_PEN));
    Rectangle(recorder, 0, 0, 401, 201);
    HMETAFILE metafile = CloseMetaFile(recorder);
    HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(record));
    *picture =
        METAFILEPICT{static_cast<INT16>(mm), static_cast<INT16>(xExt), static_cast<INT16>(yExt), metafile};
    GlobalUnlock(record);
    return record;
}

} // namespace history_test
