// Buttons and statics: check state after clicks and keys per style, radio groups, the
// notification layout, the owner-draw protocol and a few pixels of the 3-D look.
#include "controls_fixture.h"

namespace {

// Adds nothing to the fixture; make, click, hold, pump, notices, codes and owner_log all come from
// ControlsTest.
class ButtonTest : public ControlsTest {};

// Each row makes a fresh button with id 7, clicks it `clicks` times, then checks the check state
// and that one BN_CLICKED came per click. Auto check box toggles 0, 1, 0; auto 3-state cycles 0,
// 1, 2, 0, so three clicks give 0; auto radio only sets, so a second click still gives 1; the
// manual styles never change.
TEST_F(ButtonTest, ClicksChangeTheCheckOnlyOfAutomaticStyles) {
    struct Row {
        DWORD style;
        int clicks;
        LRESULT check;
    };
    const Row rows[] = {
        {BS_PUSHBUTTON, 1, 0},   {BS_DEFPUSHBUTTON, 1, 0},   {BS_CHECKBOX, 1, 0},
        {BS_AUTOCHECKBOX, 1, 1}, {BS_AUTOCHECKBOX, 2, 0},    {BS_3STATE, 1, 0},
        {BS_AUTO3STATE, 1, 1},   {BS_AUTO3STATE, 2, 2},      {BS_AUTO3STATE, 3, 0},
        {BS_RADIOBUTTON, 1, 0},  {BS_AUTORADIOBUTTON, 1, 1}, {BS_AUTORADIOBUTTON, 2, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << row.style << " clicks " << row.clicks);
        HWND b = make("Button", "&Go", row.style, 7, RECT{10, 10, 110, 40});
        // Cleared so only this row's clicks are counted.
        notices().clear();
        for (int i = 0; i < row.clicks; ++i)
            click(b, 5, 5);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), row.check);
        ASSERT_EQ(notices().size(), static_cast<std::size_t>(row.clicks));
        // The 16-bit layout: id in wParam, the control in the low word, the code in the high word.
        EXPECT_EQ(notices()[0].id, 7);
        EXPECT_EQ(notices()[0].control, b);
        EXPECT_EQ(notices()[0].code, BN_CLICKED);
        // Destroyed so the next row starts from a new unchecked button with the same id.
        DestroyWindow(b);
    }
}

// Pressing pushes the button, focuses it and captures the mouse. Moving 200 pixels right, past the
// 100-pixel-wide button, clears the pushed state. The release then sends no notice, leaves the
// check at 0 and gives up the capture.
TEST_F(ButtonTest, PressDraggedOffTheButtonDoesNotClick) {
    HWND b = make("Button", "OK", BS_AUTOCHECKBOX, 1, RECT{10, 10, 110, 40});
    POINT p{5, 5};
    ClientToScreen(b, &p);
    orv::user::mouse_move(p.x, p.y);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    pump();
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(GetFocus(), b);
    orv::user::mouse_move(p.x + 200, p.y);
    pump();
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    pump();
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(GetCapture(), 0);
}

// Space down only pushes. Key-up does the click: it toggles the check and sends exactly one
// BN_CLICKED.
TEST_F(ButtonTest, SpaceClicksTheFocusedButton) {
    HWND b = make("Button", "Check", BS_AUTOCHECKBOX, 3, RECT{10, 10, 110, 40});
    SetFocus(b);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_FOCUS);
    hold(VK_SPACE, true);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_FOCUS | BST_PUSHED);
    hold(VK_SPACE, false);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_FOCUS | BST_CHECKED);
    EXPECT_EQ(codes(), std::vector<WORD>{BN_CLICKED});
}

// WS_GROUP on a and d starts two groups: a, b and c, then d alone. BM_SETCHECK on c leaves a
// checked too. A click on b clears a and c in its own group but leaves d checked.
TEST_F(ButtonTest, AutomaticRadioClearsOnlyItsOwnGroup) {
    HWND a = make("Button", "A", BS_AUTORADIOBUTTON | WS_GROUP, 1, RECT{0, 0, 80, 20});
    HWND b = make("Button", "B", BS_AUTORADIOBUTTON, 2, RECT{0, 20, 80, 40});
    HWND c = make("Button", "C", BS_AUTORADIOBUTTON, 3, RECT{0, 40, 80, 60});
    HWND d = make("Button", "D", BS_AUTORADIOBUTTON | WS_GROUP, 4, RECT{0, 60, 80, 80});
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(d, BM_SETCHECK, 1, 0);
    // Setting one radio by message leaves the others as they are.
    SendMessage(c, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 1);
    click(b, 3, 3);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), 1);
}

// The style's low four bits hold the button kind, and BM_SETSTYLE rewrites them, so the dialog
// code follows: each button kind gives 0x2000 with one further bit. A group box gives 0x0100
// alone, the same value the statics give below.
TEST_F(ButtonTest, DialogCodesFollowTheStyleAndBmSetStyle) {
    HWND b = make("Button", "OK", BS_PUSHBUTTON, 1, RECT{0, 0, 80, 24});
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), 0x2000 | 0x0020);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), 0x2000 | 0x0010);
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & 0x0F, static_cast<LONG>(BS_DEFPUSHBUTTON));
    HWND r = make("Button", "R", BS_RADIOBUTTON, 2, RECT{0, 30, 80, 50});
    EXPECT_EQ(SendMessage(r, WM_GETDLGCODE, 0, 0), 0x2000 | 0x0040);
    HWND g = make("Button", "G", BS_GROUPBOX, 3, RECT{0, 60, 80, 100});
    EXPECT_EQ(SendMessage(g, WM_GETDLGCODE, 0, 0), 0x0100);
    // A check state is ignored by push buttons; 3 states only where the style has them.
    SendMessage(b, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    // Setting 2 on a two-state radio reads back as 1.
    SendMessage(r, BM_SETCHECK, 2, 0);
    EXPECT_EQ(SendMessage(r, BM_GETCHECK, 0, 0), 1);
}

// The first paint sends WM_DRAWITEM with ODA_DRAWENTIRE and the control's id. Each focus change
// then sends exactly one ODA_FOCUS item: ODS_FOCUS when gaining focus, an itemState of 0 when
// losing it.
TEST_F(ButtonTest, OwnerDrawnButtonIsAskedToDrawAndToShowFocus) {
    HWND b = make("Button", "", BS_OWNERDRAW, 106, RECT{0, 0, 30, 30});
    pump();
    ASSERT_FALSE(owner_log().drawn.empty());
    EXPECT_EQ(owner_log().drawn.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(owner_log().drawn.back().CtlID, 106);
    EXPECT_EQ(owner_log().drawn.back().itemAction, ODA_DRAWENTIRE);
    // Cleared so the focus drawings are counted alone.
    owner_log().drawn.clear();
    SetFocus(b);
    ASSERT_EQ(owner_log().drawn.size(), 1u);
    EXPECT_EQ(owner_log().drawn[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(owner_log().drawn[0].itemState, ODS_FOCUS);
    EXPECT_EQ(owner_log().drawn[0].hwndItem, b);
    SetFocus(parent);
    ASSERT_EQ(owner_log().drawn.size(), 2u);
    EXPECT_EQ(owner_log().drawn[1].itemAction, ODA_FOCUS);
    EXPECT_EQ(owner_log().drawn[1].itemState, 0u);
}

// A disabled button neither changes its check nor notifies its parent.
TEST_F(ButtonTest, DisabledButtonIgnoresClicks) {
    HWND b = make("Button", "No", BS_AUTOCHECKBOX | WS_DISABLED, 4, RECT{10, 10, 110, 40});
    click(b, 5, 5);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(notices().empty());
}

// Points are in the 60 x 24 client area: row 0 is the outline, row 1 the highlight, row 22 (second
// from the bottom) the shadow, and the middle is the face.
TEST_F(ButtonTest, PushButtonHasThe31Bevel) {
    HWND b = make("Button", "", BS_PUSHBUTTON, 1, RECT{10, 10, 70, 34});
    pump();
    HDC dc = GetDC(b);
    EXPECT_EQ(GetPixel(dc, 5, 0), GetSysColor(COLOR_WINDOWFRAME));  // outline
    EXPECT_EQ(GetPixel(dc, 5, 1), GetSysColor(COLOR_BTNHIGHLIGHT)); // raised edge
    EXPECT_EQ(GetPixel(dc, 5, 22), GetSysColor(COLOR_BTNSHADOW));   // shadow
    EXPECT_EQ(GetPixel(dc, 30, 12), GetSysColor(COLOR_BTNFACE));    // face
    ReleaseDC(b, dc);
}

TEST_F(ButtonTest, StaticRectanglesAndAlignedText) {
    HWND black = make("Static", "", SS_BLACKRECT, 377, RECT{0, 0, 7, 7});
    HWND right = make("Static", "99", SS_RIGHT, 457, RECT{0, 20, 200, 40});
    pump();
    HDC dc = GetDC(black);
    EXPECT_EQ(GetPixel(dc, 3, 3), GetSysColor(COLOR_WINDOWFRAME));
    ReleaseDC(black, dc);
    // Right-aligned: ink only in the right part of the label.
    dc = GetDC(right);
    // Starts at the label width, so any ink found lowers it; a result between 150 and 200 puts the
    // text in the right quarter.
    int leftmost = 200;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 20; ++y)
            if (GetPixel(dc, x, y) == GetSysColor(COLOR_WINDOWTEXT) && x < leftmost) leftmost = x;
    ReleaseDC(right, dc);
    EXPECT_GT(leftmost, 150);
    EXPECT_LT(leftmost, 200);
    EXPECT_EQ(SendMessage(right, WM_GETDLGCODE, 0, 0), 0x0100);
}

TEST_F(ButtonTest, StaticsAreTransparentToClicks) {
    HWND s = make("Static", "Label", SS_LEFT, 5, RECT{0, 0, 100, 20});
    POINT p{5, 5};
    ClientToScreen(s, &p);
    // The hit test takes screen coordinates, so the client point is converted first.
    EXPECT_EQ(SendMessage(s, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
    // The window manager then gives the click to the parent.
    EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), 0x0100);
}

} // namespace
