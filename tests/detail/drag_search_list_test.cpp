// The procedure the search dialog puts on its result list: a press on a selected row, with or
// without Ctrl, that moves away drags the hits' full paths (directory rows left out) onto a window
// that accepts files. The list and the target are windows of the test itself, so the whole
// gesture is queued before the list sees the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "detail/drag/drag_state.h"
#include "detail/drag/list_procs.h"
#include "frame/frame_state.h"
#include "gdi/state.h"
#include "resources/orvantex_ids.h"
#include "session/modules.h"
#include "user/module.h"
#include "win16/windows.h"

using namespace orvantex;

namespace {

std::vector<std::vector<std::string>>& Received() {
    static std::vector<std::vector<std::string>> received;
    return received;
}

LRESULT TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DROPFILES) {
        std::vector<std::string> paths;
        HDROP drop = static_cast<HDROP>(wParam);
        for (UINT i = 0; i < DragQueryFile(drop, 0xFFFF, nullptr, 0); ++i) {
            char path[256] = {};
            DragQueryFile(drop, i, path, sizeof path);
            paths.emplace_back(path);
        }
        DragFinish(drop);
        Received().push_back(paths);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class SearchListDragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::user::set_screen_size(800, 600);
        WNDCLASS wc{};
        wc.lpfnWndProc = TargetProc;
        wc.lpszClassName = "SearchDragTarget";
        ASSERT_NE(RegisterClass(&wc), 0);
        dialog = CreateWindow("SearchDragTarget", "Search", WS_POPUP | WS_VISIBLE, 10, 10, 300, 300, 0, 0, 0,
                              nullptr);
        list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL, 10, 10, 200,
                            200, dialog, static_cast<HMENU>(IDC_SEARCH_RESULT_LIST), 0, nullptr);
        target = CreateWindow("SearchDragTarget", "Target", WS_POPUP | WS_VISIBLE, 500, 300, 200, 200, 0, 0,
                              0, nullptr);
        ASSERT_TRUE(dialog && list && target);
        DragAcceptFiles(target, TRUE);
        InstallSearchListProc(list);
        // A hit group: the directory row, then its files; the item data is each row's full path.
        for (const char* const* row : {kRoot, kOne, kTwo}) {
            const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row[0]));
            SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(row[1]));
        }
    }
    void TearDown() override { reset_all(); }
    static void reset_all() {
        orv::session::reset_module();
        ResetDragState();
        ResetFrameState();
        orv::gdi::reset_module();
        orv::core::reset_module();
        Received().clear();
    }
    static void run() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    POINT row_point(int row) const {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    }
    // Press on `row` (with Ctrl let go before the move when asked), move to `to`, release.
    void gesture(int row, POINT to, bool ctrlPress) {
        const POINT at = row_point(row);
        orv::user::mouse_move(at.x, at.y);
        if (ctrlPress) orv::user::key_event(VK_CONTROL, true);
        orv::user::mouse_button(orv::user::MouseButton::Left, true);
        if (ctrlPress) orv::user::key_event(VK_CONTROL, false);
        orv::user::mouse_move(to.x, to.y);
        orv::user::mouse_button(orv::user::MouseButton::Left, false);
        run();
    }
    static constexpr const char* kRoot[] = {"[>00c:\\]", "c:\\"};
    static constexpr const char* kOne[] = {"one.txt", "c:\\one.txt"};
    static constexpr const char* kTwo[] = {"two.txt", "c:\\sub\\two.txt"};

    HWND dialog = 0, list = 0, target = 0;
};

TEST_F(SearchListDragTest, SelectedHitsAreDroppedWithoutTheDirectoryRows) {
    for (bool ctrlPress : {false, true}) {
        SCOPED_TRACE(ctrlPress ? "Ctrl press" : "plain press");
        Received().clear();
        SendMessage(list, LB_SETSEL, TRUE, -1);
        // Each on its own row: a second press where the first was would be a double click.
        gesture(ctrlPress ? 2 : 1, POINT{600, 400}, ctrlPress);
        ASSERT_EQ(Received().size(), 1u);
        EXPECT_EQ(Received()[0], (std::vector<std::string>{"c:\\one.txt", "c:\\sub\\two.txt"}));
        EXPECT_EQ(GetCapture(), 0);
    }
}

TEST_F(SearchListDragTest, OnlyWindowsThatAcceptFilesAreTargets) {
    SendMessage(list, LB_SETSEL, TRUE, -1);
    DragAcceptFiles(target, FALSE);
    gesture(1, POINT{600, 400}, false);
    EXPECT_TRUE(Received().empty());
    // A drop on the list's own dialog, which accepts nothing, neither.
    gesture(2, POINT{250, 250}, false);
    EXPECT_TRUE(Received().empty());
    // The same gesture once the target accepts files.
    DragAcceptFiles(target, TRUE);
    gesture(1, POINT{600, 400}, false);
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(SearchListDragTest, TheRightButtonTogglesARow) {
    SendMessage(list, LB_SETSEL, TRUE, 1);
    const POINT at = row_point(2);
    orv::user::mouse_move(at.x, at.y);
    orv::user::mouse_button(orv::user::MouseButton::Right, true);
    orv::user::mouse_button(orv::user::MouseButton::Right, false);
    run();
    EXPECT_GT(SendMessage(list, LB_GETSEL, 1, 0), 0);
    EXPECT_GT(SendMessage(list, LB_GETSEL, 2, 0), 0);
}

} // namespace
