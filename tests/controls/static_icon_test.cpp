// Icon statics made from a dialog template load the icon their text names from the dialog's
// instance, by number ("#30") or by name, and take the icon's size.
#include <orvrc/controls.h>

#include "controls_fixture.h"
#include "core/resource_table.h"

namespace {

BOOL quiet_dialog(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

class StaticIconTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        orv::core::reset_resources();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::controls()));
    }
    void TearDown() override {
        ControlsTest::TearDown();
        orv::core::reset_resources();
    }
};

TEST_F(StaticIconTest, TemplateIconsAreLoadedByNumberAndByName) {
    HWND dlg = CreateDialog(kInstance, MAKEINTRESOURCE(1), parent, quiet_dialog);
    ASSERT_NE(dlg, 0);
    HWND by_number = GetDlgItem(dlg, 101), by_name = GetDlgItem(dlg, 102), missing = GetDlgItem(dlg, 103);
    EXPECT_NE(SendMessage(by_number, STM_GETICON, 0, 0), 0);
    EXPECT_NE(SendMessage(by_name, STM_GETICON, 0, 0), 0);
    EXPECT_EQ(SendMessage(missing, STM_GETICON, 0, 0), 0) << "an unknown name leaves the static empty";
    RECT rc;
    GetClientRect(by_number, &rc);
    EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYICON));
    // The picture's left half is red; its transparent right half shows the dialog's grey.
    UpdateWindow(dlg);
    pump();
    HDC dc = GetDC(by_number);
    EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 28, 4), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(by_number, dc);
    DestroyWindow(dlg);
}

} // namespace
