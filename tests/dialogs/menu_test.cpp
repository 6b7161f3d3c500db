// Menus from resources, their state calls, the menu loop from the keyboard and the mouse, and
// accelerators.
#include "dialog_fixture.h"
#include "user/frame.h"
#include "user/menu.h"
#include "user/menu_draw.h"
#include "user/window.h"

using dialog_test::DialogTest;

namespace {

// Fixture for the menu tests. It loads menu resource 80, attaches it to a visible top-level "Rec"
// window as that window's bar, and drains the creation messages. The received log therefore starts
// empty, and each test sees only what its own actions caused.
class MenuTest : public DialogTest {
  protected:
    // The top-level window that owns bar_. Every command the tests check is a WM_COMMAND sent to
    // this window.
    HWND main_ = 0;
    // Menu handle loaded from resource 80 and shown as main_'s menu bar. Tests edit it in place,
    // so each test relies on SetUp loading a fresh copy.
    HMENU bar_ = 0;
    void SetUp() override {
        DialogTest::SetUp();
        // Loaded before CreateWindow because the handle goes in as the hMenu argument, which a
        // non-child window takes as its menu bar.
        bar_ = LoadMenu(kInstance, MAKEINTRESOURCE(80));
        ASSERT_NE(bar_, 0);
        main_ = CreateWindow("Rec", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, 0, bar_,
                             kInstance, nullptr);
        ASSERT_NE(main_, 0);
        // The creation messages are pumped first and then cleared, so later checks on received()
        // never see them.
        pump();
        received().clear();
    }
    // The WM_COMMAND ids main_ received.
    std::vector<WPARAM> commands() const {
        // Collects the wParam of each WM_COMMAND sent to main_, in the order it arrived. Messages
        // to other windows, such as popups or dialogs, are skipped.
        std::vector<WPARAM> out;
        for (auto& r : received())
            if (r.hwnd == main_ && r.msg == WM_COMMAND) out.push_back(r.wParam);
        return out;
    }
    // Gives the screen point at the centre of bar title index. It lays the bar out first so the
    // item rects are current. The rects are treated as window-relative and offset by the window's
    // top-left. For example, a window at left 50 with a title spanning 40..80 gives x = 50 + 60 =
    // 110. The index is not range-checked, so it must name an existing title.
    POINT bar_item_centre(int index) {
        orv::user::Window* w = orv::user::window(main_);
        RECT bar = orv::user::menu_bar_rect(*w);
        orv::user::layout_menu_bar(*orv::user::menu_object(bar_), bar);
        RECT r = orv::user::menu_object(bar_)->items[static_cast<std::size_t>(index)].rect;
        RECT wr;
        GetWindowRect(main_, &wr);
        return POINT{wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2};
    }
};

} // namespace

// Checks the tree as loaded from the resource: three titles, a four-item File popup, ids, the
// flags of greyed, checked, separator and popup items, and the texts.
TEST_F(MenuTest, LoadedMenuKeepsStructureFlagsAndTexts) {
    EXPECT_EQ(GetMenu(main_), bar_);
    ASSERT_EQ(GetMenuItemCount(bar_), 3);
    HMENU file = GetSubMenu(bar_, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetMenuItemID(file, 0), IDM_OPEN);
    // A title that opens a popup reports 0xFFFF rather than a command id.
    EXPECT_EQ(GetMenuItemID(bar_, 0), 0xFFFF) << "a popup has no id";
    EXPECT_EQ(GetMenuState(bar_, IDM_DELETE, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar_, IDM_TREE, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
    // For a popup item the high byte holds the submenu's item count. A help popup with one item
    // reads (1 << 8) | MF_POPUP, that is 0x100 | 0x10.
    EXPECT_EQ(GetMenuState(bar_, 2, MF_BYPOSITION), static_cast<UINT>((1 << 8) | MF_POPUP))
        << "help popup: count in the high byte";
    // Adding MF_HELP to the flags does not change the lookup by position.
    EXPECT_TRUE(GetMenuState(bar_, 2, MF_BYPOSITION | MF_HELP) & MF_POPUP);
    char text[32];
    // Lookup by command searches nested popups. The returned length, 8, counts every character of
    // "by &Date", the ampersand included.
    EXPECT_EQ(GetMenuString(bar_, IDM_BYDATE, text, sizeof text, MF_BYCOMMAND), 8)
        << "found inside a nested popup";
    EXPECT_STREQ(text, "by &Date");
    // A 4-byte buffer holds three characters plus the terminator, and the call returns the copied
    // length, 3, not the full length.
    EXPECT_EQ(GetMenuString(bar_, IDM_OPEN, text, 4, MF_BYCOMMAND), 3);
    EXPECT_STREQ(text, "&Op");
    // An id found nowhere in the tree reads as 0xFFFF.
    EXPECT_EQ(GetMenuState(bar_, 9999, MF_BYCOMMAND), 0xFFFF);
}

// Each state call returns the item's previous state, and the edits change the existing items
// without rebuilding the menu.
TEST_F(MenuTest, StateCallsReturnThePreviousStateAndEditItemsInPlace) {
    // The first call unchecks the item and returns the old MF_CHECKED. The second call returns the
    // MF_UNCHECKED it replaces.
    EXPECT_EQ(CheckMenuItem(bar_, IDM_TREE, MF_BYCOMMAND | MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(bar_, IDM_TREE, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    // Masked because only the checked bit is under test here.
    EXPECT_EQ(GetMenuState(bar_, IDM_TREE, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED)
        << "read as 8, stored as is";
    // EnableMenuItem reports the old enable state: greyed for Delete and enabled for Open.
    EXPECT_EQ(EnableMenuItem(bar_, IDM_DELETE, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(bar_, IDM_OPEN, MF_BYCOMMAND | MF_DISABLED), static_cast<int>(MF_ENABLED));
    // An unknown id makes both calls return -1.
    EXPECT_EQ(CheckMenuItem(bar_, 4242, MF_BYCOMMAND), -1);
    EXPECT_EQ(EnableMenuItem(bar_, 4242, MF_BYCOMMAND), -1);

    // ModifyMenu by command keeps the id and the position, with a new text.
    ASSERT_TRUE(ModifyMenu(bar_, IDM_EXIT, MF_BYCOMMAND | MF_STRING, IDM_EXIT, "&Quit"));
    HMENU file = GetSubMenu(bar_, 0);
    char text[16];
    GetMenuString(file, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Quit");
    EXPECT_EQ(GetMenuItemID(file, 3), IDM_EXIT);

    // Insertion by command goes before the item with that id. Exit moves from position 3 to 4, and
    // 150 takes 3.
    ASSERT_TRUE(InsertMenu(file, IDM_EXIT, MF_BYCOMMAND | MF_STRING, 150, "&New"));
    EXPECT_EQ(GetMenuItemID(file, 3), 150u);
    // File now has five items, so the appended one lands at position 5.
    ASSERT_TRUE(AppendMenu(file, MF_STRING, 151, "&Last"));
    EXPECT_EQ(GetMenuItemID(file, 5), 151u);
    // Deleting by command through bar_ finds 150 inside File, and the count drops from 6 to 5.
    ASSERT_TRUE(DeleteMenu(bar_, 150, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), 5);

    // RemoveMenu leaves the popup alive, DeleteMenu destroys it.
    HMENU view = GetSubMenu(bar_, 1);
    // Sort is the popup at position 1 of View.
    HMENU sort = GetSubMenu(view, 1);
    // RemoveMenu detaches the popup, and the check below shows the handle stays valid.
    ASSERT_TRUE(RemoveMenu(view, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sort));
    // Putting the popup back at the end places it at position 1 again only if View is left with
    // one item. The DeleteMenu below relies on that.
    ASSERT_TRUE(AppendMenu(view, MF_POPUP, sort, "&Sort"));
    ASSERT_TRUE(DeleteMenu(view, 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sort));
    // Inserting a destroyed popup fails instead of linking a dead handle.
    EXPECT_FALSE(AppendMenu(view, MF_POPUP, sort, "stale")) << "a destroyed popup cannot be inserted";
}

TEST_F(MenuTest, KeyboardOpensAPopupByMnemonicAndRunsTheChosenCommand) {
    // Alt+F opens File on Open; Delete is greyed but selectable, and the second Down passes the
    // separator to Exit.
    press('F', false, true);
    press(VK_DOWN);
    press(VK_DOWN);
    press(VK_RETURN);
    // Both pumps run before the check so that the menu loop and the command it sends have been
    // fully processed.
    pump();
    pump();
    EXPECT_EQ(commands(), std::vector<WPARAM>{IDM_EXIT});
    // The loop told the owner what it did, in this order.
    std::vector<UINT> seen;
    // messages_of gives main_'s message ids in arrival order. Only the three that frame a menu
    // session are kept.
    for (UINT m : messages_of(main_))
        if (m == WM_INITMENU || m == WM_INITMENUPOPUP || m == WM_COMMAND) seen.push_back(m);
    // Exactly one of each: WM_INITMENU for the bar, WM_INITMENUPOPUP for File, then the command.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}));
    // Every menu select closes with 0xFFFF flags and no menu.
    const Received* last_select = nullptr;
    // Keeps a pointer to the last WM_MENUSELECT, which is the one sent as the loop ends.
    for (auto& r : received())
        if (r.hwnd == main_ && r.msg == WM_MENUSELECT) last_select = &r;
    ASSERT_NE(last_select, nullptr);
    EXPECT_EQ(LOWORD(last_select->lParam), 0xFFFF);
    EXPECT_EQ(HIWORD(last_select->lParam), 0);
}

// Each row starts a fresh session with Alt plus its first key, then presses the rest plainly. In
// "greyed item runs nothing", 'D' reaches Delete by mnemonic but sends no command. In the Escape
// row, one Escape closes the popup and the second leaves the bar.
TEST_F(MenuTest, KeyboardCasesEndAsExpected) {
    struct Row {
        const char* what;
        std::vector<int> keys; // after Alt+<first key>; negative: a character typed
        std::vector<WPARAM> commands;
    } rows[] = {
        {"mnemonic inside the popup", {'V', 'T'}, {IDM_TREE}},
        {"nested popup by arrows", {'V', VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, {IDM_BYDATE}},
        {"right arrow moves to the next title", {'F', VK_RIGHT, VK_RETURN}, {IDM_TREE}},
        {"left arrow wraps to the help title", {'F', VK_LEFT, VK_RETURN}, {IDM_ABOUT}},
        {"greyed item runs nothing", {'F', 'D'}, {}},
        {"escape twice leaves the menu", {'F', VK_ESCAPE, VK_ESCAPE}, {}},
    };
    // The log is cleared per row so that commands() sees only that row's session.
    for (const Row& r : rows) {
        received().clear();
        press(r.keys[0], false, true);
        for (std::size_t i = 1; i < r.keys.size(); ++i)
            press(r.keys[i]);
        pump();
        pump();
        EXPECT_EQ(commands(), r.commands) << r.what;
        // Capture must be released whichever way the loop ended, including rows that produce no
        // command.
        EXPECT_EQ(GetCapture(), 0) << r.what;
    }
}

// Clicking the View title opens its popup. A second click one bar height lower hits the popup's
// first item, Tree.
TEST_F(MenuTest, MouseClickOnATitleAndAnItem) {
    POINT title = bar_item_centre(1);
    orv::user::mouse_move(title.x, title.y);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    // The View popup opens below its title; its first item sits one item height below the bar.
    RECT wr;
    GetWindowRect(main_, &wr);
    // kMenuBar is used as the item height, so the point lands in the middle of the first item row.
    orv::user::mouse_move(title.x, title.y + orv::user::kMenuBar);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    pump();
    pump();
    EXPECT_EQ(commands(), std::vector<WPARAM>{IDM_TREE});
}

// After layout, titles run from the bar's left edge and the help title is pushed to the right
// edge, leaving a gap after View.
TEST_F(MenuTest, HelpTitleSitsAtTheRightEndOfTheBar) {
    orv::user::Window* w = orv::user::window(main_);
    RECT bar = orv::user::menu_bar_rect(*w);
    orv::user::Menu* m = orv::user::menu_object(bar_);
    orv::user::layout_menu_bar(*m, bar);
    // The help title's right edge meets the bar's right edge exactly.
    EXPECT_EQ(m->items[2].rect.right, bar.right);
    // A strict gap shows the help title was moved right and did not just follow View.
    EXPECT_LT(m->items[1].rect.right, m->items[2].rect.left);
    EXPECT_EQ(m->items[0].rect.left, bar.left);
}

// A bare Alt or F10 puts the bar in keyboard mode with File selected, and the following keys drive
// the loop as usual. A second Alt leaves that mode, so the Down after it opens nothing.
TEST_F(MenuTest, LoneAltOrF10StartsTheBarFromTheKeyboard) {
    struct Row {
        const char* what;
        std::vector<int> keys; // queued presses; VK_MENU and VK_F10 pressed alone
        std::vector<WPARAM> commands;
    } rows[] = {
        {"Alt alone selects File; Down opens it on Open", {VK_MENU, VK_DOWN, VK_RETURN}, {IDM_OPEN}},
        {"F10 alone does the same; Right walks to View", {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN}, {IDM_TREE}},
        {"Alt again leaves the bar", {VK_MENU, VK_MENU, VK_DOWN}, {}},
    };
    for (const Row& r : rows) {
        received().clear();
        // Keys are pressed without modifiers, so VK_MENU arrives as a key of its own.
        for (int k : r.keys)
            press(k);
        pump();
        pump();
        EXPECT_EQ(commands(), r.commands) << r.what;
        EXPECT_EQ(GetCapture(), 0) << r.what;
        // The low four bits of a WM_SYSCOMMAND code are masked off before comparing with
        // SC_KEYMENU. An lParam of 0 marks a bare menu key rather than Alt with a character.
        bool keymenu = false;
        for (auto& m : received())
            if (m.hwnd == main_ && m.msg == WM_SYSCOMMAND && (m.wParam & 0xFFF0) == SC_KEYMENU &&
                m.lParam == 0)
                keymenu = true;
        EXPECT_TRUE(keymenu) << r.what;
    }
    // Alt used with another key is not a menu key: its release sends nothing.
    received().clear();
    // Raw events let Shift go down and up while Alt is held. That makes Alt part of a combination,
    // so its release must not start the menu.
    orv::user::key_event(VK_MENU, true);
    orv::user::key_event(VK_SHIFT, true);
    orv::user::key_event(VK_SHIFT, false);
    orv::user::key_event(VK_MENU, false);
    pump();
    for (auto& m : received())
        EXPECT_NE(m.msg, static_cast<UINT>(WM_SYSCOMMAND));
}

// A class with a menu name gives each top-level window its own loaded copy of that menu. The copy
// is destroyed with the window unless it was detached first.
TEST_F(MenuTest, ClassMenuIsLoadedForTopLevelWindowsAndFreedWithThem) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = kInstance;
    wc.lpszClassName = "WithMenu";
    // The same resource as bar_, so the item counts can be compared.
    wc.lpszMenuName = MAKEINTRESOURCE(80);
    ASSERT_NE(RegisterClass(&wc), 0);
    // hMenu is 0, so the class menu is loaded.
    HWND top = CreateWindow("WithMenu", "Top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, 0, 0, kInstance, nullptr);
    HMENU menu = GetMenu(top);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(GetMenuItemCount(menu), GetMenuItemCount(bar_));
    RECT client;
    GetClientRect(top, &client);
    // A WS_POPUP window is top-level too and also gets the class menu.
    HWND popup =
        CreateWindow("WithMenu", "Popup", WS_POPUP | WS_CAPTION, 0, 0, 200, 150, 0, 0, kInstance, nullptr);
    EXPECT_NE(GetMenu(popup), 0);
    EXPECT_NE(GetMenu(popup), menu) << "each window loads its own copy";
    // An explicit menu wins; a child takes the value as its id.
    HMENU own = CreateMenu();
    HWND explicit_menu =
        CreateWindow("WithMenu", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, 0, own, kInstance, nullptr);
    EXPECT_EQ(GetMenu(explicit_menu), own);
    // For a WS_CHILD window the hMenu value becomes the control id, and no menu is loaded.
    HWND kid =
        CreateWindow("WithMenu", "", WS_CHILD, 0, 0, 20, 20, top, static_cast<HMENU>(7), kInstance, nullptr);
    EXPECT_EQ(GetDlgCtrlID(kid), 7);

    // The system menu is created on first request and is owned by the window from then on.
    HMENU sys = GetSystemMenu(top, FALSE);
    ASSERT_TRUE(IsMenu(sys));
    DestroyWindow(top);
    EXPECT_FALSE(IsMenu(menu)) << "the bar goes with its window";
    EXPECT_FALSE(IsMenu(sys)) << "and so does its system menu";
    DestroyWindow(explicit_menu);
    EXPECT_FALSE(IsMenu(own));
    // A menu taken off the window first survives it.
    HMENU kept = GetMenu(popup);
    // Detaching with SetMenu(0) takes ownership away from the window, so the test must destroy the
    // menu itself.
    SetMenu(popup, 0);
    DestroyWindow(popup);
    EXPECT_TRUE(IsMenu(kept));
    DestroyMenu(kept);
}

// The system menu is built once per window. Commands the window's style cannot perform are greyed,
// and GetSystemMenu with TRUE throws away the edited copy.
TEST_F(MenuTest, SystemMenuGreysWhatTheStyleLacks) {
    // No thick frame and no maximize box, so Size and Maximize come out greyed while Close stays
    // enabled.
    HWND plain = CreateWindow("Rec", "Plain", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100, 0, 0,
                              kInstance, nullptr);
    HMENU sys = GetSystemMenu(plain, FALSE);
    ASSERT_NE(sys, 0);
    // A second FALSE call returns the same handle.
    EXPECT_EQ(GetSystemMenu(plain, FALSE), sys) << "made once";
    EXPECT_EQ(GetMenuState(sys, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    // main_ is WS_OVERLAPPEDWINDOW, so Maximize starts enabled.
    HMENU main_sys = GetSystemMenu(main_, FALSE);
    EXPECT_EQ(GetMenuState(main_sys, SC_MAXIMIZE, MF_BYCOMMAND), MF_ENABLED);
    EnableMenuItem(main_sys, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
    // The revert call returns 0. The next FALSE call builds a fresh default menu, which is why
    // Maximize is enabled again.
    EXPECT_EQ(GetSystemMenu(main_, TRUE), 0);
    EXPECT_EQ(GetMenuState(GetSystemMenu(main_, FALSE), SC_MAXIMIZE, MF_BYCOMMAND), MF_ENABLED) << "reverted";

    // Alt+Space opens it; Close posts WM_SYSCOMMAND SC_CLOSE.
    received().clear();
    // Alt+Space opens the system menu, and 'C' picks Close by mnemonic.
    press(VK_SPACE, false, true);
    press('C');
    pump();
    pump();
    bool closed = false;
    for (auto& r : received())
        if (r.hwnd == main_ && r.msg == WM_SYSCOMMAND && r.wParam == SC_CLOSE) closed = true;
    EXPECT_TRUE(closed);
}

// The accelerator table is loaded from resource 80. Each row feeds one key press through
// TranslateAccelerator and checks which command, if any, comes out. Character entries match only
// the exact character produced under Alt, and virtual-key entries match the key together with its
// modifiers.
TEST_F(MenuTest, AcceleratorsMatchCharactersUnderAltAndVirtualKeysWithModifiers) {
    HACCEL acc = LoadAccelerators(kInstance, MAKEINTRESOURCE(80));
    ASSERT_NE(acc, 0);
    // Delete starts greyed, and a greyed item swallows its accelerator (shown at the end), so it
    // is enabled first.
    EnableMenuItem(bar_, IDM_DELETE, MF_BYCOMMAND | MF_ENABLED);
    struct Row {
        const char* what;
        int vk;
        bool shift, alt, caps;
        std::vector<WPARAM> commands;
    } rows[] = {
        {"Alt+A is the character a under Alt", 'A', false, true, false, {IDM_SELECTALL}},
        {"Alt+Shift+A is A: no match", 'A', true, true, false, {}},
        {"Caps Lock makes it A: no match", 'A', false, true, true, {}},
        {"plain A is no Alt character", 'A', false, false, false, {}},
        {"F1 as a virtual key", VK_F1, false, false, false, {IDM_ABOUT}},
        {"Delete without Shift", VK_DELETE, false, false, false, {IDM_DELETE}},
        {"Shift+Delete is its own entry", VK_DELETE, true, false, false, {IDM_EXIT}},
        {"Ctrl+O is the control character of ^O", 'O', false, false, false, {}},
    };
    // For each row: optionally turn Caps Lock on, press the key, drain the queue with accelerators
    // tried first, then turn Caps Lock off again.
    for (const Row& r : rows) {
        received().clear();
        // One press and release of VK_CAPITAL toggles the lock on.
        if (r.caps) {
            orv::user::key_event(VK_CAPITAL, true);
            orv::user::key_event(VK_CAPITAL, false);
        }
        press(r.vk, r.shift, r.alt);
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            // A translated message is used up and is never dispatched.
            if (TranslateAccelerator(main_, acc, &m)) continue;
            // Keys only: the menu loop is not under test here.
            if (m.message == WM_SYSCHAR || m.message == WM_SYSKEYUP) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        // Toggled back so the next row starts with Caps Lock off.
        if (r.caps) {
            orv::user::key_event(VK_CAPITAL, true);
            orv::user::key_event(VK_CAPITAL, false);
            pump();
        }
        EXPECT_EQ(commands(), r.commands) << r.what;
        // The high word of lParam must be 1 for every command produced by a key.
        for (auto& rec : received()) {
            if (rec.hwnd == main_ && rec.msg == WM_COMMAND) {
                EXPECT_EQ(HIWORD(rec.lParam), 1) << r.what;
            }
        }
    }

    // Ctrl+O: the character 15 without Alt.
    received().clear();
    // Control is held around the press, so 'O' becomes the character 15 and matches its entry even
    // though the table row for plain 'O' matched nothing.
    orv::user::key_event(VK_CONTROL, true);
    press('O');
    orv::user::key_event(VK_CONTROL, false);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
        if (TranslateAccelerator(main_, acc, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    EXPECT_EQ(commands(), std::vector<WPARAM>{IDM_OPEN});

    // A greyed menu item with the same id takes the key and sends nothing.
    EnableMenuItem(bar_, IDM_ABOUT, MF_BYCOMMAND | MF_GRAYED);
    received().clear();
    press(VK_F1);
    bool translated = false;
    // Nothing is dispatched here. The result is ORed over every message, so the key counts as
    // translated if any of its messages was taken.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
        translated |= TranslateAccelerator(main_, acc, &m) != 0;
    EXPECT_TRUE(translated);
    EXPECT_TRUE(commands().empty());
}

// Loads module bitmap 20, icon 30 and cursor 31 and checks pixels of the first two. Id 77 gives 0
// for icons and bitmaps. Stock icons and cursors come from a null instance.
TEST_F(MenuTest, PicturesLoadFromTheModuleAndTheSystem) {
    HBITMAP bmp = LoadBitmap(kInstance, MAKEINTRESOURCE(20));
    ASSERT_NE(bmp, 0);
    // A memory DC for a null device, used only to read the bitmap's pixels.
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    DeleteDC(dc);

    HICON icon = LoadIcon(kInstance, MAKEINTRESOURCE(30));
    ASSERT_NE(icon, 0);
    // Drawn on white: the left half red, the transparent right half leaves the white.
    HDC screen = CreateCompatibleDC(0);
    // A 32x32, 32-bit canvas filled white. Point (4,4) lies in the icon's left half and (28,4) in
    // its right half.
    HBITMAP canvas = CreateBitmap(32, 32, 1, 32, nullptr);
    SelectObject(screen, canvas);
    PatBlt(screen, 0, 0, 32, 32, WHITENESS);
    DrawIcon(screen, 0, 0, icon);
    EXPECT_EQ(GetPixel(screen, 4, 4), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 28, 4), RGB(255, 255, 255));
    DeleteDC(screen);

    EXPECT_NE(LoadCursor(kInstance, MAKEINTRESOURCE(31)), 0);
    EXPECT_EQ(LoadIcon(kInstance, MAKEINTRESOURCE(77)), 0);
    EXPECT_EQ(LoadBitmap(kInstance, MAKEINTRESOURCE(77)), 0);
    for (WORD id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK})
        EXPECT_NE(LoadIcon(0, MAKEINTRESOURCE(id)), 0) << id;
    // Stock icons are shared, so two loads return the same handle.
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(IDI_HAND)), LoadIcon(0, MAKEINTRESOURCE(IDI_HAND))) << "shared";
    for (WORD id : {IDC_ARROW, IDC_WAIT, IDC_IBEAM})
        EXPECT_NE(LoadCursor(0, MAKEINTRESOURCE(id)), 0) << id;
    EXPECT_NE(LoadCursor(0, MAKEINTRESOURCE(IDC_WAIT)), LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW)));
}

// The system's bitmaps are the furniture's pictures: each one equals what the window manager
// drew on the screen for the same part.
TEST_F(MenuTest, StandardBitmapsMatchTheFurnitureOnTheScreen) {
    // A window with a vertical bar. The range 0..10 is set so the bar is drawn with its arrows.
    HWND w = CreateWindow("Rec", "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, 300, 40, 240, 200, 0,
                          0, kInstance, nullptr);
    SetScrollRange(w, SB_VERT, 0, 10, TRUE);
    UpdateWindow(w);
    pump();
    const orv::user::Window* rec = orv::user::window(w);
    RECT wr;
    GetWindowRect(w, &wr);
    // A window DC, so screen positions taken from rec must have the window's top-left subtracted.
    HDC screen = GetWindowDC(w);
    HDC mem = CreateCompatibleDC(0);
    // Compares bitmap pixels [bx, bx + width) x [by, by + height) with the window's from (sx, sy).
    auto same = [&](HBITMAP bmp, int bx, int by, int sx, int sy, int width, int height) {
        // The previous selection is restored so the same bitmap can be selected again or deleted
        // later. The lambda returns the count of mismatched pixels, so 0 means the two areas are
        // identical.
        HGDIOBJ old = SelectObject(mem, bmp);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (GetPixel(mem, bx + x, by + y) != GetPixel(screen, sx + x, sy + y)) ++differing;
        SelectObject(mem, old);
        return differing;
    };
    // Reads the bitmap's width and height from GetObject.
    auto size_of = [](HBITMAP bmp) {
        BITMAP b{};
        GetObject(bmp, sizeof b, &b);
        return SIZE{b.bmWidth, b.bmHeight};
    };

    // The up arrow: its face sits right of the bar's black line, at the client area's top.
    HBITMAP up = LoadBitmap(0, MAKEINTRESOURCE(OBM_UPARROW));
    ASSERT_NE(up, 0);
    EXPECT_EQ(size_of(up).cx, GetSystemMetrics(SM_CXVSCROLL));
    // bar_x is the bar's left column, its black line, in window coordinates. For example, wr.left
    // 300 and client.right 519 give 219. The arrow face starts one pixel right of it.
    int bar_x = rec->client.right - wr.left, bar_y = rec->client.top - wr.top;
    EXPECT_EQ(same(up, 1, 1, bar_x + 1, bar_y, 15, 15), 0);
    HBITMAP down = LoadBitmap(0, MAKEINTRESOURCE(OBM_DNARROW));
    EXPECT_EQ(same(down, 1, 1, bar_x + 1, rec->client.bottom - wr.top - 15, 15, 15), 0);
    // The same comparison against the down arrow must fail, which shows the check can tell the two
    // apart.
    EXPECT_GT(same(up, 1, 1, bar_x + 1, rec->client.bottom - wr.top - 15, 15, 15), 0) << "up is not down";

    // The caption buttons and the system-menu box.
    struct Box {
        WORD id;
        RECT rect;
    } boxes[] = {{OBM_REDUCE, orv::user::min_box_rect(*rec)},
                 {OBM_ZOOM, orv::user::max_box_rect(*rec)},
                 {OBM_CLOSE, orv::user::sysmenu_box_rect(*rec)}};
    for (const Box& b : boxes) {
        HBITMAP bmp = LoadBitmap(0, MAKEINTRESOURCE(b.id));
        ASSERT_NE(bmp, 0) << b.id;
        SIZE sz = size_of(bmp);
        EXPECT_EQ(sz.cx, b.rect.right - b.rect.left) << b.id;
        EXPECT_EQ(sz.cy, b.rect.bottom - b.rect.top) << b.id;
        EXPECT_EQ(same(bmp, 0, 0, b.rect.left, b.rect.top, sz.cx, sz.cy), 0) << b.id;
        DeleteObject(bmp);
    }

    // Check boxes: plain, checked, pushed, pushed and checked; rows of check, radio, three-state.
    HBITMAP boxes_bmp = LoadBitmap(0, MAKEINTRESOURCE(OBM_CHECKBOXES));
    ASSERT_NE(boxes_bmp, 0);
    EXPECT_EQ(size_of(boxes_bmp).cx, 4 * size_of(boxes_bmp).cy / 3);
    int cell = size_of(boxes_bmp).cy / 3;
    SelectObject(mem, boxes_bmp);
    // Row 0 column 0 is the plain box's inside; column 1 holds the cross; column 2 shows the
    // pushed face. Row 1 column 1 has the radio dot at its centre, and row 2 column 1 is the grey
    // third state.
    EXPECT_EQ(GetPixel(mem, 2, 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(mem, cell + 2, 2), GetSysColor(COLOR_WINDOWTEXT)) << "the cross of a checked box";
    EXPECT_EQ(GetPixel(mem, 2 * cell + 5, 5), GetSysColor(COLOR_BTNFACE)) << "pushed";
    EXPECT_EQ(GetPixel(mem, cell + cell / 2, cell + cell / 2), GetSysColor(COLOR_WINDOWTEXT)) << "radio dot";
    EXPECT_EQ(GetPixel(mem, cell + 4, 2 * cell + 4), GetSysColor(COLOR_BTNSHADOW)) << "grey third state";

    // The size pictures: the corner where two scroll bars meet is the one on the screen; the size
    // box is a raised face with a black grip; the button corners are the outline with its corner
    // pixels left out.
    HWND two = CreateWindow("Rec", "Two bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 20,
                            300, 200, 150, 0, 0, kInstance, nullptr);
    UpdateWindow(two);
    pump();
    const orv::user::Window* two_rec = orv::user::window(two);
    RECT two_wr;
    GetWindowRect(two, &two_wr);
    HDC two_dc = GetWindowDC(two);
    HBITMAP corner = LoadBitmap(0, MAKEINTRESOURCE(OBM_BTSIZE));
    ASSERT_NE(corner, 0);
    SIZE corner_size = size_of(corner);
    // One pixel narrower than the scroll bar, because the frame line takes the remaining column.
    EXPECT_EQ(corner_size.cx, GetSystemMetrics(SM_CXVSCROLL) - 1) << "the bar less the frame's line";
    EXPECT_EQ(corner_size.cy, corner_size.cx);
    // Client bottom-right corner in window coordinates, where the two bars meet.
    int corner_x = two_rec->client.right - two_wr.left, corner_y = two_rec->client.bottom - two_wr.top;
    SelectObject(mem, corner);
    int corner_differs = 0;
    for (int y = 0; y < corner_size.cy; ++y)
        for (int x = 0; x < corner_size.cx; ++x)
            if (GetPixel(mem, x, y) != GetPixel(two_dc, corner_x + x, corner_y + y)) ++corner_differs;
    EXPECT_EQ(corner_differs, 0);
    EXPECT_EQ(GetPixel(two_dc, corner_x + corner_size.cx, corner_y), GetSysColor(COLOR_WINDOWFRAME))
        << "the frame's line follows the corner";
    ReleaseDC(two, two_dc);

    // The size box must match the corner picture's size, with highlight at the top-left, shadow at
    // the bottom-right and a frame-coloured grip.
    HBITMAP size_box = LoadBitmap(0, MAKEINTRESOURCE(OBM_SIZE));
    ASSERT_NE(size_box, 0);
    SIZE box_size = size_of(size_box);
    EXPECT_EQ(box_size.cx, corner_size.cx);
    EXPECT_EQ(box_size.cy, corner_size.cy);
    SelectObject(mem, size_box);
    EXPECT_EQ(GetPixel(mem, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised";
    EXPECT_EQ(GetPixel(mem, box_size.cx - 1, box_size.cy - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(mem, box_size.cx - 6, box_size.cy - 6), GetSysColor(COLOR_WINDOWFRAME)) << "the grip";
    EXPECT_EQ(GetPixel(mem, 3, 3), GetSysColor(COLOR_BTNSHADOW)) << "the small window's outline";
    EXPECT_EQ(GetPixel(mem, 5, 5), GetSysColor(COLOR_BTNFACE)) << "inside the small window";

    HBITMAP corners = LoadBitmap(0, MAKEINTRESOURCE(OBM_BTNCORNERS));
    ASSERT_NE(corners, 0);
    SIZE corners_size = size_of(corners);
    SelectObject(mem, corners);
    // The four corner pixels are cut to face colour, like the centre.
    for (POINT p :
         {POINT{0, 0}, POINT{corners_size.cx - 1, 0}, POINT{0, corners_size.cy - 1},
          POINT{corners_size.cx - 1, corners_size.cy - 1}, POINT{corners_size.cx / 2, corners_size.cy / 2}})
        EXPECT_EQ(GetPixel(mem, p.x, p.y), GetSysColor(COLOR_BTNFACE))
            << "cut corner or face at " << p.x << "," << p.y;
    // The pixels next to each cut corner carry the frame-coloured outline.
    for (POINT p : {POINT{1, 0}, POINT{0, 1}, POINT{corners_size.cx - 1, 1}, POINT{1, corners_size.cy - 1}})
        EXPECT_EQ(GetPixel(mem, p.x, p.y), GetSysColor(COLOR_WINDOWFRAME))
            << "outline at " << p.x << "," << p.y;
    // boxes_bmp is selected back so that none of the bitmaps about to be deleted is still selected
    // into mem.
    SelectObject(mem, boxes_bmp);
    for (HBITMAP b : {corner, size_box, corners})
        DeleteObject(b);

    // Every call gives a new bitmap; ids the layer does not draw give none.
    HBITMAP again = LoadBitmap(0, MAKEINTRESOURCE(OBM_UPARROW));
    EXPECT_NE(again, up);
    for (WORD id : {OBM_LFARROW, OBM_RGARROW, OBM_UPARROWD, OBM_DNARROWI, OBM_RESTORE, OBM_ZOOMD, OBM_COMBO,
                    OBM_CHECK, OBM_MNARROW})
        EXPECT_NE(LoadBitmap(0, MAKEINTRESOURCE(id)), 0) << id;
    // Id 1 is not one of the drawn pictures and yields no bitmap.
    EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(1)), 0);
    DeleteDC(mem);
    ReleaseDC(w, screen);
}

// Titles are drawn in COLOR_MENU, and only a highlighted title switches to COLOR_HIGHLIGHT. A
// frame-coloured line runs along the bar's bottom row.
TEST_F(MenuTest, BarIsDrawnInTheMenuColoursWithTheHighlightedTitle) {
    orv::user::Window* w = orv::user::window(main_);
    RECT bar = orv::user::menu_bar_rect(*w);
    orv::user::Menu* m = orv::user::menu_object(bar_);
    // Lays out the bar, then reads the pixel two in from a title's top-left through a window DC,
    // since item rects are window-relative.
    auto title_pixel = [&](int index) {
        orv::user::layout_menu_bar(*m, bar);
        RECT r = m->items[static_cast<std::size_t>(index)].rect;
        HDC dc = GetWindowDC(main_);
        COLORREF c = GetPixel(dc, r.left + 2, r.top + 2);
        ReleaseDC(main_, dc);
        return c;
    };
    UpdateWindow(main_);
    EXPECT_EQ(title_pixel(1), GetSysColor(COLOR_MENU));
    // Only title 1 is highlighted. Title 0 must keep the menu colour after the repaint.
    ASSERT_TRUE(HiliteMenuItem(main_, bar_, 1, MF_BYPOSITION | MF_HILITE));
    UpdateWindow(main_);
    EXPECT_EQ(title_pixel(1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(title_pixel(0), GetSysColor(COLOR_MENU));
    // The line under the bar.
    HDC dc = GetWindowDC(main_);
    // The bar rect's last row is the separating line.
    EXPECT_EQ(GetPixel(dc, bar.left + 5, bar.bottom - 1), GetSysColor(COLOR_WINDOWFRAME));
    ReleaseDC(main_, dc);
}
