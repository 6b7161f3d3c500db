// HiLight Options in its two forms: from the main window the colours only, from the detail window
// with the size and age limits. A colour is stored as soon as the chooser's OK is pressed, so the
// dialog's Cancel keeps it; the labels show each colour on the background.
#include "options_fixture.h"

namespace options_test {

// Helpers on top of the option-dialog fixture: one drives a colour chooser opened from a HiLight
// Options button, the other asks the dialog how it paints a label, so colours are checked without
// reading pixels.
class HilightRun : public OptionsRun {
  protected:
    // The chooser, opened by the colour button `button` of `dialog`, set to `colour` and closed
    // with `answer`.
    void choose(HWND dialog, int button, const char* chooserCaption, COLORREF colour, const char* answer) {
        click(dialog, button);
        HWND chooser = FindWindow(nullptr, chooserCaption);
        ASSERT_NE(chooser, 0) << chooserCaption;
        // The chooser's boxes 706, 707 and 708 take the red, green and blue parts; the values are
        // written straight into them, and only the final answer decides whether they become the
        // chosen colour.
        SetDlgItemInt(chooser, 706, GetRValue(colour), FALSE);
        SetDlgItemInt(chooser, 707, GetGValue(colour), FALSE);
        SetDlgItemInt(chooser, 708, GetBValue(colour), FALSE);
        ASSERT_EQ(a.answer(answer), "");
        EXPECT_FALSE(IsWindow(chooser));
    }
    // The colour of a brush.
    static COLORREF brush_colour(HBRUSH brush) {
        LOGBRUSH lb{};
        // GetObject returns the number of bytes it filled, so getting a full LOGBRUSH back
        // confirms that the handle was a brush.
        EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
        return lb.lbColor;
    }
    // What the dialog gives a label to draw with: the brush's colour, the text and background colours.
    struct LabelLook {
        // brush is 0xFFFFFFFF when the dialog returned no brush; an RGB value always has a zero
        // high byte, so this never matches a real colour.
        COLORREF brush, text, back;
    };
    static LabelLook label_look(HWND dialog, int label) {
        HWND control = GetDlgItem(dialog, label);
        HDC dc = GetDC(control);
        // Sends WM_CTLCOLOR in its 16-bit form, as the label would while painting: the DC in
        // wParam, the control in lParam's low word and CTLCOLOR_EDIT in its high word. The handler
        // sets the DC's colours and returns a brush.
        const auto brush =
            static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELPARAM(control, CTLCOLOR_EDIT)));
        LabelLook look{brush ? brush_colour(brush) : 0xFFFFFFFFu, GetTextColor(dc), GetBkColor(dc)};
        ReleaseDC(control, dc);
        return look;
    }
};

TEST_F(HilightRun, FromTheMainWindowColoursOnlyAndCancelKeepsAChosenColour) {
    start();
    HWND dialog = from_main(CMD_HIGHLIGHT_COLORS, "HiLight Options");
    ASSERT_NE(dialog, 0);
    // These four ids belong to the age and size limits, which only the detail window's form of the
    // dialog has.
    for (int id :
         {IDC_HILIGHT_OLD_DAYS, IDC_HILIGHT_MEDIUM_KB, IDC_HILIGHT_OLD_BUTTON, IDC_HILIGHT_OLD_LABEL})
        EXPECT_EQ(GetDlgItem(dialog, id), 0) << id;
    shot("options-hilight-main.png");

    const HighlightColors before = Highlights();
    choose(dialog, IDC_HILIGHT_SYSTEM_BUTTON, "System Attribute Color", RGB(1, 2, 3), "Cancel");
    EXPECT_EQ(Highlights(), before) << "the chooser's Cancel changes nothing";

    choose(dialog, IDC_HILIGHT_HIDDEN_BUTTON, "Hidden Attribute Color", RGB(10, 20, 30), "OK");
    EXPECT_EQ(Highlights().hiddenColor, RGB(10, 20, 30));
    // Right after the chooser's OK, the hidden label paints in the new colour on the background,
    // which has not changed yet.
    const LabelLook hidden = label_look(dialog, IDC_HILIGHT_HIDDEN_LABEL);
    EXPECT_EQ(hidden.text, RGB(10, 20, 30));
    EXPECT_EQ(hidden.back, before.backgroundColor);
    EXPECT_EQ(hidden.brush, before.backgroundColor);

    choose(dialog, IDC_HILIGHT_BACKGROUND, "Background Color", RGB(0, 0, 128), "OK");
    // This Cancel closes HiLight Options itself, after two chooser OKs; both colours must survive
    // it.
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Highlights().hiddenColor, RGB(10, 20, 30)) << "Cancel of HiLight Options keeps the colour";
    EXPECT_EQ(Highlights().backgroundColor, RGB(0, 0, 128));
    EXPECT_EQ(brush_colour(mainState().listBrush), RGB(0, 0, 128)) << "the main window recoloured its lists";
}

TEST_F(HilightRun, ANewBackgroundRewritesTheLabelsAndTheyGiveTheFocusAway) {
    start();
    open_detail();
    HWND dialog = from_detail(CMD_DETAIL_HILIGHT_OPTIONS, "HiLight Options");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_PLAIN_LABEL), "UnHilighted Files");
    choose(dialog, IDC_HILIGHT_PLAIN_BUTTON, "Unhighlighted Files Color", RGB(200, 0, 0), "OK");
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_PLAIN_LABEL), "UnHilighted Files") << "one colour keeps the text";
    choose(dialog, IDC_HILIGHT_BACKGROUND, "Background Color", RGB(255, 255, 0), "OK");
    // Only a new background rewrites the label text, here from "UnHilighted Files" to
    // "Unhighlighted Files"; the old-age label reads "Old File Age" afterwards.
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_PLAIN_LABEL), "Unhighlighted Files");
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_OLD_LABEL), "Old File Age");
    const LabelLook plain = label_look(dialog, IDC_HILIGHT_PLAIN_LABEL);
    EXPECT_EQ(plain.text, RGB(200, 0, 0));
    EXPECT_EQ(plain.back, RGB(255, 255, 0));
    EXPECT_EQ(plain.brush, RGB(255, 255, 0));
    EXPECT_EQ(label_look(dialog, IDC_HILIGHT_OLD_LABEL).text, Highlights().oldColor);

    click(dialog, IDC_HILIGHT_ARCHIVE_LABEL);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK)) << "a label cannot be edited";
    ASSERT_EQ(a.answer("Cancel"), "");
}

TEST_F(HilightRun, FromTheDetailWindowTheLimitsHoldTheirRanges) {
    start();
    // The limits are set before the detail window opens, so the dialog fills its four boxes from
    // them.
    settings().oldDays = 365;
    settings().newDays = 7;
    settings().largeFileSize = 500;
    settings().mediumFileSize = 100;
    open_detail();
    HWND dialog = from_detail(CMD_DETAIL_HILIGHT_OPTIONS, "HiLight Options");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_OLD_DAYS), "365");
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_NEW_DAYS), "7");
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_LARGE_KB), "500");
    EXPECT_EQ(text_of(dialog, IDC_HILIGHT_MEDIUM_KB), "100");
    shot("options-hilight-detail.png");

    struct Case {
        int box;
        const char* typed;
        const char* shown;
    };
    // A refused or empty entry puts back what the box held before. For example, 0 or 32000 in the
    // old-age box gives 365 again, while 31999 stays. New days take 0 but not -1, and large size
    // refuses 0 but takes 1.
    const Case cases[] = {
        {IDC_HILIGHT_OLD_DAYS, "0", "365"},         {IDC_HILIGHT_OLD_DAYS, "32000", "365"},
        {IDC_HILIGHT_OLD_DAYS, "31999", "31999"},   {IDC_HILIGHT_NEW_DAYS, "0", "0"},
        {IDC_HILIGHT_NEW_DAYS, "-1", "7"},          {IDC_HILIGHT_LARGE_KB, "0", "500"},
        {IDC_HILIGHT_LARGE_KB, "1", "1"},           {IDC_HILIGHT_MEDIUM_KB, "", "100"},
        {IDC_HILIGHT_MEDIUM_KB, "123456", "12345"}, // five characters from the keyboard
    };
    for (const Case& c : cases) {
        type_into(dialog, c.box, c.typed);
        EXPECT_EQ(text_of(dialog, c.box), c.shown) << c.box << " typed \"" << c.typed << "\"";
    }
    ASSERT_EQ(a.answer("Cancel"), "");
    // The boxes showed 31999, 0 and 1 when Cancel was pressed, yet the settings still hold the
    // values from before the dialog opened.
    EXPECT_EQ(settings().oldDays, 365);
    EXPECT_EQ(settings().newDays, 7);

    dialog = from_detail(CMD_DETAIL_HILIGHT_OPTIONS, "HiLight Options");
    ASSERT_NE(dialog, 0);
    type_into(dialog, IDC_HILIGHT_OLD_DAYS, "30");
    type_into(dialog, IDC_HILIGHT_NEW_DAYS, "0");
    type_into(dialog, IDC_HILIGHT_LARGE_KB, "2000");
    // A medium size of 31999, above the large size of 2000, is accepted; nothing here compares the
    // two limits.
    type_into(dialog, IDC_HILIGHT_MEDIUM_KB, "31999");
    choose(dialog, IDC_HILIGHT_BACKGROUND, "Background Color", RGB(0, 128, 128), "OK");
    // The brush from before OK is kept, to show that OK installs a new one.
    const HBRUSH detailBrush = detailState().background;
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(settings().oldDays, 30);
    EXPECT_EQ(settings().newDays, 0);
    EXPECT_EQ(settings().largeFileSize, 2000);
    EXPECT_EQ(settings().mediumFileSize, 31999);
    // Command 1028 gave the detail window a new background, 5089 the main window's lists.
    EXPECT_NE(detailState().background, detailBrush);
    // The new brush and the main window's list brush both carry the colour chosen in this dialog.
    EXPECT_EQ(brush_colour(detailState().background), RGB(0, 128, 128));
    EXPECT_EQ(brush_colour(mainState().listBrush), RGB(0, 128, 128));
}

} // namespace options_test
