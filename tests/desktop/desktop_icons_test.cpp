// The desktop icons of the whole program, run headless and driven as a user would: the drive
// icons for a 5.25-inch A:, a 3.5-inch B: and the hard disk at their default places beside the
// two companions, files dropped on them copied there, opening them, Show Icons off and on, and
// their positions kept in the settings file across runs. ORV_DOC_IMAGES names the folder the
// screenshot of the desktop goes to (default: the case's temporary folder).
#include <cstdlib>
#include <string>
#include <vector>

#include "fileops/window/progress_dialog.h"
#include "program/program_fixture.h"

namespace program_test {
namespace {

class DesktopIcons : public ProgramRun {
  protected:
    // Each case mounts two host folders under the case's temporary folder as floppy drives of two
    // kinds; a failed mount stops the case before the program starts.
    void SetUp() override {
        ProgramRun::SetUp();
        floppy_a = tmp.path() / "a";
        floppy_b = tmp.path() / "b";
        fs::create_directories(floppy_a);
        fs::create_directories(floppy_b);
        ASSERT_TRUE(orv::dos::mount('A', floppy_a, orv::dos::DriveKind::Floppy525, "FLOPPY_A"));
        ASSERT_TRUE(orv::dos::mount('B', floppy_b, orv::dos::DriveKind::Floppy35, "FLOPPY_B"));
    }

    // The buffer starts zeroed, so a failed call gives an empty name.
    static std::string class_of(HWND w) {
        char name[32] = {};
        GetClassName(w, name, sizeof name);
        return name;
    }
    static std::string caption(HWND w) {
        char text[128] = {};
        GetWindowText(w, text, sizeof text);
        return text;
    }
    static POINT top_left(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return {r.left, r.top};
    }
    static void move(HWND w, int x, int y) {
        SetWindowPos(w, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    std::string path_control() const {
        char text[128] = {};
        GetDlgItemText(main, IDC_PATH_CONTROL, text, sizeof text);
        return text;
    }
    // Finds a top-level window by caption only; it gives 0 when no window has that caption, for
    // example while the icons are hidden.
    static HWND icon_of(const char* caption_text) { return FindWindow(nullptr, caption_text); }
    // The hard disk icon is taken by slot, not by caption, because its caption follows the
    // directory it opens.
    static HWND hard_icon() { return mainState().driveIcons[kHardDriveSlot]; }
    // The window is named by its quoted caption; an empty reply means the command was delivered,
    // and idle lets the messages it starts run.
    void menu(int id) {
        ASSERT_EQ(a.command(target("\"Orvantex\""), id), "");
        a.idle();
    }
    // A missing file reads as an empty string.
    static std::string host_text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& p, const std::string& content) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    // The default column at the right edge: `row` vertical spacings from the top.
    static POINT column(int row) {
        // For example, on a screen 640 pixels wide with 32-pixel icons x is 640 - 64 = 576, and
        // row 2 lies two vertical icon spacings below the top.
        return {GetSystemMetrics(SM_CXSCREEN) - 2 * GetSystemMetrics(SM_CXICON),
                row * GetSystemMetrics(SM_CYICONSPACING)};
    }

    void ExpectCompanionReported(const char* stub, const char* message, bool trash);

    fs::path floppy_a;
    fs::path floppy_b;
};

void ExpectAt(POINT actual, POINT expected, const std::string& what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
}

TEST_F(DesktopIcons, AFirstStartPutsEveryIconAtItsDefaultPlace) {
    start();
    struct Expected {
        HWND icon;
        const char* window_class;
        const char* caption;
        int row;
    };
    // Rows 1 and 2 for the floppies, row 4 for the hard disk; each icon must be minimized and
    // owned by the main window.
    const Expected icons[] = {
        {mainState().driveIcons[0], "Floppy5", "A:", 1}, // 5.25-inch
        {mainState().driveIcons[1], "Floppy3", "B:", 2}, // 3.5-inch
        {hard_icon(), "hard", "C:\\", 4},                // two spacings below the last floppy
    };
    for (const Expected& e : icons) {
        ASSERT_NE(e.icon, 0) << e.caption;
        EXPECT_EQ(class_of(e.icon), e.window_class);
        EXPECT_EQ(caption(e.icon), e.caption);
        EXPECT_TRUE(IsIconic(e.icon)) << e.caption;
        EXPECT_EQ(GetWindow(e.icon, GW_OWNER), main) << e.caption;
        ExpectAt(top_left(e.icon), column(e.row), e.caption);
    }
    // The slots between the two floppies and the last slot hold no icon, as only A: and B: are
    // mounted.
    for (int n = 2; n < kIconPositionSlots - 1; ++n)
        EXPECT_EQ(mainState().driveIcons[static_cast<std::size_t>(n)], 0) << "slot " << n;

    // The companions share the bottom row, one vertical spacing above the screen's bottom, with
    // the print utility one horizontal spacing left of the trash can.
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING);
    const int right = GetSystemMetrics(SM_CXSCREEN) - 2 * GetSystemMetrics(SM_CXICON);
    ASSERT_EQ(mainState().trashWindow, FindWindow("Trash", nullptr));
    ASSERT_EQ(mainState().kelvadWindow, FindWindow("Kelvadin", nullptr));
    ASSERT_NE(mainState().trashWindow, 0);
    ASSERT_NE(mainState().kelvadWindow, 0);
    ExpectAt(top_left(mainState().trashWindow), {right, bottom}, "trash can");
    ExpectAt(top_left(mainState().kelvadWindow), {right - GetSystemMetrics(SM_CXICONSPACING), bottom},
             "print utility");
    EXPECT_EQ(GetActiveWindow(), main); // the icons open without taking the activation

    const char* folder = std::getenv("ORV_DOC_IMAGES");
    const fs::path shot = folder ? fs::path(folder) / "desktop-icons.png" : tmp.path() / "desktop-icons.png";
    a.idle();
    ASSERT_EQ(a.screenshot(shot), "");
    // More than 1000 bytes shows that an image was actually written.
    EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST_F(DesktopIcons, TwoFilesDroppedOnTheFloppyAreCopiedAskingBeforeAnOverwrite) {
    write(drive / "SRC" / "ONE.TXT", "one");
    write(drive / "SRC" / "TWO.TXT", "two");
    write(floppy_a / "TWO.TXT", "old");
    start();
    // Update Newer is on and Over Write All is off, so the copy asks before replacing TWO.TXT.
    CheckDlgButton(main, IDC_UPDATE_NEWER, 1);
    CheckDlgButton(main, IDC_OVERWRITE_ALL, 0);

    ASSERT_EQ(a.drop(target("\"A:\""), {"C:\\SRC\\ONE.TXT", "C:\\SRC\\TWO.TXT"}), "");
    a.idle();
    // The copy waits on the overwrite question for TWO.TXT, as in "Over Write All" mode.
    EXPECT_EQ(host_text(floppy_a / "ONE.TXT"), "one");
    EXPECT_EQ(host_text(floppy_a / "TWO.TXT"), "old");
    EXPECT_NE(ProgressDialog(), 0);
    ASSERT_EQ(a.answer("Yes"), "");
    a.idle();

    EXPECT_EQ(host_text(floppy_a / "TWO.TXT"), "two");
    EXPECT_EQ(host_text(drive / "SRC" / "ONE.TXT"), "one"); // copied, not moved
    EXPECT_EQ(ProgressDialog(), 0);
    // Answering Yes leaves Over Write All checked.
    EXPECT_TRUE(IsDlgButtonChecked(main, IDC_OVERWRITE_ALL));
    EXPECT_TRUE(IsDlgButtonChecked(main, IDC_UPDATE_NEWER)); // left as it was
    EXPECT_TRUE(IsIconic(icon_of("A:")));
}

TEST_F(DesktopIcons, AFileDroppedOnTheHardDiskIconOfTheRootLandsInTheRoot) {
    write(floppy_a / "NAME.EXT", "from the floppy");
    start();
    ASSERT_EQ(caption(hard_icon()), "C:\\");
    // The hard disk icon is named by its class, as its caption follows the directory.
    ASSERT_EQ(a.drop(target("class=hard"), {"A:\\NAME.EXT"}), "");
    a.idle();
    EXPECT_EQ(host_text(drive / "NAME.EXT"), "from the floppy");
    EXPECT_EQ(ProgressDialog(), 0);
}

TEST_F(DesktopIcons, CancelInTheProgressDialogStopsTheDrop) {
    write(drive / "SRC" / "ONE.TXT", "one");
    write(drive / "SRC" / "TWO.TXT", "two");
    write(floppy_b / "ONE.TXT", "old");
    start();
    ASSERT_EQ(a.drop(target("\"B:\""), {"C:\\SRC\\ONE.TXT", "C:\\SRC\\TWO.TXT"}), "");
    a.idle();
    // Cancel at the first question ends the whole drop, so TWO.TXT is never copied either.
    ASSERT_EQ(a.answer("Cancel"), ""); // the overwrite question for the first file
    a.idle();
    EXPECT_EQ(host_text(floppy_b / "ONE.TXT"), "old");
    EXPECT_FALSE(fs::exists(floppy_b / "TWO.TXT"));
    EXPECT_EQ(ProgressDialog(), 0);
}

TEST_F(DesktopIcons, OpeningAnIconSwitchesTheMainWindowAndLeavesItMinimized) {
    fs::create_directories(drive / "WORK");
    start();
    HWND floppy = icon_of("A:");
    ASSERT_NE(floppy, 0);
    ASSERT_EQ(a.dblclick(target("\"A:\"")), "");
    a.idle();
    // The path is shown in lowercase, and the icon stays minimized after opening.
    EXPECT_EQ(path_control(), "a:\\");
    EXPECT_TRUE(IsIconic(floppy));

    // Changing the icon's caption changes the directory that opening it shows.
    SetWindowText(hard_icon(), "C:\\WORK");
    ASSERT_EQ(a.dblclick(target("class=hard")), "");
    a.idle();
    EXPECT_EQ(path_control(), "c:\\work");
    EXPECT_TRUE(IsIconic(hard_icon()));
}

TEST_F(DesktopIcons, TheHardDiskIconTakesTheDirectoryPickedInTheHistory) {
    fs::create_directories(drive / "WORK");
    start();
    // Two directories are entered in turn so that both are in the history before one is picked.
    SetDlgItemText(main, IDC_FILE_SPEC_BOX, "C:\\WORK");
    ASSERT_EQ(a.command(target("\"Orvantex\""), IDC_OK), "");
    a.idle();
    SetDlgItemText(main, IDC_FILE_SPEC_BOX, "C:\\");
    ASSERT_EQ(a.command(target("\"Orvantex\""), IDC_OK), "");
    a.idle();
    // Picking "c:\\work" in control 306 sets the hard disk icon's caption to the same lowercase
    // text.
    ASSERT_EQ(a.item(target("\"Orvantex\"/306"), "c:\\work", false, false, false), "");
    a.idle();
    EXPECT_EQ(caption(hard_icon()), "c:\\work");
}

TEST_F(DesktopIcons, TheHardDiskIconTakesTheTargetDirectoryOfACopy) {
    write(drive / "SRC" / "ONE.TXT", "one");
    fs::create_directories(drive / "DST");
    start();
    // Clicks control 307, clears the spec box, types the path and clicks control 1 of the main
    // window.
    const auto enter = [&](const char* path) {
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        SetDlgItemText(main, IDC_FILE_SPEC_BOX, "");
        ASSERT_EQ(a.type(path), "");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    };
    enter("c:\\src");
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "one.txt", false, false, false), "");
    ASSERT_EQ(a.click(target("\"Orvantex\"/330")), ""); // Copy >>: the target pane
    enter("c:\\dst");
    ASSERT_EQ(caption(hard_icon()), "C:\\");            // not before the copy runs
    ASSERT_EQ(a.click(target("\"Orvantex\"/330")), ""); // Copy >> again: the copy
    a.idle();
    EXPECT_EQ(host_text(drive / "DST" / "one.txt"), "one"); // named as the list shows it
    EXPECT_EQ(caption(hard_icon()), "c:\\dst");
}

TEST_F(DesktopIcons, ShowIconsOffAndOnPutsEveryIconBackWhereTheUserLeftIt) {
    start();
    // All four kinds of icon are moved away from their defaults before Show Icons is turned off.
    move(icon_of("A:"), 100, 50);
    move(hard_icon(), 120, 200);
    move(mainState().trashWindow, 300, 400);
    move(mainState().kelvadWindow, 360, 400);

    menu(CMD_SHOW_ICONS);
    EXPECT_EQ(mainState().settings.showIcons, 0);
    EXPECT_EQ(icon_of("A:"), 0);
    EXPECT_EQ(FindWindow("hard", nullptr), 0);
    EXPECT_EQ(FindWindow("Trash", nullptr), 0);    // closed by its command 102
    EXPECT_EQ(FindWindow("Kelvadin", nullptr), 0); // closed by WM_CLOSE
    // Turning the icons off stores the moved position of A: in slot 0 of the settings.
    EXPECT_EQ(mainState().settings.iconPositions[0], (SavedPosition{100, 50}));

    menu(CMD_SHOW_ICONS);
    EXPECT_NE(mainState().settings.showIcons, 0);
    ExpectAt(top_left(icon_of("A:")), {100, 50}, "A:");
    // B: was never moved, so it comes back at its default column.
    ExpectAt(top_left(icon_of("B:")), column(2), "B:");
    ExpectAt(top_left(hard_icon()), {120, 200}, "hard disk");
    ExpectAt(top_left(FindWindow("Trash", nullptr)), {300, 400}, "trash can");
    ExpectAt(top_left(FindWindow("Kelvadin", nullptr)), {360, 400}, "print utility");
}

TEST_F(DesktopIcons, PositionsAreSavedAtExitAndRestoredAtTheNextStart) {
    start();
    move(icon_of("B:"), 140, 60);
    move(mainState().trashWindow, 310, 410);
    exit_program();
    ASSERT_FALSE(program_running());
    const std::string ini = host_text(settings_file());
    // B: is saved under "Floppy01", the name for slot 1.
    EXPECT_NE(ini.find("Floppy01 Pos = 140,60"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Trash Pos = 310,410"), std::string::npos) << ini;

    start(false);
    ExpectAt(top_left(icon_of("B:")), {140, 60}, "B:");
    // A: was never moved, so it still starts at its default place.
    ExpectAt(top_left(icon_of("A:")), column(1), "A:");
    ExpectAt(top_left(FindWindow("Trash", nullptr)), {310, 410}, "trash can");
}

std::vector<WPARAM>& settings_commands() {
    // A function-local static lets the free window procedure record commands; the case clears it
    // before it starts.
    static std::vector<WPARAM> commands;
    return commands;
}

// Records the wParam of every WM_COMMAND and leaves all messages to DefWindowProc.
LRESULT PrintSettingsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) settings_commands().push_back(wParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(DesktopIcons, TheOpenPrintSettingsWindowIsCancelledWhenThePrintUtilityIsPlaced) {
    settings_commands().clear();
    constexpr HINSTANCE kPeerInstance = 0x0700; // the print utility's own window, no part of the program
    WNDCLASS wc{};
    wc.lpfnWndProc = PrintSettingsProc;
    wc.hInstance = kPeerInstance;
    wc.lpszClassName = "KelvadSettings";
    ASSERT_NE(RegisterClass(&wc), 0);
    // The window must exist before start so that placing the print utility finds it open.
    ASSERT_NE(CreateWindow("KelvadSettings", "Kelvad Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                           100, 0, 0, kPeerInstance, nullptr),
              0);
    start();
    // Exactly one command, IDCANCEL, reaches the settings window, and the print utility is still
    // placed.
    EXPECT_EQ(settings_commands(), std::vector<WPARAM>{IDCANCEL});
    EXPECT_NE(mainState().kelvadWindow, 0);
}

// A companion whose program file is damaged: the box names it, that companion is not placed, and
// the other companion and the drive icons open all the same.
void DesktopIcons::ExpectCompanionReported(const char* stub, const char* message, bool trash) {
    write(drive / "WINDOWS" / stub, "damaged"); // found first, and no program
    start();
    ASSERT_EQ(a.answer("OK"), ""); // the companion's box
    a.idle();
    EXPECT_EQ(boxes_saying(message), 1);
    // The last logged box is the companion's box answered above.
    const auto& box = orv::user::message_box_log().back();
    EXPECT_EQ(box.text, message);
    // Masking with 0xF0 keeps only the icon bits of the box style.
    EXPECT_EQ(box.style & 0xF0u, static_cast<unsigned>(MB_ICONINFORMATION));
    // trash picks which companion must be missing; the other one must still be open.
    EXPECT_EQ(mainState().trashWindow == 0, trash) << message;
    EXPECT_EQ(mainState().kelvadWindow == 0, !trash) << message;
    EXPECT_NE(icon_of("A:"), 0);
    EXPECT_NE(hard_icon(), 0);
}

TEST_F(DesktopIcons, ATrashCanThatCannotStartIsReportedAndTheRestStillOpens) {
    ExpectCompanionReported("TRASH.EXE", "Unable to Load Trash Can", true);
}

TEST_F(DesktopIcons, APrintUtilityThatCannotStartIsReportedAndTheRestStillOpens) {
    ExpectCompanionReported("KELVAD.EXE", "Unable to Load Kelvad", false);
}

TEST_F(DesktopIcons, AnIconHiddenWithTheMinimizedMainWindowIgnoresBeingOpened) {
    start();
    HWND floppy = icon_of("A:");
    menu(CMD_MINIMIZE);
    ASSERT_FALSE(IsWindowVisible(floppy));
    // SC_RESTORE is sent straight to the hidden icon; the path stays "c:\\" and the icon stays
    // minimized and hidden.
    SendMessage(floppy, WM_SYSCOMMAND, SC_RESTORE, 0);
    a.idle();
    EXPECT_EQ(path_control(), "c:\\");
    EXPECT_TRUE(IsIconic(floppy));
    EXPECT_FALSE(IsWindowVisible(floppy));
}

} // namespace
} // namespace program_test
