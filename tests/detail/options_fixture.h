// ORVANTEX.EXE in a headless session for the option dialogs: drive C: in a temporary folder with
// C:\WORK, a virtual clock, the automation engine to open the dialogs from the menus (commands
// posted as a menu posts them) and to click, type and answer in them as a user would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/core_state.h"
#include "detail/options/option_dialogs.h"
#include "detail/tile_state.h"
#include "detail/window/detail_state.h"
#include "detail/window/detail_window.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/entry/program_entry.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "gdi/state.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "settings/settings_record.h"
#include "settings/settings_state.h"
#include "support/companions.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace options_test {

namespace fs = std::filesystem;

class OptionsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 1, 7, 15, 4, 8, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive / "WORK");
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        RegisterOrvantexModule();
        orv_test::RegisterCompanions(); // started beside the main window
        orv::session::prepare_session();
    }
    // The program's task ends with its windows open (the detail window and a Modify File
    // Attributes dialog too): activation must not bounce between the closing windows.
    void TearDown() override { reset_all(); }

    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module(); // ends the program's tasks and windows first
        ResetOptionsState();
        ResetDetailState();
        ResetMainState();
        ResetTileState();
        ResetSettingsState();
        ResetHighlightColors();
        ResetFrameState();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
        orv::user::take_beeps();
    }

    // Files on C: (upper-case host names are their own DOS names).
    void put(const std::string& relative, std::size_t bytes = 1) {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
    }

    // Starts the program (the first run's notice answered) and goes to C:\WORK.
    void start() {
        ASSERT_EQ(a.run("ORVANTEX.EXE"), "");
        ASSERT_EQ(a.answer("OK"), "");
        main = FindWindow(nullptr, "Orvantex");
        ASSERT_NE(main, 0);
        SetDlgItemText(main, IDC_FILE_SPEC_BOX, "C:\\WORK");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }
    // The detail window, opened by the main window's Detail button.
    HWND open_detail() {
        EXPECT_EQ(a.click(target("\"Orvantex\"/527")), "");
        HWND detail = DetailWindow();
        EXPECT_NE(detail, 0);
        return detail;
    }
    // A menu command of the main window or the detail window; returns the dialog it opened.
    HWND from_main(int command, const char* caption) {
        return open(target("\"Orvantex\""), command, caption);
    }
    HWND from_detail(int command, const char* caption) {
        return open(target("class=Detail"), command, caption);
    }
    HWND open(const orv::session::Target& window, int command, const char* caption) {
        EXPECT_EQ(a.command(window, command), "");
        HWND dialog = FindWindow(nullptr, caption);
        EXPECT_NE(dialog, 0) << caption;
        return dialog;
    }

    // A click in the middle of a dialog's control.
    void click(HWND dialog, int id) {
        char caption[80] = {};
        GetWindowText(dialog, caption, sizeof caption);
        ASSERT_NE(GetDlgItem(dialog, id), 0) << id;
        ASSERT_EQ(a.click(target("\"" + std::string(caption) + "\"/" + std::to_string(id))), "");
    }
    // Replaces an edit box's text as a user does: click, select it all, type (or delete).
    void type_into(HWND dialog, int id, const std::string& text) {
        click(dialog, id);
        ASSERT_EQ(a.key("Home"), "");
        ASSERT_EQ(a.key("Shift+End"), "");
        ASSERT_EQ(text.empty() ? a.key("Delete") : a.type(text), "");
    }
    static std::string text_of(HWND dialog, int id) {
        char text[128] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    static bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
    static bool ok_enabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0; }

    // A screenshot for the documentation: to ORV_DOC_IMAGES when set, else to the test's folder.
    void shot(const std::string& file) {
        const char* folder = std::getenv("ORV_DOC_IMAGES");
        const fs::path path = folder ? fs::path(folder) / file : tmp.path() / file;
        a.idle();
        EXPECT_EQ(a.screenshot(path), "");
        EXPECT_GT(fs::file_size(path), 1000u);
    }

    static orv::session::Target target(const std::string& text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }
    static SettingsRecord& settings() { return mainState().settings; }

    orv_test::TempFolder tmp;
    fs::path drive;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
    HWND main = 0;
};

} // namespace options_test
