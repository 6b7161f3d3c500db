// CLIPBRD.EXE in a headless session on a temporary drive C:, started through its stub as the
// file manager starts it, with windows of the test's own that put data on the clipboard and
// stand in the viewer chain as other programs do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "gdi/bitmap.h"
#include "gdi/state.h"
#include "programs/clipbrd/clipbrd_ids.h"
#include "programs/clipbrd/clipbrd_module.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"

namespace clipbrd_test {

namespace fs = std::filesystem;

using orv_test::read_bytes;
using orv_test::write_bytes;

// A window of another program in the viewer chain: it notes what reaches it and passes it on,
// as a well-behaved viewer does.
struct ChainWindow {
    HWND hwnd = 0;
    HWND next = 0;
    int drawn = 0; // WM_DRAWCLIPBOARD received
};

class ClipbrdRun : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        DosSetDrive(2, nullptr);
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        clipbrd::RegisterClipbrdModule();
        orv::session::prepare_session();
        chain().clear();
        WNDCLASS wc;
        wc.lpfnWndProc = chain_proc;
        wc.lpszClassName = "OtherProgram";
        RegisterClass(&wc);
    }
    void TearDown() override {
        for (const auto& w : chain())
            if (IsWindow(w->hwnd)) DestroyWindow(w->hwnd);
        chain().clear();
        reset_all();
    }

    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    // Starts the viewer as the file manager's View Clipboard does, and returns its window.
    HWND start_viewer() {
        EXPECT_GE(WinExec("Clipbrd.exe", SW_SHOWNORMAL), 32u);
        a.idle();
        HWND viewer = FindWindow("Clipboard", nullptr);
        EXPECT_NE(viewer, 0) << "no Clipboard window";
        return viewer;
    }

    // A window of another program; `join` puts it at the head of the viewer chain.
    ChainWindow& other_window(bool join) {
        chain().push_back(std::make_unique<ChainWindow>());
        ChainWindow& w = *chain().back();
        w.hwnd = CreateWindow("OtherProgram", "Other", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr);
        if (join) w.next = SetClipboardViewer(w.hwnd);
        return w;
    }

    // Puts data on the clipboard from a window of another program.
    void put_text(const std::string& text) {
        HWND owner = other_window(false).hwnd;
        ASSERT_TRUE(OpenClipboard(owner));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
        lstrcpy(static_cast<LPSTR>(GlobalLock(block)), text.c_str());
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
        CloseClipboard();
        a.idle();
    }
    // A bitmap of the screen's format filled with one colour, put on the clipboard (with a text
    // first when `also_text` is given).
    void put_bitmap(int width, int height, COLORREF colour, const std::string& also_text = "") {
        HWND owner = other_window(false).hwnd;
        HDC screen = GetDC(0);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT r{0, 0, width, height};
        FillRect(memory, &r, brush);
        DeleteObject(brush);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(0, screen);
        ASSERT_TRUE(OpenClipboard(owner));
        EmptyClipboard();
        if (!also_text.empty()) {
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, also_text.size() + 1);
            lstrcpy(static_cast<LPSTR>(GlobalLock(block)), also_text.c_str());
            GlobalUnlock(block);
            SetClipboardData(CF_TEXT, block);
        }
        SetClipboardData(CF_BITMAP, bitmap);
        CloseClipboard();
        a.idle();
    }

    static std::string clipboard_text() {
        if (!OpenClipboard(0)) return "<cannot open>";
        HANDLE h = GetClipboardData(CF_TEXT);
        std::string text = h ? static_cast<const char*>(GlobalLock(h)) : "";
        if (h) GlobalUnlock(h);
        CloseClipboard();
        return text;
    }

    // The screen as the user sees it now.
    orv::gdi::Bitmap screen() {
        const fs::path png = tmp.path() / "screen.png";
        EXPECT_EQ(a.screenshot(png), "");
        auto shot = orv::gdi::read_png(png);
        EXPECT_TRUE(shot.has_value());
        return shot ? std::move(*shot) : orv::gdi::Bitmap{};
    }
    // Keeps a picture for the documentation when ORV_DOC_IMAGES names a folder.
    void keep_screenshot(const std::string& name) {
        if (const char* folder = std::getenv("ORV_DOC_IMAGES")) {
            EXPECT_EQ(a.screenshot(fs::path(folder) / name), "");
        }
    }
    static POINT client_origin(HWND w) {
        POINT p{0, 0};
        ClientToScreen(w, &p);
        return p;
    }

    void command(HWND w, int id) {
        PostMessage(w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        a.idle();
    }
    void type(const std::string& text) { ASSERT_EQ(a.type(text), ""); }
    void answer(const std::string& button) { ASSERT_EQ(a.answer(button), ""); }
    static int boxes_saying(const std::string& text) {
        int n = 0;
        for (const auto& b : orv::user::message_box_log())
            n += b.text == text;
        return n;
    }

    static std::vector<std::unique_ptr<ChainWindow>>& chain() {
        static std::vector<std::unique_ptr<ChainWindow>> windows;
        return windows;
    }
    static LRESULT chain_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        ChainWindow* self = nullptr;
        for (const auto& w : chain())
            if (w->hwnd == hwnd) self = w.get();
        if (self && msg == WM_DRAWCLIPBOARD) {
            ++self->drawn;
            if (self->next) SendMessage(self->next, msg, wParam, lParam);
            return 0;
        }
        if (self && msg == WM_CHANGECBCHAIN) {
            if (static_cast<HWND>(wParam) == self->next)
                self->next = static_cast<HWND>(LOWORD(lParam));
            else if (self->next)
                SendMessage(self->next, msg, wParam, lParam);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }

    orv_test::TempFolder tmp;
    fs::path drive;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
};

} // namespace clipbrd_test
