// NOTEPAD.EXE in a headless session: drive C: in a temporary folder with C:\WINDOWS, the module
// registered and its stub written as a session start writes it, and the automation engine to start
// and drive the program as a user would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/core_state.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "gdi/state.h"
#include "programs/notepad/notepad_ids.h"
#include "programs/notepad/notepad_module.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"

namespace notepad_test {

namespace fs = std::filesystem;

using orv_test::read_bytes;
using orv_test::write_bytes;

// A drive C: of its own, without a session (for the window-free file and search code).
class NotepadDrive : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        DosSetDrive(2, nullptr);
    }
    void TearDown() override { reset_all(); }

    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module(); // ends the program's tasks and windows first
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
        orv::user::take_beeps();
    }

    orv_test::TempFolder tmp;
    fs::path drive;
};

// NOTEPAD.EXE started through its stub in C:\WINDOWS.
class NotepadRun : public NotepadDrive {
  protected:
    void SetUp() override {
        NotepadDrive::SetUp();
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        notepad::RegisterNotepadModule();
        orv::session::prepare_session();
    }

    // Starts Notepad with `command_line` and returns its main window (the newest one).
    HWND start(const std::string& command_line) {
        EXPECT_EQ(a.run(command_line), "");
        HWND found = 0;
        for (HWND w = GetTopWindow(0); w; w = GetWindow(w, GW_HWNDNEXT))
            if (class_of(w) == "Notepad") {
                found = w;
                break;
            }
        EXPECT_NE(found, 0) << "no Notepad window";
        return found;
    }

    static std::string class_of(HWND w) {
        char name[32] = {};
        GetClassName(w, name, sizeof name);
        return name;
    }
    static std::string text_of(HWND w) {
        std::string s(static_cast<std::size_t>(GetWindowTextLength(w)), '\0');
        GetWindowText(w, s.data(), static_cast<int>(s.size() + 1));
        return s;
    }
    static HWND edit_of(HWND frame) { return GetDlgItem(frame, ID_EDIT); }
    static std::pair<int, int> selection_of(HWND frame) {
        const auto sel = static_cast<DWORD>(SendMessage(edit_of(frame), EM_GETSEL, 0, 0));
        return {LOWORD(sel), HIWORD(sel)};
    }

    // Posts a menu command to a Notepad window, as choosing it from the menu does.
    void command(HWND frame, int id) {
        PostMessage(frame, WM_COMMAND, static_cast<WPARAM>(id), 0);
        a.idle();
    }
    // Types into the focus window.
    void type(const std::string& text) { ASSERT_EQ(a.type(text), ""); }
    void answer(const std::string& button) { ASSERT_EQ(a.answer(button), ""); }

    static orv::session::Target target(const std::string& text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }
    static int boxes_saying(const std::string& text) {
        int n = 0;
        for (const auto& b : orv::user::message_box_log())
            n += b.text == text;
        return n;
    }
    static int notepads_running() {
        int n = 0;
        for (const auto& i : orv::session::instances())
            n += i.module_name == "NOTEPAD";
        return n;
    }

    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
};

} // namespace notepad_test
