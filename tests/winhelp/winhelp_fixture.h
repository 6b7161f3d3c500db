// WINHELP.EXE in a headless session on a temporary drive C:, with the help files written at
// session start, and a window of the test's own that asks for help as a program does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/core_state.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "gdi/bitmap.h"
#include "gdi/state.h"
#include "programs/winhelp/help_state.h"
#include "programs/winhelp/topic_view.h"
#include "programs/winhelp/winhelp_ids.h"
#include "programs/winhelp/winhelp_module.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"

namespace winhelp_test {

namespace fs = std::filesystem;

using orv_test::read_bytes;
using orv_test::write_bytes;

inline std::string shipped(const std::string& name) {
    return read_bytes(fs::path(ORV_HELP_SOURCES) / name);
}

class WinHelpRun : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive / "WINDOWS");
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        DosSetDrive(2, nullptr);
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        before_session();
        winhelp::RegisterWinHelpModule();
        orv::session::prepare_session();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "AskingProgram";
        RegisterClass(&wc);
        caller = CreateWindow("AskingProgram", "Asking", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr);
    }
    void TearDown() override { reset_all(); }
    // Lets a test put files on the drive before the session writes the missing ones.
    virtual void before_session() {}

    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    // A WinHelp call from the asking window, and the session run until it is quiet.
    BOOL help(UINT command, LPARAM data = 0, const char* file = "orvantex.hlp") {
        const BOOL answer = WinHelp(caller, file, command, data);
        a.idle();
        return answer;
    }
    BOOL help_key(UINT command, const char* key) { return help(command, reinterpret_cast<LPARAM>(key)); }

    static HWND help_window() { return FindWindow(HELP_WINDOW_CLASS, nullptr); }
    static std::string caption() {
        char text[64] = {};
        GetWindowText(help_window(), text, sizeof text);
        return text;
    }
    // The topic the help window shows: its context, or -1.
    static long shown() {
        const winhelp::HelpWindow* h = winhelp::Help();
        if (!h || !h->file || h->current < 0) return -1;
        return h->file->topics[static_cast<std::size_t>(h->current)].context;
    }
    static std::string shown_title() {
        const winhelp::HelpWindow* h = winhelp::Help();
        if (!h || !h->file || h->current < 0) return "";
        return h->file->topics[static_cast<std::size_t>(h->current)].title;
    }
    // The index of the first link of the shown topic that jumps to `context`, or -1.
    static int link_to(long context) {
        const winhelp::HelpWindow* h = winhelp::Help();
        if (!h) return -1;
        for (std::size_t i = 0; i < h->layout.targets.size(); ++i)
            if (h->layout.targets[i] == context) return static_cast<int>(i);
        return -1;
    }
    // Clicks a link of the shown topic where it is drawn, as a user does.
    void click_link(int link) {
        const winhelp::HelpWindow* h = winhelp::Help();
        ASSERT_NE(h, nullptr);
        const RECT r = winhelp::LinkRect(link);
        ASSERT_LT(r.left, r.right) << "link " << link << " is not drawn";
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PostMessage(h->topicView, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessage(h->topicView, WM_LBUTTONUP, 0, at);
        a.idle();
    }
    void press(int button) {
        PostMessage(help_window(), WM_COMMAND, static_cast<WPARAM>(button), 0);
        a.idle();
    }
    void answer(const std::string& button) { ASSERT_EQ(a.answer(button), ""); }
    static int boxes_saying(const std::string& text) {
        int n = 0;
        for (const auto& b : orv::user::message_box_log())
            n += b.text == text;
        return n;
    }
    void keep_screenshot(const std::string& name) {
        if (const char* folder = std::getenv("ORV_DOC_IMAGES")) {
            EXPECT_EQ(a.screenshot(fs::path(folder) / name), "");
        }
    }

    orv_test::TempFolder tmp;
    fs::path drive;
    HWND caller = 0;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
};

} // namespace winhelp_test
