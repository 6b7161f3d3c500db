// The detail window beside a real main window on a temporary drive: C: in a temporary folder
// with C:\WINDOWS, the program's resources and window classes on its instance, a virtual clock on
// 7 January 1994, and the main window made from its template with its real procedure. The detail
// window is opened as the main window's Detail command opens it; helpers read its list and make
// files with chosen dates, sizes and attributes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <orvrc/orvantex.h>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/resource_table.h"
#include "detail/tile_state.h"
#include "detail/window/detail_state.h"
#include "detail/window/detail_window.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/entry/window_classes.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "gdi/state.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "session/automation.h"
#include "session/modules.h"
#include "settings/settings_record.h"
#include "settings/settings_state.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace detail_test {

namespace fs = std::filesystem;

inline constexpr HINSTANCE kInstance = 0x0480;

// A packed DOS date and time.
constexpr WORD DosDate(int year, int month, int day) {
    return static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day);
}
constexpr WORD DosTime(int hour, int minute, int second) {
    return static_cast<WORD>((hour << 11) | (minute << 5) | (second / 2));
}

class DetailWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 1, 7, 12, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive / "WORK");
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
        frameState().appInstance = kInstance;
        BWCCGetVersion();
        RegisterWindowClasses(kInstance);
        RegisterCopiedClasses(kInstance);
    }
    void TearDown() override {
        if (HWND d = DetailWindow()) SendMessage(d, WM_CLOSE, 0, 0);
        idle();
        if (main && IsWindow(main)) DestroyWindow(main);
        reset_all();
    }
    static void reset_all() {
        ResetDetailState();
        ResetMainState();
        ResetTileState();
        ResetFrameState();
        ResetSettingsState();
        ResetHighlightColors();
        ResetWindowRegistry();
        ReleaseClassBrush();
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    // Files and folders on C:. Upper-case host names are their own DOS names.
    void put(const std::string& relative, std::size_t bytes = 1) {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << std::string(bytes, 'x');
    }
    void folder(const std::string& relative) { fs::create_directories(drive / relative); }
    static void stamp(const std::string& dosPath, WORD date, WORD time = DosTime(12, 0, 0)) {
        HFILE file = 0;
        ASSERT_EQ(DosOpen(dosPath.c_str(), 2, &file), 0) << dosPath;
        ASSERT_EQ(DosSetFileTime(file, date, time), 0);
        ASSERT_EQ(DosClose(file), 0);
    }
    static void attributes(const std::string& dosPath, WORD attrib) {
        ASSERT_EQ(DosSetFileAttr(dosPath.c_str(), attrib), 0) << dosPath;
    }

    // The main window in `directory` (a DOS path such as "C:\\WORK"), then the detail window.
    void open_main(const std::string& directory = "C:\\WORK") {
        orv::user::answer_next_message_box(IDOK);
        main = BWCCCreateDialog(kInstance, MAKEINTRESOURCE(DLG_MAIN_SMALL), 0, MainWindowProc);
        ASSERT_NE(main, 0);
        ShowWindow(main, SW_SHOWNORMAL);
        idle();
        // Into the directory as a user goes there: typed into the File box, then OK.
        SetDlgItemText(main, IDC_FILE_SPEC_BOX, directory.c_str());
        SendMessage(main, WM_COMMAND, IDC_OK, MAKELPARAM(GetDlgItem(main, IDC_OK), BN_CLICKED));
        idle();
    }
    void open_detail(const std::string& directory = "C:\\WORK") {
        open_main(directory);
        ASSERT_NE(OpenDetailWindow(main), 0);
        idle();
    }
    static void idle() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    static HWND detail() { return DetailWindow(); }
    static HWND list() { return GetDlgItem(DetailWindow(), IDC_DETAIL_LIST); }
    static void command(int id, LPARAM lParam = 0) {
        SendMessage(DetailWindow(), WM_COMMAND, static_cast<WPARAM>(id), lParam);
        idle();
    }
    // The names in list order.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        const LRESULT n = SendMessage(list(), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            const DetailEntry* e = EntryOf(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
            out.emplace_back(e ? e->name : "<none>");
        }
        return out;
    }
    static const DetailEntry* entry(const std::string& name) {
        const LRESULT n = SendMessage(list(), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            const DetailEntry* e = EntryOf(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
            if (e && name == e->name) return e;
        }
        return nullptr;
    }
    static std::string caption() {
        char text[160] = {};
        GetWindowText(DetailWindow(), text, sizeof text);
        return text;
    }
    static SettingsRecord& settings() { return mainState().settings; }

    orv_test::TempFolder tmp;
    fs::path drive;
    HWND main = 0;
};

} // namespace detail_test
