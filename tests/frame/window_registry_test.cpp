// The window registry on real windows: roles, modeless dialogs and keyboard routes, and what a
// window that goes leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "core/core_state.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace {

constexpr HINSTANCE kInstance = 0x0480;

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class WindowRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        WNDCLASS wc;
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "Plain";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override { reset_all(); }
    static void reset_all() {
        ResetFrameState();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::core::reset_module();
    }
    static HWND make(HWND parent = 0) {
        DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        return CreateWindow("Plain", "", style, 0, 0, 100, 100, parent, 0, kInstance, nullptr);
    }
};

// A role maps a name to one window: looking up an unset role gives 0, setting a role to 0 clears
// it, and destroying the window makes its role read as 0 without the role being cleared by hand.
TEST_F(WindowRegistry, ARoleNamesItsWindowUntilTheWindowGoesOrTheRoleIsCleared) {
    HWND detail = make();
    HWND other = make();
    EXPECT_EQ(ProgramWindow("Detail"), 0);
    SetProgramWindow("Detail", detail);
    SetProgramWindow("Search", other);
    EXPECT_EQ(ProgramWindow("Detail"), detail);
    EXPECT_EQ(ProgramWindow("Search"), other);
    SetProgramWindow("Search", 0);
    EXPECT_EQ(ProgramWindow("Search"), 0);
    DestroyWindow(detail);
    EXPECT_EQ(ProgramWindow("Detail"), 0) << "a destroyed window reads as none";
}

// Removal and destruction both take a window out of the list, so only main is left out of main,
// bar and search.
TEST_F(WindowRegistry, ModelessDialogsKeepTheirOrderAndOnlyOpenOnesAreOffered) {
    HWND main = make();
    HWND bar = make();
    HWND search = make();
    AddModelessDialog(main);
    AddModelessDialog(bar);
    AddModelessDialog(search);
    AddModelessDialog(main); // a second add keeps the first place
    EXPECT_EQ(ModelessDialogs(), (std::vector<HWND>{main, bar, search}));
    RemoveModelessDialog(bar);
    DestroyWindow(search);
    EXPECT_EQ(ModelessDialogs(), (std::vector<HWND>{main}));
}

// Here detail is a top-level window with bar and list as its children, while main stands outside
// that tree.
TEST_F(WindowRegistry, AWindowThatGoesForgetsEverythingItsTreeAdded) {
    HWND main = make();
    HWND detail = make();
    HWND bar = make(detail);
    HWND list = make(detail);
    AddModelessDialog(main);
    AddModelessDialog(bar);
    SetProgramWindow("Detail", detail);
    KeepAcceleratorsOff(detail);
    ForwardTab(bar, list);
    EXPECT_TRUE(AcceleratorsOffFor(detail));
    EXPECT_FALSE(AcceleratorsOffFor(list));
    EXPECT_EQ(TabTarget(bar), list);

    // One call on detail drops every entry that detail or its children added. Bar leaves the
    // modeless list, the Detail role reads 0, detail's accelerator flag goes, and the tab route
    // keyed on bar is gone. Main stays because it is not in the tree.
    ForgetWindowsOf(detail); // what the detail window does in its WM_DESTROY
    EXPECT_EQ(ModelessDialogs(), (std::vector<HWND>{main}));
    EXPECT_EQ(ProgramWindow("Detail"), 0);
    EXPECT_FALSE(AcceleratorsOffFor(detail));
    EXPECT_EQ(TabTarget(bar), 0);
}

} // namespace
