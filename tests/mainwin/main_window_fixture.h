// A main window on a temporary drive: drive C: in a temporary folder with C:\WINDOWS, the
// program's real resources on its instance, and the main window made from its template with the
// real window procedure. Helpers read the lists and type into the File box as a user would.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <orvrc/orvantex.h>

#include "core/core_state.h"
#include "core/resource_table.h"
#include "detail/tile_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/frame_state.h"
#include "gdi/state.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "session/modules.h"
#include "settings/settings_state.h"
#include "support/temp_folder.h"
#include "user/msgbox.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace mainwin_test {

namespace fs = std::filesystem;

inline constexpr HINSTANCE kInstance = 0x0480;

using orv_test::TempFolder;

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
        frameState().appInstance = kInstance;
        BWCCGetVersion();
        WNDCLASS wc;
        ASSERT_TRUE(GetClassInfo(0, "bordlg", &wc));
        wc.hInstance = kInstance;
        wc.lpszClassName = "bordlg_Zarad";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        if (window && IsWindow(window)) DestroyWindow(window);
        reset_all();
    }

    static void reset_all() {
        ResetMainState();
        ResetTileState();
        ResetFrameState();
        ResetSettingsState();
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    // Files and folders on C: (upper-case host names are their own DOS names).
    void put(const std::string& relative, const std::string& content = "x") {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void folder(const std::string& relative) { fs::create_directories(drive / relative); }

    // Opens the main window from template `dialog_id`; the first run's notice is answered.
    void open(int dialog_id = DLG_MAIN_SMALL) {
        orv::user::answer_next_message_box(IDOK);
        window =
            BWCCCreateDialog(kInstance, MAKEINTRESOURCE(static_cast<WORD>(dialog_id)), 0, MainWindowProc);
        ASSERT_NE(window, 0);
        ShowWindow(window, SW_SHOWNORMAL);
        idle();
    }
    static void idle() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    HWND item(int id) const { return GetDlgItem(window, id); }
    std::string text(int id) const {
        char buffer[256] = {};
        GetDlgItemText(window, id, buffer, sizeof buffer);
        return buffer;
    }
    std::vector<std::string> list_items(int id) const {
        std::vector<std::string> out;
        LRESULT n = SendDlgItemMessage(window, id, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char buffer[256] = {};
            SendDlgItemMessage(window, id, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    std::vector<std::string> combo_items(int id) const {
        std::vector<std::string> out;
        LRESULT n = SendDlgItemMessage(window, id, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char buffer[256] = {};
            SendDlgItemMessage(window, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    // Types `entry` into the File box and presses OK (command 1).
    void enter(const std::string& entry) {
        SetDlgItemText(window, IDC_FILE_SPEC_BOX, entry.c_str());
        SendMessage(window, WM_COMMAND, IDC_OK, MAKELPARAM(item(IDC_OK), BN_CLICKED));
        idle();
    }
    void command(int id) {
        SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
        idle();
    }
    // A list notification as the list sends it.
    void notify(int id, WORD code) {
        SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(item(id), code));
        idle();
    }
    // Selects the file list's items whose texts are given (and nothing else), as a user's clicks would.
    void select_files(const std::vector<std::string>& names) {
        HWND list = item(IDC_FILE_LIST);
        SendMessage(list, LB_SETSEL, FALSE, -1);
        for (const auto& name : names) {
            LRESULT i = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(name.c_str()));
            ASSERT_NE(i, LB_ERR) << name;
            SendMessage(list, LB_SETSEL, TRUE, i);
            SendMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(i), 0);
        }
        notify(IDC_FILE_LIST, LBN_SELCHANGE);
    }
    std::string current_dos_directory() const {
        char dir[80] = {};
        DosGetCurDir(0, dir);
        return std::string(1, static_cast<char>('a' + DosGetDrive())) + ":\\" + dir;
    }

    TempFolder tmp;
    fs::path drive;
    HWND window = 0;
};

} // namespace mainwin_test
