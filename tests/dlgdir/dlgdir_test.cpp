// The directory-list helpers over a real temporary drive: what DlgDirList puts in the list, the
// path control and the spec, which drive and directory it makes current, and what DlgDirSelect
// reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "win16/windows.h"

namespace fs = std::filesystem;

namespace {

// Instance handle that the dialog class is registered under and that every CreateWindow below
// passes, so the class lookup by name finds "DirDialog".
constexpr HINSTANCE kInstance = 0x4321;
constexpr int kList = 100;
constexpr int kCombo = 200;
// Id of the static control that DlgDirList writes the lower-case current path into; tests read it
// back with GetDlgItemText.
constexpr int kPath = 999;

// The dialog's class procedure handles nothing itself: the tests drive its child controls only
// through SendDlgItemMessage and the DlgDir calls.
LRESULT parent_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Mounts C: and D: on two fresh host folders, fills C: with files of each attribute kind, and
// builds a parent window holding a sorted list box, a sorted drop-down combo and a hidden path
// control.
class DirList : public ::testing::Test {
  protected:
    fs::path c_root;
    fs::path d_root;
    HWND dialog = 0;

    void SetUp() override {
        reset_all();
        // The folder names carry the process id, and any leftovers are removed first, so a listing
        // sees only the files created here.
        std::string base =
            (fs::temp_directory_path() / ("orv-dlgdir-" + std::to_string(::getpid()))).string();
        c_root = base + "-c";
        d_root = base + "-d";
        for (const fs::path& p : {c_root, d_root}) {
            fs::remove_all(p);
            fs::create_directories(p);
        }
        orv::dos::mount('C', c_root, orv::dos::DriveKind::Fixed);
        orv::dos::mount('D', d_root, orv::dos::DriveKind::Fixed);
        // Drive numbers count from A as 0, as current_dir's 'A' + DosGetDrive() shows, so 2 makes
        // C: current.
        DosSetDrive(2, nullptr);
        // C:\WINDOWS with a subdirectory and files of every kind.
        fs::create_directories(c_root / "WINDOWS" / "SYSTEM");
        // "SYSTEM/USER.EXE" lands inside the SYSTEM subdirectory, so C:\WINDOWS itself holds five
        // files and one directory.
        for (const char* name : {"WIN.INI", "README", "RO.TXT", "HIDDEN.SYS", "SYS.BIN", "SYSTEM/USER.EXE"})
            std::ofstream(c_root / "WINDOWS" / name) << "x";
        std::ofstream(c_root / "AUTOEXEC.BAT") << "x";
        std::ofstream(d_root / "NOTES.TXT") << "x";
        // DOS attribute bits: 0x01 read-only, 0x02 hidden, 0x04 system; a plain listing with
        // attributes 0 still shows ro.txt but hides the other two.
        ASSERT_EQ(DosSetFileAttr("C:\\WINDOWS\\RO.TXT", 0x01), 0);
        ASSERT_EQ(DosSetFileAttr("C:\\WINDOWS\\HIDDEN.SYS", 0x02), 0);
        ASSERT_EQ(DosSetFileAttr("C:\\WINDOWS\\SYS.BIN", 0x04), 0);

        WNDCLASS wc;
        wc.lpfnWndProc = parent_proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "DirDialog";
        RegisterClass(&wc);
        dialog =
            CreateWindow("DirDialog", "Files", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, kInstance, nullptr);
        // LBS_SORT fixes the expected order: '[' sorts before lower-case letters, so "[..]" and
        // "[system]" precede "readme", and "[-c-]" precedes "[windows]" because '-' < 'w'.
        CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_HASSTRINGS, 10, 10, 150, 200,
                     dialog, static_cast<HMENU>(kList), kInstance, nullptr);
        CreateWindow("ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                     200, 10, 150, 200, dialog, static_cast<HMENU>(kCombo), kInstance, nullptr);
        CreateWindow("Static", "", WS_CHILD, 10, 220, 300, 20, dialog, static_cast<HMENU>(kPath), kInstance,
                     nullptr);
    }
    // Module state is reset before the folders go, so no mounted drive still points at a removed
    // path.
    void TearDown() override {
        reset_all();
        fs::remove_all(c_root);
        fs::remove_all(d_root);
    }
    static void reset_all() {
        orv::session::reset_module();
        orv::dos::reset_module();
        orv::gdi::reset_module();
        orv::core::reset_module();
    }

    // Reads every item's text in index order; `combo` switches to the CB_ messages, otherwise the
    // list box's LB_ messages are used.
    std::vector<std::string> items(int id, bool combo = false) const {
        std::vector<std::string> out;
        LRESULT n = SendDlgItemMessage(dialog, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[64] = {};
            SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    std::string path_text() const {
        char text[80] = {};
        GetDlgItemText(dialog, kPath, text, sizeof text);
        return text;
    }
    // DosGetCurDir(0, ...) gives the current drive's directory without a leading backslash, so it
    // is inserted: drive 2 with "WINDOWS" reads "C:\WINDOWS", and at the root "C:\".
    static std::string current_dir() {
        char cwd[64] = {};
        DosGetCurDir(0, cwd);
        return std::string(1, static_cast<char>('A' + DosGetDrive())) + ":\\" + cwd;
    }
};

using Items = std::vector<std::string>;

// Items come out lower-case, directories in brackets and drives as "[-x-]"; DlgDirList rewrites
// the spec in place to its bare pattern and makes the listed directory current.
TEST_F(DirList, ListsTextsPathAndSpecByAttributeBits) {
    struct Case {
        const char* spec;
        UINT attributes;
        Items expected;
        const char* path;
        const char* spec_after;
        const char* current;
    };
    const Case cases[] = {
        {"C:\\WINDOWS\\*.*", 0, {"readme", "ro.txt", "win.ini"}, "c:\\windows", "*.*", "C:\\WINDOWS"},
        {"C:\\WINDOWS\\*.*",
         DDL_DIRECTORY,
         {"[..]", "[system]", "readme", "ro.txt", "win.ini"},
         "c:\\windows",
         "*.*",
         "C:\\WINDOWS"},
        {"c:\\windows\\*.*",
         DDL_HIDDEN | DDL_SYSTEM,
         {"hidden.sys", "readme", "ro.txt", "sys.bin", "win.ini"},
         "c:\\windows",
         "*.*",
         "C:\\WINDOWS"},
        // The pattern filters directories too, as on the target: "*.INI" lists no "[system]".
        {"C:\\WINDOWS\\*.INI", DDL_DIRECTORY, {"win.ini"}, "c:\\windows", "*.INI", "C:\\WINDOWS"},
        {"C:\\WINDOWS\\*.*",
         DDL_EXCLUSIVE | DDL_DIRECTORY,
         {"[..]", "[system]"},
         "c:\\windows",
         "*.*",
         "C:\\WINDOWS"},
        {"C:\\WINDOWS\\*.*", DDL_EXCLUSIVE | DDL_READONLY, {"ro.txt"}, "c:\\windows", "*.*", "C:\\WINDOWS"},
        {"C:\\WINDOWS\\*.*",
         DDL_EXCLUSIVE | DDL_DRIVES,
         {"[-c-]", "[-d-]"},
         "c:\\windows",
         "*.*",
         "C:\\WINDOWS"},
        {"C:\\*.*",
         DDL_DIRECTORY | DDL_DRIVES,
         {"[-c-]", "[-d-]", "[windows]", "autoexec.bat"},
         "c:\\",
         "*.*",
         "C:\\"},
        {"C:\\WINDOWS\\SYSTEM",
         0,
         {"user.exe"},
         "c:\\windows\\system",
         "*.*",
         "C:\\WINDOWS\\SYSTEM"}, // a directory is entered
        {"C:\\WINDOWS\\", 0, {"readme", "ro.txt", "win.ini"}, "c:\\windows", "*.*", "C:\\WINDOWS"},
        {"D:", 0, {"notes.txt"}, "d:\\", "*.*", "D:\\"},
        {"d:*.txt", 0, {"notes.txt"}, "d:\\", "*.txt", "D:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        ASSERT_EQ(DosSetDrive(2, nullptr), 0);
        ASSERT_EQ(DosChDir("C:\\"), 0);
        char spec[80];
        // DlgDirList writes into the spec, so it needs a writable copy rather than the string
        // literal.
        std::snprintf(spec, sizeof spec, "%s", c.spec);
        EXPECT_NE(DlgDirList(dialog, spec, kList, kPath, c.attributes), 0);
        EXPECT_EQ(items(kList), c.expected);
        EXPECT_EQ(path_text(), c.path);
        EXPECT_STREQ(spec, c.spec_after);
        EXPECT_EQ(current_dir(), c.current);
    }
}

// The steps run in sequence, each moving from where the last one left: from C:\WINDOWS,
// "SYSTEM\*.EXE" enters SYSTEM, ".." returns, "..\*.BAT" reaches C:\, and "\*.*" goes to the
// current drive's root.
TEST_F(DirList, RelativeSpecsMoveFromTheCurrentDirectory) {
    ASSERT_EQ(DosChDir("C:\\WINDOWS"), 0);
    struct Step {
        const char* spec;
        const char* current;
        const char* spec_after;
    };
    const Step steps[] = {
        {"SYSTEM\\*.EXE", "C:\\WINDOWS\\SYSTEM", "*.EXE"},
        {"..", "C:\\WINDOWS", "*.*"}, // the parent, named alone, is entered
        {"..\\*.BAT", "C:\\", "*.BAT"},
        {"windows\\system\\*.*", "C:\\WINDOWS\\SYSTEM", "*.*"},
        {"\\*.*", "C:\\", "*.*"},
        {"", "C:\\", "*.*"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.spec);
        char spec[80];
        std::snprintf(spec, sizeof spec, "%s", s.spec);
        EXPECT_NE(DlgDirList(dialog, spec, kList, kPath, DDL_DIRECTORY), 0);
        EXPECT_EQ(current_dir(), s.current);
        EXPECT_STREQ(spec, s.spec_after);
    }
}

// Each bad spec must fail with 0 and leave the spec, the current directory, the list and the path
// control as the first call set them; "..\..\..\*.*" from C:\WINDOWS climbs past the root.
TEST_F(DirList, InvalidDriveOrDirectoryChangesNothing) {
    ASSERT_EQ(DosChDir("C:\\WINDOWS"), 0);
    char first[] = "*.*";
    ASSERT_NE(DlgDirList(dialog, first, kList, kPath, 0), 0);
    const Items before = items(kList);
    // A zero list id leaves the list as it was and a zero path id leaves the path text alone, but
    // either call still changes the current directory.
    for (const char* bad : {"Q:\\*.*", "C:\\NOPE\\*.*", "D:\\NOPE\\*.*", "..\\..\\..\\*.*", "1:*.*"}) {
        SCOPED_TRACE(bad);
        char spec[80];
        std::snprintf(spec, sizeof spec, "%s", bad);
        EXPECT_EQ(DlgDirList(dialog, spec, kList, kPath, 0), 0);
        EXPECT_STREQ(spec, bad);
        EXPECT_EQ(current_dir(), "C:\\WINDOWS");
        EXPECT_EQ(items(kList), before);
        EXPECT_EQ(path_text(), "c:\\windows");
    }
}

TEST_F(DirList, ZeroIdsSkipTheListOrThePath) {
    SetDlgItemText(dialog, kPath, "untouched");
    char spec[80] = "C:\\WINDOWS\\*.INI";
    EXPECT_NE(DlgDirList(dialog, spec, kList, 0, 0), 0);
    EXPECT_EQ(items(kList), Items{"win.ini"});
    EXPECT_EQ(path_text(), "untouched");
    // Relative to C:\WINDOWS, which the first call made current.
    char spec2[80] = "SYSTEM\\*.*";
    EXPECT_NE(DlgDirList(dialog, spec2, 0, kPath, 0), 0);
    EXPECT_EQ(items(kList), Items{"win.ini"});
    EXPECT_EQ(path_text(), "c:\\windows\\system");
    // A null spec lists the current directory.
    EXPECT_NE(DlgDirList(dialog, nullptr, kList, 0, 0), 0);
    EXPECT_EQ(items(kList), Items{"user.exe"});
}

TEST_F(DirList, SelectReadsTheCurrentItemBack) {
    char spec[80] = "C:\\WINDOWS\\*.*";
    ASSERT_NE(DlgDirList(dialog, spec, kList, kPath, DDL_DIRECTORY | DDL_DRIVES), 0);
    struct Case {
        const char* item;
        const char* out;
        BOOL directory;
    };
    const Case cases[] = {
        {"[..]", "..\\", TRUE},        {"[system]", "system\\", TRUE}, {"[-d-]", "d:", TRUE},
        {"readme", "readme.", FALSE}, // no extension: a dot so that it matches only itself
        {"win.ini", "win.ini", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A start index of -1 makes the search cover the whole list.
        LRESULT index = SendDlgItemMessage(dialog, kList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(c.item));
        ASSERT_NE(index, LB_ERR);
        SendDlgItemMessage(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // The buffer starts filled so the check proves DlgDirSelect overwrote it.
        char out[128] = "junk";
        // TRUE for a directory or drive item, which come back as a relative path ("..\",
        // "system\") or a drive ("d:"); FALSE for a file.
        EXPECT_EQ(DlgDirSelect(dialog, out, kList), c.directory);
        EXPECT_STREQ(out, c.out);
    }
    // The chosen directory, given back to DlgDirList, is entered.
    char chosen[128];
    // The returned "system\" is relative to C:\WINDOWS, which is still current.
    SendDlgItemMessage(dialog, kList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>("[system]"));
    ASSERT_TRUE(DlgDirSelect(dialog, chosen, kList));
    EXPECT_NE(DlgDirList(dialog, chosen, kList, kPath, DDL_DIRECTORY), 0);
    EXPECT_EQ(path_text(), "c:\\windows\\system");
    // An empty list gives an empty text.
    SendDlgItemMessage(dialog, kList, LB_RESETCONTENT, 0, 0);
    char out[128] = "junk";
    EXPECT_FALSE(DlgDirSelect(dialog, out, kList));
    EXPECT_STREQ(out, "");
}

TEST_F(DirList, ComboBoxListsDrivesAndSelectsOne) {
    char spec[80] = "C:\\WINDOWS\\*.*";
    // DDL_EXCLUSIVE with DDL_DRIVES lists only the drives.
    ASSERT_NE(DlgDirListComboBox(dialog, spec, kCombo, kPath, DDL_EXCLUSIVE | DDL_DRIVES), 0);
    EXPECT_EQ(items(kCombo, true), (Items{"[-c-]", "[-d-]"}));
    EXPECT_EQ(path_text(), "c:\\windows");
    EXPECT_NE(SendDlgItemMessage(dialog, kCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>("[-d-]")),
              CB_ERR);
    char out[128];
    EXPECT_TRUE(DlgDirSelectComboBox(dialog, out, kCombo));
    EXPECT_STREQ(out, "d:");

    char files[80] = "*.*";
    // "*.*" with no directory lists C:\WINDOWS, made current by the first call; path id 0 leaves
    // the path text untouched.
    ASSERT_NE(DlgDirListComboBox(dialog, files, kCombo, 0, DDL_DIRECTORY), 0);
    EXPECT_EQ(items(kCombo, true), (Items{"[..]", "[system]", "readme", "ro.txt", "win.ini"}));
    // In the sorted combo list, index 4 is "win.ini", a file, so the selection reads back as
    // FALSE.
    SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 4, 0);
    EXPECT_FALSE(DlgDirSelectComboBox(dialog, out, kCombo));
    EXPECT_STREQ(out, "win.ini");
}

} // namespace
