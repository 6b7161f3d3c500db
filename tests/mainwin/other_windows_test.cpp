// The main window as the hub of the other windows, driven as a user would through the whole
// program: the detail and view windows with their button texts, minimizing from the menu and
// from the caption, the desktop icons returning on activation, the clipboard viewer chain, help,
// the system's clipboard viewer, and the order of closing.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/clip_stack.h"
#include "mainwin/main_state.h"
#include "program/program_fixture.h"
#include "session/modules.h"
#include "shell/shell_state.h"

namespace program_test {
namespace {

// What the test's peer windows (the companions and other clipboard viewers, which are not part of
// the program) and the program's windows observed, in order.
std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

// A foreign clipboard viewer: records the chain's messages and passes them on as a viewer must.
struct PeerViewer {
    HWND window = 0;
    HWND next = 0;
    int draws = 0;
};
PeerViewer* g_viewers[2] = {};

LRESULT PeerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    PeerViewer* self = nullptr;
    for (PeerViewer* v : g_viewers)
        if (v && v->window == hwnd) self = v;
    if (self && msg == WM_DRAWCLIPBOARD) {
        ++self->draws;
        if (self->next) SendMessage(self->next, msg, wParam, lParam);
        return 0;
    }
    if (self && msg == WM_CHANGECBCHAIN) {
        if (static_cast<HWND>(wParam) == self->next)
            self->next = static_cast<HWND>(LOWORD(lParam));
        else if (self->next)
            SendMessage(self->next, msg, wParam, lParam);
        return 0;
    }
    if (msg == WM_COMMAND && wParam == 102) events().push_back("trash closes");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The test's own peers live under an instance of their own, so they can exist before the program.
constexpr HINSTANCE kPeerInstance = 0x0700;

class OtherWindows : public ProgramRun {
  protected:
    void SetUp() override {
        ProgramRun::SetUp();
        events().clear();
    }
    void TearDown() override {
        g_viewers[0] = g_viewers[1] = nullptr;
        ProgramRun::TearDown();
    }

    HINSTANCE instance() const { return static_cast<HINSTANCE>(GetWindowWord(main, GWW_HINSTANCE)); }

    // A peer window of class `name` (registered once per case) that is no part of the program.
    static HWND peer(const char* name, const char* title, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        WNDCLASS wc{};
        if (!GetClassInfo(kPeerInstance, name, &wc)) {
            wc.lpfnWndProc = PeerProc;
            wc.hInstance = kPeerInstance;
            wc.lpszClassName = name;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            EXPECT_NE(RegisterClass(&wc), 0);
        }
        HWND w = CreateWindow(name, title, style, 10, 10, 100, 60, 0, 0, kPeerInstance, nullptr);
        EXPECT_NE(w, 0);
        return w;
    }

    // A floppy icon for drive `slot` as the desktop opens it: owned by the main window, minimized.
    HWND drive_icon(int slot, const char* text) {
        HWND icon =
            CreateWindow("Floppy3", text, WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, main, 0, instance(), nullptr);
        EXPECT_NE(icon, 0);
        ShowWindow(icon, SW_SHOWMINIMIZED);
        mainState().driveIcons[static_cast<std::size_t>(slot)] = icon;
        a.idle();
        return icon;
    }

    static RECT rect(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
    static POINT top_left(HWND w) {
        RECT r = rect(w);
        return {r.left, r.top};
    }
    static bool visible(HWND w) { return IsWindowVisible(w) != 0; }
    std::string item_text(int id) const {
        char buffer[64] = {};
        GetDlgItemText(main, id, buffer, sizeof buffer);
        return buffer;
    }
    std::string menu_text(int id) const {
        char buffer[64] = {};
        GetMenuString(GetMenu(main), static_cast<UINT>(id), buffer, sizeof buffer, MF_BYCOMMAND);
        return buffer;
    }
    bool menu_checked(int id) const {
        return (GetMenuState(GetMenu(main), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    void click(const std::string& t) { ASSERT_EQ(a.click(target(t)), ""); }
    void menu(int id) { ASSERT_EQ(a.command(target("\"Orvantex\""), id), ""); }

    // A real click on the part of the main window's caption that answers `hit` to the frame.
    void click_caption(LRESULT hit) {
        RECT r = rect(main);
        const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = r.right - 1; x > r.left; --x) {
            if (SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hit) continue;
            orv::user::mouse_move(x, y);
            orv::user::mouse_button(orv::user::MouseButton::Left, true);
            orv::user::mouse_button(orv::user::MouseButton::Left, false);
            a.idle();
            return;
        }
        FAIL() << "no such part on the caption: " << hit;
    }
    void click_caption_minimize() { click_caption(HTMINBUTTON); }
    // The main window made active again by a click on its caption, after `other` had the activation.
    void activate_main_again(HWND other) {
        SetActiveWindow(other);
        a.idle();
        ASSERT_EQ(GetActiveWindow(), other);
        click_caption(HTCAPTION);
        ASSERT_EQ(GetActiveWindow(), main);
    }
    // A file of C:\ selected in the file list, which enables View.
    void select_file(const std::string& name) {
        ASSERT_EQ(a.item(target("\"Orvantex\"/302"), name, false, false, false), "");
    }

    std::string settings_text() const {
        std::ifstream in(settings_file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(OtherWindows, DetailButtonPressedTwiceOpensThenClosesAndRelabels) {
    start();
    click("\"Orvantex\"/527");
    HWND detail = FindWindow("Detail", nullptr);
    ASSERT_NE(detail, 0);
    EXPECT_EQ(item_text(IDC_DETAIL), "D-OFF");
    EXPECT_EQ(menu_text(CMD_FILE_DETAILS), "D-OFF");
    // The second press from the menu: the detail window may cover the button.
    menu(CMD_FILE_DETAILS);
    EXPECT_FALSE(IsWindow(detail));
    EXPECT_EQ(item_text(IDC_DETAIL), "Detail");
    EXPECT_EQ(menu_text(CMD_FILE_DETAILS), "Detail");
    exit_program();
}

TEST_F(OtherWindows, ViewWindowMovesANarrowMainWindowAsideAndBack) {
    std::ofstream(drive / "README.TXT") << "hello";
    start();
    const RECT before = rect(main);
    const int width = before.right - before.left;
    const int height = before.bottom - before.top;
    ASSERT_LT(2 * width, GetSystemMetrics(SM_CXSCREEN)) << "the main window is not narrow on this screen";
    SetWindowPos(main, 0, 120, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    a.idle();
    select_file("readme.txt");

    // Opened by the button, closed by the button; opened by the menu, closed by the view window itself.
    for (bool closeFromView : {false, true}) {
        SCOPED_TRACE(closeFromView ? "closed by the view window" : "closed by the button");
        if (closeFromView)
            menu(CMD_VIEW);
        else
            click("\"Orvantex\"/348");
        HWND view = FindWindow("View", nullptr);
        ASSERT_NE(view, 0);
        EXPECT_EQ(top_left(main).x, 0);
        EXPECT_EQ(top_left(main).y, 0);
        const RECT v = rect(view);
        EXPECT_EQ(v.left, width);
        EXPECT_EQ(v.top, 0);
        EXPECT_EQ(v.right, GetSystemMetrics(SM_CXSCREEN));
        if (3 * height <= 2 * GetSystemMetrics(SM_CYSCREEN)) {
            EXPECT_EQ(v.bottom - v.top, height);
        }
        EXPECT_EQ(item_text(IDC_VIEW), "&V - OFF");
        EXPECT_EQ(menu_text(CMD_VIEW), "&V - OFF");
        if (!closeFromView) {
            // With ORV_DOC_IMAGES set to a folder, the picture is written there for the documentation.
            const char* folder = std::getenv("ORV_DOC_IMAGES");
            const fs::path shot = (folder ? fs::path(folder) : tmp.path()) / "view-beside-main.png";
            ASSERT_EQ(a.screenshot(shot), "");
        }

        if (closeFromView)
            SendMessage(view, WM_CLOSE, 0, 0);
        else
            click("\"Orvantex\"/348");
        a.idle();
        EXPECT_FALSE(IsWindow(view));
        EXPECT_EQ(top_left(main).x, 120);
        EXPECT_EQ(top_left(main).y, 40);
        EXPECT_EQ(rect(main).right - rect(main).left, width);
        EXPECT_EQ(item_text(IDC_VIEW), "&View");
        EXPECT_EQ(menu_text(CMD_VIEW), "&View");
    }
    exit_program();
}

TEST_F(OtherWindows, ViewWindowBesideAWideMainWindowTakesTheDefaultPlace) {
    screen(600, 600); // the main window is more than half the screen wide
    std::ofstream(drive / "README.TXT") << "hello";
    start();
    ASSERT_GE(2 * (rect(main).right - rect(main).left), 600);
    SetWindowPos(main, 0, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    a.idle();
    select_file("readme.txt");
    click("\"Orvantex\"/348");
    HWND view = FindWindow("View", nullptr);
    ASSERT_NE(view, 0);
    // Its own width, not the rest of the screen beside the main window.
    EXPECT_EQ(rect(view).right - rect(view).left, 90 * mainState().averageCharWidth);
    menu(CMD_VIEW); // the view window may cover the button
    EXPECT_FALSE(IsWindow(view));
    EXPECT_EQ(top_left(main).x, 30);
    EXPECT_EQ(top_left(main).y, 20);
    exit_program();
}

TEST_F(OtherWindows, MinimizeFromTheMenuHidesEverySatelliteFromTheCaptionOnlyTheCompanions) {
    start();
    click("\"Orvantex\"/527");
    HWND detail = FindWindow("Detail", nullptr);
    ASSERT_NE(detail, 0);
    HWND icon = drive_icon(0, "A:");
    HWND trash = peer("Trash", "Trash");
    mainState().trashWindow = trash;

    menu(CMD_MINIMIZE);
    EXPECT_TRUE(IsIconic(main));
    EXPECT_FALSE(visible(detail));
    EXPECT_FALSE(visible(icon));
    EXPECT_FALSE(visible(trash));

    ASSERT_EQ(a.dblclick(target("\"Orvantex\"")), ""); // the icon opened again: Restore
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(visible(detail));
    EXPECT_TRUE(visible(icon));
    EXPECT_TRUE(IsIconic(icon)) << "a drive icon stays an icon";
    EXPECT_TRUE(visible(trash));

    click_caption_minimize();
    EXPECT_TRUE(IsIconic(main));
    EXPECT_TRUE(visible(icon));
    EXPECT_TRUE(visible(detail));
    EXPECT_FALSE(visible(trash));

    ASSERT_EQ(a.dblclick(target("\"Orvantex\"")), "");
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(visible(trash));
    exit_program();
}

TEST_F(OtherWindows, MaximizeIsSwallowed) {
    start();
    const RECT before = rect(main);
    SendMessage(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    a.idle();
    EXPECT_FALSE(IsZoomed(main));
    const RECT after = rect(main);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    exit_program();
}

TEST_F(OtherWindows, ForcedIconsReturnOnTheFirstActivationAndEverySecondAfter) {
    start();
    ASSERT_TRUE(menu_checked(CMD_FORCE_ICONS_DEFAULT)) << "the mark is set from the start";
    HWND icon = drive_icon(0, "A:");
    HWND second = drive_icon(1, "B:");
    HWND trash = peer("Trash", "Trash");
    mainState().trashWindow = trash;
    HWND other = peer("Other", "Other");
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const int right = sw - 2 * GetSystemMetrics(SM_CXICON);
    const int yp = GetSystemMetrics(SM_CYICONSPACING);

    // Activation n: whether the icons are back at their default places afterwards.
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE("activation " + std::to_string(n));
        SetWindowPos(icon, 0, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(trash, 0, 7, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        activate_main_again(other);
        const bool placed = n % 2 == 1;
        EXPECT_EQ(top_left(icon).x, placed ? right : 5);
        EXPECT_EQ(top_left(icon).y, placed ? yp : 5);
        if (placed) {
            EXPECT_EQ(top_left(second).x, right);
            EXPECT_EQ(top_left(second).y, 2 * yp);
        }
        EXPECT_EQ(top_left(trash).x, placed ? right : 7);
        EXPECT_EQ(top_left(trash).y, placed ? sh - yp : 300);
    }

    // Without the mark nothing moves.
    menu(CMD_FORCE_ICONS_DEFAULT);
    EXPECT_FALSE(menu_checked(CMD_FORCE_ICONS_DEFAULT));
    EXPECT_EQ(mainState().settings.lockIcons, 0);
    for (int n = 0; n < 2; ++n) {
        SetWindowPos(icon, 0, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        activate_main_again(other);
        EXPECT_EQ(top_left(icon).x, 5);
    }
    menu(CMD_FORCE_ICONS_DEFAULT);
    EXPECT_EQ(mainState().settings.lockIcons, 8);
    exit_program();
}

TEST_F(OtherWindows, ShowIconsOffClosesTheIconsAndKeepsWhereTheUserLeftThem) {
    start();
    HWND icon = drive_icon(1, "B:");
    HWND trash = peer("Trash", "Trash");
    mainState().trashWindow = trash;
    SetWindowPos(icon, 0, 211, 93, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(trash, 0, 300, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    a.idle();
    ASSERT_TRUE(menu_checked(CMD_SHOW_ICONS));

    menu(CMD_SHOW_ICONS);
    EXPECT_FALSE(menu_checked(CMD_SHOW_ICONS));
    EXPECT_EQ(mainState().settings.showIcons, 0);
    EXPECT_FALSE(IsWindow(icon));
    EXPECT_EQ(events(), (std::vector<std::string>{"trash closes"}));
    EXPECT_EQ(mainState().settings.iconPositions[1], (SavedPosition{211, 93}));
    EXPECT_EQ(mainState().settings.trashPos, (SavedPosition{300, 400}));
    EXPECT_EQ(mainState().driveIcons[1], 0);
    EXPECT_EQ(mainState().trashWindow, 0);
    exit_program();
}

// Records when the detail window and a drive icon are closed, and whether the settings file held
// the icon's position at that moment.
WNDPROC g_detailProc = nullptr;
WNDPROC g_iconProc = nullptr;
fs::path g_settingsFile;

std::string g_settings() {
    std::ifstream in(g_settingsFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

LRESULT WatchDetail(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE)
        events().push_back(std::string("detail closes, position saved: ") +
                           (g_settings().find("Floppy00 Pos = 211,93") != std::string::npos ? "yes" : "no"));
    return CallWindowProc(g_detailProc, hwnd, msg, wParam, lParam);
}
LRESULT WatchIcon(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE)
        events().push_back(std::string("icon closes, position saved: ") +
                           (g_settings().find("Floppy00 Pos = 211,93") != std::string::npos ? "yes" : "no"));
    return CallWindowProc(g_iconProc, hwnd, msg, wParam, lParam);
}

TEST_F(OtherWindows, ExitClosesTheDetailWindowFirstAndSavesIconPositionsBeforeTheSettings) {
    start();
    click("\"Orvantex\"/527");
    HWND detail = FindWindow("Detail", nullptr);
    ASSERT_NE(detail, 0);
    HWND icon = drive_icon(0, "A:");
    SetWindowPos(icon, 0, 211, 93, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    g_settingsFile = settings_file();
    g_detailProc = SubclassWindow(detail, WatchDetail);
    g_iconProc = SubclassWindow(icon, WatchIcon);

    exit_program();
    EXPECT_FALSE(IsWindow(detail));
    EXPECT_FALSE(IsWindow(icon));
    EXPECT_EQ(events(), (std::vector<std::string>{"detail closes, position saved: no",
                                                  "icon closes, position saved: no"}));
    EXPECT_NE(settings_text().find("Floppy00 Pos = 211,93"), std::string::npos);
    // Help was told to quit on the way out.
    const auto& help = orv::shell::help_log();
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back().command, static_cast<UINT>(HELP_QUIT));
}

TEST_F(OtherWindows, HelpCommandsStartHelpWithTheirContext) {
    start();
    struct Case {
        int command;
        UINT helpCommand;
        LPARAM data;
    };
    const Case cases[] = {
        {CMD_HELP_ON_HELP, HELP_HELPONHELP, 0},
        {CMD_HELP_INTRODUCTION, HELP_CONTEXT, 900},
        {CMD_HELP_INDEX, HELP_INDEX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::size_t before = orv::shell::help_log().size();
        menu(c.command);
        const auto& help = orv::shell::help_log();
        ASSERT_EQ(help.size(), before + 1);
        EXPECT_EQ(help.back().file, "orvantex.hlp");
        EXPECT_EQ(help.back().command, c.helpCommand);
        EXPECT_EQ(help.back().data, c.data);
        EXPECT_EQ(help.back().hwnd, main);
    }
    exit_program();
}

TEST_F(OtherWindows, ViewClipboardShowsARunningViewerOrStartsOne) {
    start();
    const auto started = [] {
        return std::count_if(orv::session::exec_log().begin(), orv::session::exec_log().end(),
                             [](const auto& e) { return e.command_line == "Clipbrd.exe"; });
    };
    HWND viewer = peer("Clipboard", "Clipboard", WS_OVERLAPPEDWINDOW);
    ASSERT_FALSE(visible(viewer));
    menu(CMD_VIEW_CLIPBOARD);
    EXPECT_TRUE(visible(viewer));
    EXPECT_EQ(GetFocus(), viewer);
    EXPECT_EQ(started(), 0) << "a running viewer is not started again";

    DestroyWindow(viewer);
    menu(CMD_VIEW_CLIPBOARD);
    EXPECT_EQ(started(), 1);
    EXPECT_EQ(orv::session::exec_log().back().show, static_cast<UINT>(SW_SHOWNORMAL));
    exit_program();
}

TEST_F(OtherWindows, AViewerLeavingRightAfterTheMainWindowKeepsTheChainWhole) {
    // Two viewers join before the program: the chain is then main window -> first -> second.
    PeerViewer first, second;
    g_viewers[0] = &first;
    g_viewers[1] = &second;
    second.window = peer("Peer", "second viewer");
    second.next = SetClipboardViewer(second.window);
    first.window = peer("Peer", "first viewer");
    first.next = SetClipboardViewer(first.window);
    ASSERT_EQ(first.next, second.window);
    start();
    ASSERT_EQ(mainState().nextClipboardViewer, first.window);
    EXPECT_EQ(second.draws, 1) << "the main window's first notice travelled down the chain";
    first.draws = second.draws = 0;

    ChangeClipboardChain(first.window, first.next);
    a.idle();
    EXPECT_EQ(mainState().nextClipboardViewer, second.window);

    ASSERT_EQ(a.clip_text("after the leave"), "");
    EXPECT_EQ(first.draws, 0);
    EXPECT_EQ(second.draws, 1);
    // The main window took the change into its history too.
    ClipStackRef stack = ClipStackOf(mainState().settings);
    ASSERT_EQ(EntryFormat(stack, 1), CF_TEXT);
    HGLOBAL block = EntryData(stack, 1);
    ASSERT_NE(block, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "after the leave");
    GlobalUnlock(block);

    ChangeClipboardChain(second.window, second.next);
    EXPECT_EQ(mainState().nextClipboardViewer, 0);
    exit_program();
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

// Where the detail window opens: just right of a main window that stands far enough left, just left
// of one that stands far enough right, the default place when neither side has room.
TEST_F(OtherWindows, DetailWindowOpensBesideTheMainWindowWhereThereIsRoom) {
    screen(1600, 1000);
    start();
    const RECT m0 = rect(main);
    const int width = m0.right - m0.left;
    struct Case {
        int mainLeft;
        const char* side;
    };
    const Case cases[] = {{0, "right"}, {1600 - width, "left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SetWindowPos(main, 0, c.mainLeft, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        a.idle();
        click("\"Orvantex\"/527");
        HWND detail = FindWindow("Detail", nullptr);
        ASSERT_NE(detail, 0);
        const RECT m = rect(main), d = rect(detail);
        const int detailWidth = d.right - d.left;
        if (std::string(c.side) == "right") {
            ASSERT_GE(detailWidth, m.right) << "the case needs a detail window wider than the main window";
            EXPECT_EQ(d.left, m.right + 1);
        } else {
            EXPECT_EQ(d.right, m.left);
        }
        EXPECT_EQ(d.top, m.top);
        EXPECT_EQ(d.bottom - d.top, m.bottom - m.top) << "the main window's height fits 1.5 times";
        menu(CMD_FILE_DETAILS);
        ASSERT_FALSE(IsWindow(detail));
    }
    exit_program();
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

// The Clipboard button and the menu's History open the history dialog over the main window, with
// the clipboard's changes as its entries.
TEST_F(OtherWindows, ClipboardButtonAndHistoryMenuOpenTheHistoryDialog) {
    start();
    ASSERT_EQ(a.clip_text("first words"), "");
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu History" : "Clipboard button");
        if (fromMenu)
            menu(CMD_CLIPBOARD_HISTORY);
        else
            click("\"Orvantex\"/361");
        HWND history = FindWindow(nullptr, "Orvantex Clipboard Stack History");
        ASSERT_NE(history, 0);
        EXPECT_EQ(GetWindow(history, GW_OWNER), main);
        EXPECT_FALSE(IsWindowEnabled(main)) << "the dialog is modal";
        ASSERT_EQ(a.answer("Cancel"), "");
        EXPECT_FALSE(IsWindow(history));
        EXPECT_TRUE(IsWindowEnabled(main));
    }
    exit_program();
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

// Recolouring (5089, sent by the highlight option dialogs) makes the lists' brush again from the
// background colour: the lists then paint in the new colour.
TEST_F(OtherWindows, RecolourMakesTheListBrushFromTheNewBackground) {
    start();
    const auto list_brush_colour = [&] {
        HWND list = GetDlgItem(main, IDC_FILE_LIST);
        HDC dc = GetDC(list);
        auto brush = static_cast<HBRUSH>(
            SendMessage(main, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), MAKELPARAM(list, CTLCOLOR_LISTBOX)));
        ReleaseDC(list, dc);
        LOGBRUSH logical{};
        EXPECT_NE(GetObject(brush, sizeof logical, &logical), 0);
        return logical.lbColor;
    };
    EXPECT_EQ(list_brush_colour(), Highlights().backgroundColor);
    Highlights().backgroundColor = 0x00FFFF80;
    SendMessage(main, WM_COMMAND, CMD_RECOLOUR_LISTS, 0);
    a.idle();
    EXPECT_EQ(list_brush_colour(), static_cast<COLORREF>(0x00FFFF80));
    exit_program();
}

} // namespace
} // namespace program_test

namespace program_test {
namespace {

// A program the view window started stays in reach when the view window closes: it is put
// directly behind the main window, wherever it stood in the stack before.
TEST_F(OtherWindows, ClosingTheViewWindowPutsTheProgramItStartedBehindTheMainWindow) {
    std::ofstream(drive / "README.TXT") << "hello";
    start();
    HWND started = peer("Started", "started program");
    HWND other = peer("Other", "another program");
    SetWindowPos(other, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); // on top of it
    select_file("readme.txt");
    click("\"Orvantex\"/348");
    ASSERT_NE(FindWindow("View", nullptr), 0);
    mainState().viewStarted = kPeerInstance; // as the view window records a program it started
    BringWindowToTop(main);
    a.idle();
    ASSERT_NE(GetWindow(main, GW_HWNDNEXT), started);

    click("\"Orvantex\"/348");
    EXPECT_EQ(FindWindow("View", nullptr), 0);
    // Of the instance's two windows the last one in the stack is taken.
    EXPECT_EQ(GetWindow(main, GW_HWNDNEXT), started);
    exit_program();
}

} // namespace
} // namespace program_test
