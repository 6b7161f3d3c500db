// The meter painted on a small headless window: bar widths, the percentage text, the split of
// the text where the bar ends, the parent's colours, and the installer's raised colour look.
#include <gtest/gtest.h>

#include <string>

#include "controls/state.h"
#include "core/core_state.h"
#include "gdi/state.h"
#include "meter/meter.h"
#include "session/modules.h"
#include "win16/windows.h"

namespace {

using meter::MeterGetPos;
using meter::MeterGetRange;
using meter::MeterSetPos;
using meter::MeterSetRange;

constexpr HINSTANCE kInstance = 0x4411;
constexpr int kWidth = 120;
constexpr int kHeight = 20;

// What the parent answers to the meter's WM_CTLCOLOR; colours 0 leave the device context alone.
struct ParentColours {
    COLORREF text = 0;
    COLORREF back = 0;
    bool change = false;
    int asked = 0;
    WORD last_type = 0;
};
ParentColours& parent_colours() {
    static ParentColours colours;
    return colours;
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CTLCOLOR) {
        auto& pc = parent_colours();
        ++pc.asked;
        pc.last_type = HIWORD(lParam);
        if (pc.change) {
            SetTextColor(static_cast<HDC>(wParam), pc.text);
            SetBkColor(static_cast<HDC>(wParam), pc.back);
        }
        return static_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class MeterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        orv::controls::register_classes();
        WNDCLASS wc;
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "MeterParent";
        ASSERT_TRUE(RegisterClass(&wc));
        parent = CreateWindow("MeterParent", "Parent", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              300, 120, 0, 0, kInstance, nullptr);
        ASSERT_TRUE(parent);
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        orv::session::reset_module();
        orv::controls::reset_module();
        orv::gdi::reset_module();
        orv::core::reset_module();
        parent_colours() = ParentColours{};
    }

    HWND Make(meter::MeterStyle style, int width = kWidth, int height = kHeight) {
        EXPECT_TRUE(meter::RegisterMeterClass(kInstance, style));
        HWND m = CreateWindow("meter", "", WS_CHILD | WS_VISIBLE, 10, 10, width, height, parent,
                              static_cast<HMENU>(313), kInstance, nullptr);
        UpdateWindow(m); // the first paint, which a dialog's message loop would bring
        return m;
    }

    static void Set(HWND m, WORD range, WORD pos) {
        SendMessage(m, MeterSetPos, 0, 0);
        SendMessage(m, MeterSetRange, range, 0);
        SendMessage(m, MeterSetPos, pos, 0);
    }

    // Width of the bar: the run of the bar colour from the left along the top row, which the
    // text never reaches.
    static int BarWidth(HWND m, COLORREF bar) {
        HDC dc = GetDC(m);
        int x = 0;
        while (x < kWidth && GetPixel(dc, x, 0) == bar)
            ++x;
        ReleaseDC(m, dc);
        return x;
    }

    HWND parent = 0;
};

// The pixels a centred text covers in a meter of the given size, drawn on its own in a memory
// bitmap with the meter window's font: the mask that the split is checked against.
std::vector<bool> TextMask(HWND m, const std::string& text, int width, int height) {
    HDC wdc = GetDC(m);
    HDC mem = CreateCompatibleDC(wdc);
    HBITMAP bmp = CreateCompatibleBitmap(wdc, width, height);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, width, height};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(mem, RGB(0, 0, 0));
    SetBkMode(mem, TRANSPARENT);
    SetTextAlign(mem, TA_CENTER | TA_TOP);
    int text_height = HIWORD(GetTextExtent(mem, "X", 1));
    TextOut(mem, width / 2, (height - text_height) / 2, text.c_str(), static_cast<int>(text.size()));
    std::vector<bool> mask(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[static_cast<size_t>(y * width + x)] = GetPixel(mem, x, y) == RGB(0, 0, 0);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(m, wdc);
    return mask;
}

// Every pixel of a flat meter is one of the two colours: inside the bar the text is in the
// field's colour on the bar's, outside the other way round. Returns the number of wrong pixels.
int FlatMismatches(HWND m, const std::string& text, int bar_width, COLORREF bar, COLORREF field) {
    auto mask = TextMask(m, text, kWidth, kHeight);
    HDC dc = GetDC(m);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool in_text = mask[static_cast<size_t>(y * kWidth + x)];
            bool in_bar = x < bar_width;
            COLORREF want = in_bar == in_text ? field : bar;
            if (GetPixel(dc, x, y) != want) ++wrong;
        }
    }
    ReleaseDC(m, dc);
    return wrong;
}

TEST_F(MeterTest, NewMeterHoldsRange100Position50AndShowsHalf) {
    HWND m = Make(meter::MeterStyle::Flat);
    ASSERT_TRUE(m);
    EXPECT_EQ(SendMessage(m, MeterGetRange, 0, 0), 100);
    EXPECT_EQ(SendMessage(m, MeterGetPos, 0, 0), 50);
    const COLORREF bar = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF field = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(BarWidth(m, bar), kWidth / 2);
    EXPECT_EQ(FlatMismatches(m, "50%", kWidth / 2, bar, field), 0);
}

TEST_F(MeterTest, ValuesReadBackExactlyAlsoZeroAndFullWords) {
    HWND m = Make(meter::MeterStyle::Flat);
    for (WORD v : {WORD{0}, WORD{1}, WORD{1400}, WORD{65535}}) {
        SendMessage(m, MeterSetRange, v, 0);
        SendMessage(m, MeterSetPos, v, 0);
        EXPECT_EQ(SendMessage(m, MeterGetRange, 0, 0), v);
        EXPECT_EQ(SendMessage(m, MeterGetPos, 0, 0), v);
    }
    EXPECT_EQ(SendMessage(m, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_STATIC));
}

struct FlatCase {
    WORD range;
    WORD position;
    int bar_width; // of kWidth
    const char* text;
};

class MeterFlatCases : public MeterTest, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(MeterFlatCases, PaintsBarAndSplitText) {
    const FlatCase& c = GetParam();
    HWND m = Make(meter::MeterStyle::Flat);
    Set(m, c.range, c.position);
    const COLORREF bar = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF field = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(BarWidth(m, bar), c.bar_width);
    EXPECT_EQ(FlatMismatches(m, c.text, c.bar_width, bar, field), 0);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, MeterFlatCases,
                         ::testing::Values(FlatCase{3, 1, 40, "33%"},      // truncated, not rounded
                                           FlatCase{3, 2, 80, "66%"},      // 66.67 still shows 66
                                           FlatCase{0, 7, 0, "0%"},        // range 0 is never divided by
                                           FlatCase{4, 4, kWidth, "100%"}, // full bar
                                           FlatCase{1400, 700, 60, "50%"}, // no overflow of 700 x 100
                                           FlatCase{65535, 65534, 119,
                                                    "99%"}, // 120 x 65534 needs more than 16 bits
                                           FlatCase{4, 5, kWidth, "125%"}, // past the range: cut at the edge
                                           FlatCase{100, 45, 54, "45%"})); // the bar ends inside the text

TEST_F(MeterTest, FlatMeterAsksItsParentForColoursAndUsesThem) {
    auto& pc = parent_colours();
    pc.change = true;
    pc.text = RGB(0, 0, 255);     // the progress dialog's blue
    pc.back = RGB(192, 192, 192); // on light grey
    HWND m = Make(meter::MeterStyle::Flat);
    Set(m, 100, 45);
    EXPECT_GT(pc.asked, 0);
    EXPECT_EQ(pc.last_type, meter::CTLCOLOR_METER);
    EXPECT_EQ(BarWidth(m, pc.text), 54);
    EXPECT_EQ(FlatMismatches(m, "45%", 54, pc.text, pc.back), 0);
}

TEST_F(MeterTest, InstallerMeterIsRaisedWithRedBarOnColourDisplay) {
    HWND m = Make(meter::MeterStyle::ColourWhenAble);
    Set(m, 4, 1);
    HDC dc = GetDC(m);
    EXPECT_EQ(GetPixel(dc, 5, 0), RGB(255, 255, 255));                     // highlight, top
    EXPECT_EQ(GetPixel(dc, 0, 5), RGB(255, 255, 255));                     // highlight, left
    EXPECT_EQ(GetPixel(dc, 5, kHeight - 1), GetSysColor(COLOR_BTNSHADOW)); // shadow, bottom
    EXPECT_EQ(GetPixel(dc, kWidth - 1, 5), GetSysColor(COLOR_BTNSHADOW));  // shadow, right
    EXPECT_EQ(GetPixel(dc, 1, 5), GetSysColor(COLOR_BTNFACE));             // margin
    // Bar from 2 to (120 - 4) / 4 + 2 = 31, outline included.
    EXPECT_EQ(GetPixel(dc, 2, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 30, kHeight - 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 31, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(dc, kWidth - 3, 5), GetSysColor(COLOR_BTNFACE));
    // The percentage is drawn in the button text colour somewhere in the middle.
    int text_pixels = 0;
    for (int y = 2; y < kHeight - 2; ++y)
        for (int x = 40; x < 80; ++x)
            text_pixels += GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT);
    EXPECT_GT(text_pixels, 0);
    ReleaseDC(m, dc);
    EXPECT_EQ(parent_colours().asked, 0); // the colour look does not ask the parent
}

TEST_F(MeterTest, InstallerClassIsGlobalAndMainProgramsIsNot) {
    WNDCLASS info;
    ASSERT_TRUE(meter::RegisterMeterClass(kInstance, meter::MeterStyle::Flat));
    ASSERT_TRUE(GetClassInfo(kInstance, "Meter", &info));
    EXPECT_EQ(info.style, UINT(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(info.cbWndExtra, 4);
    EXPECT_EQ(info.lpfnWndProc, &meter::MeterControlProc);
    ASSERT_TRUE(UnregisterClass("Meter", kInstance));
    ASSERT_TRUE(meter::RegisterMeterClass(kInstance, meter::MeterStyle::ColourWhenAble));
    ASSERT_TRUE(GetClassInfo(kInstance, "Meter", &info));
    EXPECT_EQ(info.style, UINT(CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS));
}

} // namespace
