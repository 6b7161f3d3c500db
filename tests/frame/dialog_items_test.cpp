// HideItem and ShowItem on real windows of the window manager.
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "frame/helpers.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace {

// One instance handle is used to register the class and to create both windows.
constexpr HINSTANCE kInstance = 0x0480;

// Passes everything to DefWindowProc, so the windows act only as the window manager itself makes
// them act.
LRESULT plain_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class DialogItems : public ::testing::Test {
  protected:
    // reset_all runs first so that each test starts without windows or classes left over from
    // another test.
    void SetUp() override {
        reset_all();
        WNDCLASS wc;
        wc.lpfnWndProc = plain_proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "Plain";
        ASSERT_NE(RegisterClass(&wc), 0);
        dialog = CreateWindow("Plain", "Dialog", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0, 0,
                              kInstance, nullptr);
        // The child's id, 315, goes in the HMENU argument; that is the id HideItem and ShowItem
        // are given.
        item = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, dialog, static_cast<HMENU>(315),
                            kInstance, nullptr);
        ASSERT_NE(item, 0);
    }
    // Resets again afterwards so that this test's windows do not reach later tests.
    void TearDown() override { reset_all(); }
    static void reset_all() {
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::core::reset_module();
    }

    HWND dialog = 0;
    HWND item = 0;
};

// Hiding an item also disables it, and showing it enables it again.
TEST_F(DialogItems, HideDisablesAndShowEnables) {
    HideItem(dialog, 315);
    EXPECT_FALSE(IsWindowVisible(item));
    EXPECT_FALSE(IsWindowEnabled(item));
    ShowItem(dialog, 315);
    EXPECT_TRUE(IsWindowVisible(item));
    EXPECT_TRUE(IsWindowEnabled(item));
    // An id the dialog does not have changes nothing.
    HideItem(dialog, 999);
    EXPECT_TRUE(IsWindowVisible(item));
}

} // namespace
