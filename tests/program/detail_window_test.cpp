// The detail window, as far as it is built: it takes its role in the window registry, its frame
// keeps the accelerators off, and when it goes it leaves nothing behind and tells the main window.
#include "core/debug.h"
#include "frame/window_registry.h"
#include "mainwin/other_windows.h"
#include "program_fixture.h"

namespace program_test {
namespace {

TEST_F(ProgramRun, TheDetailWindowRegistersItselfAndLeavesNothingBehind) {
    start();
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(main, GWW_HINSTANCE));
    HWND detail = CreateWindow("Detail", "Detail", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0,
                               instance, nullptr);
    ASSERT_NE(detail, 0);
    EXPECT_EQ(ProgramWindow(mw::kDetailWindowRole), detail);
    EXPECT_TRUE(AcceleratorsOffFor(detail));

    SetDlgItemText(main, IDC_DETAIL, "D-OFF");
    DestroyWindow(detail);
    a.idle();
    EXPECT_EQ(ProgramWindow(mw::kDetailWindowRole), 0);
    EXPECT_FALSE(AcceleratorsOffFor(detail));
    // The main window heard of it: its Detail button reads "Detail" again.
    char button[32] = {};
    GetDlgItemText(main, IDC_DETAIL, button, sizeof button);
    EXPECT_STREQ(button, "Detail");
    EXPECT_TRUE(program_running());
    exit_program();
}

} // namespace
} // namespace program_test
