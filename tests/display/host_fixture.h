// ORVANTEX.EXE on an X11 backend under a private Xvfb: drive C: in a temporary folder, a
// virtual clock, the program started through the automation engine, and helpers that let the
// session and host peers run side by side until something has happened.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "resources/orvantex_ids.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "settings/settings_state.h"
#include "support/companions.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"
#include "xvfb.h"

namespace display_test {

namespace fs = std::filesystem;

inline constexpr const char* kHistoryCaption = "Orvantex Clipboard Stack History";

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(server.display().empty())
            << missing_tool("/usr/bin/Xvfb") << " (or Xvfb failed to start)";
        ASSERT_EQ(missing_tool("/usr/bin/xclip"), "");
        setenv("DISPLAY", server.display().c_str(), 1);
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        orvantex::RegisterOrvantexModule();
        orv_test::RegisterCompanions(); // started beside the main window
        orv::session::prepare_session();
        std::string error;
        backend = orv::display::make_x11_backend(backend_options(), &error);
        ASSERT_NE(backend, nullptr) << error;
        compositor = std::make_unique<orv::display::Compositor>(*backend);
        a = std::make_unique<orv::session::Automation>(compositor.get());
    }
    void TearDown() override {
        a.reset();
        compositor.reset();
        backend.reset();
        reset_all();
        unsetenv("DISPLAY");
    }
    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orvantex::ResetMainState();
        orvantex::ResetTileState();
        orvantex::ResetSettingsState();
        orvantex::ResetFrameState();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
        orv::user::take_beeps();
    }

    // The backend's settings: the screen size, scale 1, PRIMARY left alone.
    virtual orv::display::X11Options backend_options() const {
        orv::display::X11Options o;
        o.width = 800;
        o.height = 600;
        o.scale = 1;
        return o;
    }

    void start_orvantex() {
        ASSERT_EQ(a->run("ORVANTEX.EXE"), "");
        ASSERT_EQ(a->answer("OK"), ""); // the first run's notice about the new settings file
        ASSERT_NE(FindWindow(nullptr, "Orvantex"), 0);
    }

    static orv::session::Target target(const std::string& text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }

    // Runs the session and `peer` (a host program's turn) until `done` holds; a bounded number of
    // turns, each waiting at most 25 ms for host events.
    bool run_until(
        const std::function<bool()>& done, const std::function<void()>& peer = [] {}) {
        for (int i = 0; i < 400; ++i) {
            peer();
            backend->pump(25);
            a->idle();
            if (done()) return true;
        }
        return false;
    }

    // The lines of Orvantex's clipboard history, read from its History dialog as a user sees
    // them; the dialog is left open when `keep_open`.
    std::vector<std::string> history(bool keep_open = false) {
        std::vector<std::string> lines;
        EXPECT_EQ(a->command(target("\"Orvantex\""), CMD_CLIPBOARD_HISTORY), "");
        HWND dialog = FindWindow(nullptr, kHistoryCaption);
        EXPECT_NE(dialog, 0);
        if (!dialog) return lines;
        LRESULT n = SendDlgItemMessage(dialog, IDC_CLIPHIST_LIST, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char line[512] = {};
            SendDlgItemMessage(dialog, IDC_CLIPHIST_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(line));
            lines.emplace_back(line);
        }
        if (!keep_open) {
            EXPECT_EQ(a->answer("Cancel"), "");
        }
        return lines;
    }
    std::size_t history_size() { return history().size(); }

    // Puts history line `line` back on the clipboard: selected in the History dialog, then OK.
    void put_back(const std::string& line) {
        history(true);
        ASSERT_EQ(
            a->item(target("\"" + std::string(kHistoryCaption) + "\"/" + std::to_string(IDC_CLIPHIST_LIST)),
                    line, false, false, false),
            "");
        ASSERT_EQ(a->answer("OK"), "");
    }

    // Runs a host program to its end while the session keeps serving it; its standard output.
    std::string run_peer(std::vector<std::string> argv) {
        fs::path out = tmp.path() / "peer.out";
        // A desktop change of the last step is handed to the host in the backend's next turn:
        // taken now, before the peer can ask.
        backend->pump(0);
        Peer peer(std::move(argv), out);
        EXPECT_TRUE(run_until([&] { return peer.ended(); })) << "the host program did not finish";
        EXPECT_EQ(peer.status(), 0);
        return read_file(out);
    }

    Xvfb server;
    orv_test::TempFolder tmp;
    fs::path drive;
    std::unique_ptr<orv::display::Backend> backend;
    std::unique_ptr<orv::display::Compositor> compositor;
    std::unique_ptr<orv::session::Automation> a;
};

} // namespace display_test
