// The detail window as the main window's companion, driven by mouse and keys: its selection
// mirrored into the main window's file list, OK taking the files over, a double-click on "[..]"
// going up, Sel All keeping its toggle across windows, and the clicks that close it.
#include <string>
#include <vector>

#include "detail_window_fixture.h"

namespace detail_test {

class DetailMainWindowTest : public DetailWindowTest {
  protected:
    void SetUp() override {
        DetailWindowTest::SetUp();
        for (const char* f : {"A.TXT", "B.TXT", "C.TXT"})
            put(std::string("WORK/") + f);
        folder("WORK/SUB");
        open_detail();
    }
    static int index_of(const std::string& name) {
        const auto all = names();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == name) return static_cast<int>(i);
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
    static void click_at(int x, int y) {
        orv::user::mouse_move(x, y);
        orv::user::mouse_button(orv::user::MouseButton::Left, true);
        orv::user::mouse_button(orv::user::MouseButton::Left, false);
        idle();
    }
    // A click on the detail list's row of `name`, with Ctrl held when `add`.
    static void click_entry(const std::string& name, bool add = false) {
        RECT r{};
        SendMessage(list(), LB_GETITEMRECT, static_cast<WPARAM>(index_of(name)),
                    reinterpret_cast<LPARAM>(&r));
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ClientToScreen(list(), &p);
        if (add) orv::user::key_event(VK_CONTROL, true);
        click_at(p.x, p.y);
        if (add) orv::user::key_event(VK_CONTROL, false);
    }
    static void click_bar(int id) {
        HWND button = GetDlgItem(detailState().buttonBar, id);
        ASSERT_NE(button, 0) << id;
        RECT r;
        GetWindowRect(button, &r);
        click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    std::vector<std::string> main_selected() const {
        std::vector<std::string> out;
        HWND files = GetDlgItem(main, IDC_FILE_LIST);
        const LRESULT n = SendMessage(files, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            if (SendMessage(files, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
            char text[64] = {};
            SendMessage(files, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.emplace_back(text);
        }
        return out;
    }
    static int detail_selected() { return static_cast<int>(SendMessage(list(), LB_GETSELCOUNT, 0, 0)); }
};

TEST_F(DetailMainWindowTest, SelectionIsMirroredAndOkTakesOnlyTheFilesOver) {
    click_entry("a.txt");
    click_entry("c.txt", true);
    EXPECT_EQ(main_selected(), (std::vector<std::string>{"a.txt", "c.txt"}));

    click_entry("[sub]", true);
    click_bar(IDOK);
    EXPECT_EQ(DetailWindow(), 0) << "OK closes the detail window";
    EXPECT_EQ(main_selected(), (std::vector<std::string>{"a.txt", "c.txt"}));
}

TEST_F(DetailMainWindowTest, DoubleClicksAreHandedToTheMainWindow) {
    struct Case {
        const char* entry;
        const char* mainPath; // the main window's directory after the double-click
    };
    const Case cases[] = {
        {"[sub]", "c:\\work\\sub"},
        {"[..]", "c:\\work"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        RECT r{};
        SendMessage(list(), LB_GETITEMRECT, static_cast<WPARAM>(index_of(c.entry)),
                    reinterpret_cast<LPARAM>(&r));
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ClientToScreen(list(), &p);
        click_at(p.x, p.y);
        click_at(p.x, p.y);
        char path[96] = {};
        GetDlgItemText(main, IDC_PATH_CONTROL, path, sizeof path);
        EXPECT_STREQ(path, c.mainPath);
        // The main window tells the detail window of its new directory.
        command(CMD_SHOW_DIRECTORY, reinterpret_cast<LPARAM>((std::string(path) + "\\*.*").c_str()));
    }
}

TEST_F(DetailMainWindowTest, SelAllTogglesAndKeepsItsStateWhenTheWindowOpensAgain) {
    const int all = static_cast<int>(names().size());
    click_bar(CMD_DETAIL_SELECT_ALL);
    EXPECT_EQ(detail_selected(), all);
    click_bar(CMD_DETAIL_SELECT_ALL);
    EXPECT_EQ(detail_selected(), 0);
    click_bar(CMD_DETAIL_SELECT_ALL);
    EXPECT_EQ(detail_selected(), all);

    CloseDetailWindow();
    idle();
    ASSERT_NE(OpenDetailWindow(main), 0);
    idle();
    click_bar(CMD_DETAIL_SELECT_ALL);
    EXPECT_EQ(detail_selected(), 0) << "the third press left the toggle at deselect";
}

TEST_F(DetailMainWindowTest, CancelAndARightClickBelowTheListClose) {
    click_bar(IDCANCEL);
    EXPECT_EQ(DetailWindow(), 0);

    ASSERT_NE(OpenDetailWindow(main), 0);
    idle();
    RECT client;
    GetClientRect(detail(), &client);
    POINT p{10, client.bottom - 2}; // the totals, the window's own area
    ClientToScreen(detail(), &p);
    orv::user::mouse_move(p.x, p.y);
    orv::user::mouse_button(orv::user::MouseButton::Right, true);
    orv::user::mouse_button(orv::user::MouseButton::Right, false);
    idle();
    EXPECT_EQ(DetailWindow(), 0);
}

TEST_F(DetailMainWindowTest, ActivationRefillsOnlyAfterADropElsewhere) {
    put("WORK/D.TXT");
    SendMessage(detail(), WM_ACTIVATE, WA_ACTIVE, 0);
    idle();
    EXPECT_EQ(names().size(), 6u) << "no drop: the list stays";
    mainState().pendingDropRefresh = 2;
    SendMessage(detail(), WM_ACTIVATE, WA_ACTIVE, 0);
    idle();
    EXPECT_EQ(names().size(), 7u);
    EXPECT_EQ(mainState().pendingDropRefresh, 2) << "the main window's timer counts it down";
}

} // namespace detail_test

namespace detail_test {

// The keys of the list: Tab leads into the button bar and counts a round of the focus cycle;
// Enter acts as a double-click on the caret entry.
TEST_F(DetailMainWindowTest, TabLeadsToTheBarAndEnterOpensTheCaretEntry) {
    auto press = [](int vkey) {
        orv::user::key_event(vkey, true);
        orv::user::key_event(vkey, false);
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            bool taken = false;
            for (HWND dialog : ModelessDialogs())
                if (!taken && IsDialogMessage(dialog, &m)) taken = true;
            if (taken) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    };
    SetFocus(list());
    const int before = detailState().focusCounter;
    press(VK_TAB);
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == detailState().buttonBar || GetParent(focus) == detailState().buttonBar);
    EXPECT_EQ(detailState().focusCounter, before + 1);

    SetFocus(list());
    click_entry("[sub]");
    press(VK_RETURN);
    char path[96] = {};
    GetDlgItemText(main, IDC_PATH_CONTROL, path, sizeof path);
    EXPECT_STREQ(path, "c:\\work\\sub");
}

} // namespace detail_test

namespace detail_test {

// The focus cycle: Tab in the list counts one and leads into the bar; Tab through the bar reaches
// its invisible last button, which sends the focus back to the list when the count is even and
// then counts one down. Entered once from the list, the first arrival keeps the focus in the bar
// (the count was odd) and the second hands it back.
TEST_F(DetailMainWindowTest, InvisibleButtonClosesTheFocusCycle) {
    auto press_tab = [] {
        orv::user::key_event(VK_TAB, true);
        orv::user::key_event(VK_TAB, false);
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            bool taken = false;
            for (HWND dialog : ModelessDialogs())
                if (!taken && IsDialogMessage(dialog, &m)) taken = true;
            if (taken) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    };
    HWND cycle = GetDlgItem(detailState().buttonBar, IDC_DETAIL_FOCUS_CYCLE);
    ASSERT_NE(cycle, 0);
    detailState().focusCounter = 0;
    SetFocus(list());
    press_tab();
    ASSERT_EQ(detailState().focusCounter, 1);
    int arrivals = 0;
    for (int i = 0; i < 40 && GetFocus() != list(); ++i) {
        press_tab();
        if (GetFocus() == cycle) ++arrivals;
    }
    EXPECT_EQ(GetFocus(), list());
    EXPECT_EQ(arrivals, 1) << "the first arrival keeps the focus, the second hands it back";
    EXPECT_EQ(detailState().focusCounter, -1);
}

} // namespace detail_test
