// Program Manager's group windows: kept across a restart, and starting their items' programs.
#include "programs/kelvad/kelvad_module.h"
#include "programs/progman/group_window.h"
#include "programs/trash/trash_module.h"
#include "programs_fixture.h"

namespace programs_test {
namespace {

// A program of the desktop that only notes that it ran, and with which command line.
struct HelloLog {
    int starts = 0;
    std::string commandLine;
};
// A single log shared by HelloMain and the tests. RegisterExtraModules() resets it, so each test
// starts from zero starts.
HelloLog& helloLog() {
    static HelloLog log;
    return log;
}
// Records each run; a null command line is kept as an empty string.
int HelloMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    ++helloLog().starts;
    helloLog().commandLine = commandLine ? commandLine : "";
    return 0;
}

class ProgmanGroups : public ProgramsRun {
  protected:
    // Runs in SetUp before the session is prepared. It makes HELLO.EXE, TRASH.EXE and KELVAD.EXE
    // startable programs that group items can point at.
    void RegisterExtraModules() override {
        helloLog() = HelloLog{};
        ProgramModule hello;
        hello.name = "HELLO";
        hello.entry = HelloMain;
        RegisterProgram(hello);
        trash::RegisterTrashModule();
        kelvad::RegisterKelvadModule();
    }

    // The screen point at the middle of item `index`'s icon in the group window titled `name`.
    static POINT item_centre(const char* name, int index) {
        progman::Progman* pm = progman::TheProgman();
        progman::Group* group = pm ? progman::FindGroup(*pm, name) : nullptr;
        // {-1, -1} when Program Manager is not running or has no group by that name.
        if (!group) return POINT{-1, -1};
        const RECT r = progman::ItemRect(*group, index);
        // The middle of the item's rectangle across, 20 pixels below its top, then turned into
        // screen coordinates for double_click_at().
        POINT p{(r.left + r.right) / 2, r.top + 20};
        ClientToScreen(group->window, &p);
        return p;
    }
};

TEST_F(ProgmanGroups, ShowsItsGroupsAgainAfterARestartAndStartsAnItemByDoubleClick) {
    ASSERT_NE(start_progman(), 0);
    initiate();
    ASSERT_EQ(execute("[CreateGroup(Accessories)][AddItem(C:\\WINDOWS\\PROGMAN.EXE,\"Program Manager\")]"
                      "[AddItem(C:\\WINDOWS\\TRASH.EXE,Trash)][AddItem(C:\\WINDOWS\\KELVAD.EXE,Kelvad)]"
                      "[CreateGroup(Apps)][AddItem(\"C:\\WINDOWS\\HELLO.EXE /greet\",\"Hello, world\")]"),
              DDE_FACK);
    DestroyWindow(client);
    // Zeroed so that a later initiate() would create a new client window instead of using the
    // destroyed one.
    client = 0;
    exit_progman();
    EXPECT_EQ(FindWindow("PMGroup", nullptr), 0);

    // The restart rebuilds both groups from PROGMAN.INI and their .GRP files alone.
    ASSERT_NE(start_progman(), 0);
    HWND apps = FindWindow("PMGroup", "Apps");
    ASSERT_NE(apps, 0);
    EXPECT_NE(FindWindow("PMGroup", "Accessories"), 0);
    EXPECT_TRUE(IsWindowVisible(apps));
    // The items show their programs' own icons; HELLO has none and gets the system's.
    progman::Group* accessories = progman::FindGroup(*progman::TheProgman(), "Accessories");
    ASSERT_NE(accessories, nullptr);
    // Three items, whose programs (PROGMAN, TRASH, KELVAD) are all registered modules, so each
    // icon is owned.
    ASSERT_EQ(accessories->icons.size(), 3u);
    for (const progman::ItemIcon& icon : accessories->icons)
        EXPECT_TRUE(icon.owned);
    EXPECT_FALSE(progman::FindGroup(*progman::TheProgman(), "Apps")->icons.at(0).owned);
    // Minimized only for the screenshot, which is taken only when ORV_DOC_IMAGES is set. The
    // window is restored before the click.
    ShowWindow(apps, SW_MINIMIZE);
    a.idle();
    keep_screenshot("progman.png");
    ShowWindow(apps, SW_RESTORE);
    a.idle();

    double_click_at(item_centre("Apps", 0));
    a.idle();
    EXPECT_EQ(helloLog().starts, 1);
    // The stored command "C:\WINDOWS\HELLO.EXE /greet" is split at the blank: the program gets
    // only "/greet".
    EXPECT_EQ(helloLog().commandLine, "/greet");

    // A double click beside the items starts nothing.
    RECT client_area;
    GetClientRect(apps, &client_area);
    // Four pixels in from the client area's lower right corner, away from the single item.
    POINT empty{client_area.right - 4, client_area.bottom - 4};
    ClientToScreen(apps, &empty);
    double_click_at(empty);
    a.idle();
    EXPECT_EQ(helloLog().starts, 1);
}

TEST_F(ProgmanGroups, SkipsListedGroupFilesThatAreMissingOrDamaged) {
    const auto plant = [](const char* path, const std::string& text) {
        HFILE f = _lcreat(path, 0);
        ASSERT_NE(f, HFILE_ERROR);
        _lwrite(f, text.data(), static_cast<UINT>(text.size()));
        _lclose(f);
    };
    // GOOD uses LF-only lines and has a key it does not know. NOMARK lacks the "PMGROUP 1" line,
    // NONAME has no Name=, and MISSING.GRP is never written.
    plant("C:\\WINDOWS\\GOOD.GRP", "PMGROUP 1\nName=Good\nItem=Hello\nCommand=HELLO.EXE\nUnknown=skipped\n");
    plant("C:\\WINDOWS\\NOMARK.GRP", "Name=No Mark\r\n");
    plant("C:\\WINDOWS\\NONAME.GRP", "PMGROUP 1\r\nItem=Orphan\r\n");
    const char* ini = "C:\\WINDOWS\\PROGMAN.INI";
    WritePrivateProfileString("Groups", "Group1", "C:\\WINDOWS\\NOMARK.GRP", ini);
    WritePrivateProfileString("Groups", "Group2", "C:\\WINDOWS\\MISSING.GRP", ini);
    WritePrivateProfileString("Groups", "Group3", "C:\\WINDOWS\\GOOD.GRP", ini);
    WritePrivateProfileString("Groups", "Group4", "C:\\WINDOWS\\NONAME.GRP", ini);

    ASSERT_NE(start_progman(), 0);
    int groups = 0;
    // Walks the windows from the first group window onward, counting only those of class PMGroup;
    // of the four listed files, only GOOD's group is expected.
    for (HWND w = FindWindow("PMGroup", nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassName(w, cls, sizeof cls);
        groups += lstrcmpi(cls, "PMGroup") == 0;
    }
    EXPECT_EQ(groups, 1);
    ASSERT_NE(FindWindow("PMGroup", "Good"), 0);
    // Lines ended by LF alone read as well; the group's item still starts.
    double_click_at(item_centre("Good", 0));
    a.idle();
    EXPECT_EQ(helloLog().starts, 1);
}

TEST_F(ProgmanGroups, EnterStartsTheSelectedItemAndAMissingProgramIsReported) {
    ASSERT_NE(start_progman(), 0);
    initiate();
    ASSERT_EQ(execute("[CreateGroup(Apps)][AddItem(HELLO.EXE,Hello)][AddItem(NOSUCH.EXE,Broken)]"), DDE_FACK);
    HWND apps = FindWindow("PMGroup", "Apps");
    ASSERT_NE(apps, 0);
    SetActiveWindow(apps);
    a.idle();
    // a.key() returns "" on success. Home selects the first item, Hello, and Enter starts it.
    ASSERT_EQ(a.key("Home"), "");
    ASSERT_EQ(a.key("Enter"), "");
    EXPECT_EQ(helloLog().starts, 1);

    ASSERT_EQ(a.key("Right"), "");
    // Right selects Broken, whose NOSUCH.EXE is no program. Enter then shows a message box instead
    // of starting anything, and OK dismisses it.
    ASSERT_EQ(a.key("Enter"), "");
    ASSERT_FALSE(orv::user::message_box_log().empty());
    EXPECT_EQ(orv::user::message_box_log().back().text, "Cannot run Broken.");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(helloLog().starts, 1);
}

} // namespace
} // namespace programs_test
