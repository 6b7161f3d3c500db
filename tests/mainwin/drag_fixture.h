// ORVANTEX.EXE running as its own task in a headless session on a temporary drive C:, driven by
// the automation engine's held presses, moves and releases, beside a small window of the test
// that accepts dropped files and records what each WM_DROPFILES brought (read with the layer's
// DragQueryFile and DragQueryPoint, then freed with DragFinish, as any program does).
#pragma once

#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "detail/drag/drag_state.h"
#include "detail/tile_state.h"
#include "detail/window/detail_state.h"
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

using namespace orvantex; // the program under test

namespace drag_test {

namespace fs = std::filesystem;

struct RecordedDrop {
    std::vector<std::string> paths;
    POINT point{0, 0};
    bool inClient = false;
};

inline std::vector<RecordedDrop>& Drops() {
    static std::vector<RecordedDrop> drops;
    return drops;
}

inline LRESULT SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DROPFILES) {
        HDROP drop = static_cast<HDROP>(wParam);
        RecordedDrop d;
        const UINT n = DragQueryFile(drop, 0xFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            char path[256] = {};
            DragQueryFile(drop, i, path, sizeof path);
            d.paths.emplace_back(path);
        }
        d.inClient = DragQueryPoint(drop, &d.point) != FALSE;
        DragFinish(drop);
        Drops().push_back(std::move(d));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline constexpr const char* kSinkCaption = "Drop Sink";

class DragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        RegisterOrvantexModule();
        orv_test::RegisterCompanions(); // started beside the main window
        orv::session::prepare_session();
    }
    void TearDown() override {
        if (sink && IsWindow(sink)) DestroyWindow(sink);
        reset_all();
    }
    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module(); // ends the program's tasks and windows first
        ResetDragState();
        ResetDetailState();
        ResetMainState();
        ResetTileState();
        ResetSettingsState();
        ResetFrameState();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
        Drops().clear();
    }

    void put(const std::string& relative, const std::string& content = "x") {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    // Whether C:\relative exists, its host names matched without case as DOS matches them (the
    // engines write new names in lower case).
    bool exists(const std::string& relative) const {
        fs::path at = drive;
        for (const auto& part : fs::path(relative)) {
            bool found = false;
            for (const auto& e : fs::directory_iterator(at)) {
                if (strcasecmp(e.path().filename().c_str(), part.c_str()) == 0) {
                    at = e.path();
                    found = true;
                    break;
                }
            }
            if (!found) return false;
        }
        return true;
    }

    // Starts the program (answering the first run's notice) in `directory`, and opens the sink.
    void start(const std::string& directory) {
        ASSERT_EQ(a.run("ORVANTEX.EXE"), "");
        ASSERT_EQ(a.answer("OK"), "");
        main = FindWindow(nullptr, "Orvantex");
        ASSERT_NE(main, 0);
        go(directory);
        open_sink();
    }
    // Into a directory as a user goes there: typed into the File box, then OK.
    void go(const std::string& directory) {
        SetDlgItemText(main, IDC_FILE_SPEC_BOX, directory.c_str());
        ASSERT_EQ(a.command(target("\"Orvantex\""), IDC_OK), "");
    }
    // A window of the test, beside the main window, that accepts files.
    void open_sink() {
        WNDCLASS wc{};
        wc.lpfnWndProc = SinkProc;
        wc.lpszClassName = "DragTestSink";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClass(&wc);
        RECT m;
        GetWindowRect(main, &m);
        sink = CreateWindow("DragTestSink", kSinkCaption, WS_POPUP | WS_CAPTION | WS_VISIBLE, m.right + 10,
                            40, 150, 120, 0, 0, 0, nullptr);
        ASSERT_NE(sink, 0);
        DragAcceptFiles(sink, TRUE);
        a.idle();
    }
    // Runs the test's own window after the program had its turn.
    void pump() {
        a.idle();
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
            DispatchMessage(&m);
        a.idle();
    }

    static orv::session::Target target(const std::string& text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }
    static orv::session::Target list() { return target("\"Orvantex\"/302"); }
    static orv::session::Target button(int id) { return target("\"Orvantex\"/" + std::to_string(id)); }
    static orv::session::Target sink_target() { return target(std::string("\"") + kSinkCaption + "\""); }

    // The clock stands still unless moved: a press soon after a click at the same place would be
    // the second half of a double-click.
    void pause() { a.advance(GetDoubleClickTime() + 1); }
    // Clicks `first`, then Ctrl-clicks the others: the file list's selection.
    void select(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            pause();
            ASSERT_EQ(a.item(list(), names[i], false, i > 0, false), "") << names[i];
        }
    }
    // A press held on `item` of the file list.
    std::string press_item(const std::string& item, bool right = false, bool ctrl = false,
                           bool shift = false) {
        pause();
        return a.press(list(), item, right, ctrl, shift);
    }
    // A press on `item` of the file list, a move onto `to` and the release there.
    void drag(const std::string& item, const orv::session::Target& to, bool ctrlAtDrop = false) {
        ASSERT_EQ(press_item(item), "");
        ASSERT_EQ(a.move(to, "", ctrlAtDrop, false), "");
        ASSERT_EQ(a.release(), "");
        pump();
    }
    std::vector<std::string> selected_files() const {
        std::vector<std::string> out;
        HWND files = GetDlgItem(main, IDC_FILE_LIST);
        const LRESULT n = SendMessage(files, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            if (SendMessage(files, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
            char text[64] = {};
            SendMessage(files, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }
    POINT sink_centre_client() const {
        RECT r;
        GetWindowRect(sink, &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(sink, &p);
        return p;
    }

    orv_test::TempFolder tmp;
    fs::path drive;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
    HWND main = 0;
    HWND sink = 0;
};

} // namespace drag_test
