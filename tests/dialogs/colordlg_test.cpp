// ChooseColor: the 16-bit record size, the hook's WM_INITDIALOG, the initial colour, custom colours
// and the answers of OK and Cancel.
#include <cstring>

#include "dialog_fixture.h"
#include "session/automation.h"
#include "session/modules.h"

using dialog_test::DialogTest;

namespace {

// State shared between the test bodies and color_program, which runs as the started module's entry
// point and so cannot be handed the record; SetUp resets all of it before each test.
CHOOSECOLOR g_record;
COLORREF g_custom[16];
BOOL g_result = -1;
int g_hook_inits = 0;

// Runs when CC_ENABLEHOOK is set. On WM_INITDIALOG it checks that lParam is the caller's record
// and that the dialog is still hidden, then prefixes the caption: with lCustData 7 and caption
// "Color" it becomes "Tint 7 - Color". Returning FALSE leaves every message to the dialog's own
// handling.
UINT caption_hook(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        ++g_hook_inits;
        auto* cc = reinterpret_cast<CHOOSECOLOR*>(lParam);
        EXPECT_EQ(cc, &g_record) << "lParam is the caller's record";
        EXPECT_FALSE(IsWindowVisible(hwnd)) << "before the dialog is shown";
        char text[64];
        GetWindowText(hwnd, text, sizeof text);
        std::string caption = "Tint " + std::to_string(cc->lCustData) + " - " + text;
        SetWindowText(hwnd, caption.c_str());
    }
    return FALSE;
}

int color_program(HINSTANCE, HINSTANCE, LPSTR, int) {
    // g_result starts at -1, so a test can tell a call that was never made from a FALSE answer.
    g_result = ChooseColor(&g_record);
    return 0;
}

class ColorDialogTest : public DialogTest {
  protected:
    orv::session::Automation a;
    void SetUp() override {
        DialogTest::SetUp();
        orv::session::ModuleInfo info;
        info.name = "COLORPROG";
        info.entry = color_program;
        orv::session::register_module(info);
        g_record = CHOOSECOLOR{};
        // 32 is the 16-bit size of the record; the last test shows that 20 is refused.
        g_record.lStructSize = 32;
        g_record.rgbResult = RGB(10, 20, 30);
        for (int i = 0; i < 16; ++i)
            g_custom[i] = RGB(255, 255, 255);
        g_record.lpCustColors = g_custom;
        g_record.lCustData = 7;
        g_result = -1;
        g_hook_inits = 0;
    }
};

} // namespace

TEST_F(ColorDialogTest, HookPrefixesTheCaptionAndOkReturnsTheInitialColour) {
    g_record.Flags = CC_RGBINIT | CC_ENABLEHOOK;
    g_record.lpfnHook = caption_hook;
    ASSERT_EQ(a.run("COLORPROG"), "");
    EXPECT_EQ(g_hook_inits, 1);
    EXPECT_NE(FindWindow(nullptr, "Tint 7 - Color"), 0);
    EXPECT_EQ(a.answer("OK"), "");
    EXPECT_EQ(g_result, TRUE);
    EXPECT_EQ(g_record.rgbResult, RGB(10, 20, 30));
}

TEST_F(ColorDialogTest, FullOpenAddsACustomColourFromTheComponents) {
    g_record.Flags = CC_RGBINIT | CC_FULLOPEN;
    ASSERT_EQ(a.run("COLORPROG"), "");
    HWND dlg = FindWindow(nullptr, "Color");
    ASSERT_NE(dlg, 0);
    char text[8];
    // Box 706 shows the red of rgbResult, which is 10. Setting 707 to 200 then changes the green,
    // so the colour added and returned is RGB(10, 200, 30), stored in the first custom slot.
    GetDlgItemText(dlg, 706, text, sizeof text);
    EXPECT_STREQ(text, "10") << "red of the initial colour";
    SetDlgItemText(dlg, 707, "200");
    EXPECT_EQ(a.answer("Add to Custom Colors"), "");
    EXPECT_EQ(a.answer("OK"), "");
    EXPECT_EQ(g_result, TRUE);
    EXPECT_EQ(g_record.rgbResult, RGB(10, 200, 30));
    EXPECT_EQ(g_custom[0], RGB(10, 200, 30)) << "the caller's custom colours are updated";
    EXPECT_EQ(g_custom[1], RGB(255, 255, 255));
}

TEST_F(ColorDialogTest, CancelKeepsTheRecordAndBadSizesAreRefused) {
    g_record.Flags = CC_RGBINIT;
    ASSERT_EQ(a.run("COLORPROG"), "");
    EXPECT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(g_result, FALSE);
    EXPECT_EQ(g_record.rgbResult, RGB(10, 20, 30));

    CHOOSECOLOR bad{};
    bad.lStructSize = 20;
    EXPECT_FALSE(ChooseColor(&bad));
    EXPECT_FALSE(ChooseColor(nullptr));
}
