// The sampler dialog: one template with every kind of control, in the standard look and in the
// toolkit's look, filled as a program would fill it. The test checks the layout (every control
// inside the dialog, none overlapping another except inside frames) and the default button's
// heavy outline; with ORV_SAMPLER_PNG set it also saves both dialogs side by side as a picture
// (docs/images/dialog-sampler.png is made this way).
#include <orvrc/controls.h>

#include <cstdlib>
#include <string>

#include "controls_fixture.h"
#include "core/resource_table.h"
#include "gdi/bitmap.h"
#include "user/module.h"

namespace {

BOOL sampler_proc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

class SamplerTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        orv::core::reset_resources();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::controls()));
        BWCCGetVersion(); // the toolkit's classes
        ShowWindow(parent, SW_HIDE);
    }
    void TearDown() override {
        ControlsTest::TearDown();
        orv::core::reset_resources();
    }

    static void fill(HWND dlg) {
        SetDlgItemText(dlg, 120, "Orvantex");
        SetDlgItemText(dlg, 121, "A multi-line edit\r\nwraps its lines and\r\nscrolls.");
        for (const char* s : {"autoexec.bat", "config.sys", "win.ini", "system.ini", "[windows]", "[-c-]"})
            SendDlgItemMessage(dlg, 130, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendDlgItemMessage(dlg, 130, LB_SETCURSEL, 2, 0);
        for (int id : {140, 141, 142})
            for (const char* s : {"*.txt", "*.ini", "*.*"})
                SendDlgItemMessage(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (int id : {140, 141, 142})
            SendDlgItemMessage(dlg, id, CB_SETCURSEL, 1, 0);
        CheckDlgButton(dlg, 111, 1);
        CheckDlgButton(dlg, 112, 2);
        CheckRadioButton(dlg, 113, 114, 113);
        for (int id : {150, 151}) {
            SetScrollRange(GetDlgItem(dlg, id), SB_CTL, 0, 10, TRUE);
            SetScrollPos(GetDlgItem(dlg, id), SB_CTL, 3, TRUE);
        }
        // The focus on a check box shows its dotted rectangle.
        SetFocus(GetDlgItem(dlg, 110));
        UpdateWindow(dlg);
        pump();
    }

    // Makes the sampler from template `id` at the screen's top-left corner, checks it and copies
    // its picture (frame included).
    orv::gdi::Bitmap shoot(int id) {
        HWND dlg = CreateDialog(kInstance, MAKEINTRESOURCE(id), 0, sampler_proc);
        EXPECT_NE(dlg, 0);
        if (!dlg) return orv::gdi::Bitmap(1, 1, 24);
        SetWindowPos(dlg, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        fill(dlg);
        check_layout(dlg, id);
        RECT wr;
        GetWindowRect(dlg, &wr);
        orv::gdi::Bitmap shot(wr.right - wr.left, wr.bottom - wr.top, 24);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                shot.set_pixel(x, y, orv::gdi::screen().pixel(wr.left + x, wr.top + y));
        DestroyWindow(dlg);
        return shot;
    }

    static bool container(HWND h) {
        char cls[32] = {};
        GetClassName(h, cls, sizeof cls);
        DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
        std::string c = cls;
        return (c == "Button" && (style & 0x0F) == BS_GROUPBOX) ||
               (c == "BorShade" && (style & 0x0F) == BSS_GROUP);
    }

    static void check_layout(HWND dlg, int id) {
        SCOPED_TRACE(id);
        RECT client;
        GetClientRect(dlg, &client);
        std::vector<std::pair<HWND, RECT>> items;
        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(c, &r);
            POINT tl{r.left, r.top}, br{r.right, r.bottom};
            ScreenToClient(dlg, &tl);
            ScreenToClient(dlg, &br);
            r = RECT{tl.x, tl.y, br.x, br.y};
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << "control " << GetDlgCtrlID(c) << " leaves the dialog";
            if (!container(c)) items.push_back({c, r});
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                RECT a = items[i].second, b = items[j].second;
                bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                EXPECT_FALSE(overlap)
                    << GetDlgCtrlID(items[i].first) << " and " << GetDlgCtrlID(items[j].first);
            }
        // The default button wears the heavy outline: two black lines on its left.
        HWND ok = GetDlgItem(dlg, IDOK);
        RECT rc;
        GetClientRect(ok, &rc);
        HDC dc = GetDC(ok);
        EXPECT_EQ(GetPixel(dc, 0, rc.bottom / 2), GetSysColor(COLOR_WINDOWFRAME));
        EXPECT_EQ(GetPixel(dc, 1, rc.bottom / 2), GetSysColor(COLOR_WINDOWFRAME));
        ReleaseDC(ok, dc);
        // Every kind is there.
        for (int item : {110, 111, 112, 113, 114, 120, 121, 130, 140, 141, 142, 150, 151, IDOK, IDCANCEL})
            EXPECT_NE(GetDlgItem(dlg, item), 0) << item;
    }
};

TEST_F(SamplerTest, BothLooksLayOutEveryControlAndCanBeSaved) {
    orv::gdi::Bitmap standard = shoot(10);
    orv::gdi::Bitmap toolkit = shoot(11);
    const char* out = std::getenv("ORV_SAMPLER_PNG");
    if (!out || !*out) return;
    // Side by side on the desktop colour, with a margin.
    constexpr int kMargin = 12;
    int width = standard.width() + toolkit.width() + 3 * kMargin;
    int height = std::max(standard.height(), toolkit.height()) + 2 * kMargin;
    orv::gdi::Bitmap sheet(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.set_pixel(x, y, GetSysColor(COLOR_BACKGROUND));
    auto place = [&](const orv::gdi::Bitmap& b, int left) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                sheet.set_pixel(left + x, kMargin + y, b.pixel(x, y));
    };
    place(standard, kMargin);
    place(toolkit, 2 * kMargin + standard.width());
    EXPECT_TRUE(orv::gdi::write_png(sheet, out));
}

} // namespace
