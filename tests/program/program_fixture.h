// ORVANTEX.EXE in a headless session: drive C: in a temporary folder with C:\WINDOWS, the module
// registered and its stub written as a session start writes it, a virtual clock, and the
// automation engine to start and drive the program as a user would.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/core_state.h"
#include "detail/tile_state.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/entry/program_entry.h"
#include "frame/frame_state.h"
#include "gdi/state.h"
#include "mainwin/main_state.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "settings/settings_state.h"
#include "support/companions.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "user/window.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace program_test {

namespace fs = std::filesystem;

using orv_test::TempFolder;

using orv_test::read_bytes;
using orv_test::write_bytes;

class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::remove_all(drive); // a case that starts over gets a fresh drive too
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        screen(800, 600);
        RegisterOrvantexModule();
        // The desktop icons start the companions on every start with Show Icons on.
        orv_test::RegisterCompanions();
        orv::session::prepare_session();
    }
    void TearDown() override { reset_all(); }

    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module(); // ends the program's tasks and windows first
        ResetMainState();
        ResetTileState();
        ResetSettingsState();
        ResetFrameState();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
        orv::user::take_beeps();
    }

    static void screen(int width, int height) { orv::user::set_screen_size(width, height); }

    // Starts ORVANTEX.EXE; on a first run the notice about the new settings file is answered.
    void start(bool first_run = true) {
        ASSERT_EQ(a.run("ORVANTEX.EXE"), "");
        if (first_run) {
            ASSERT_EQ(a.answer("OK"), "");
        }
        main = FindWindow(nullptr, "Orvantex");
        ASSERT_NE(main, 0);
    }
    // E&xit from the menu, as a user would choose it.
    void exit_program() {
        ASSERT_EQ(a.command(target("\"Orvantex\""), 501), "");
        a.idle();
    }

    static orv::session::Target target(const std::string& text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }
    // The message boxes shown so far whose text is `text`.
    static int boxes_saying(const std::string& text) {
        int n = 0;
        for (const auto& b : orv::user::message_box_log())
            n += b.text == text;
        return n;
    }
    static bool program_running() {
        for (const auto& i : orv::session::instances())
            if (i.module_name == "ORVANTEX") return true;
        return false;
    }
    fs::path settings_file() const { return drive / "WINDOWS" / "orvantex.ini"; }

    TempFolder tmp;
    fs::path drive;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
    HWND main = 0;
};

} // namespace program_test
