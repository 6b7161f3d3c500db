// Library modules: the system libraries and KERNEL's heap report, and the toolkit's BWCC.DLL
// loaded from a stub file on the drives, by name and by ordinal.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "dos/drives.h"
#include "dos/state.h"
#include "session/program_search.h"
#include "shell/program_stub.h"
#include "user_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own C: drive, mapped to a temporary folder that already holds WINDOWS\SYSTEM,
// so files written with put and stub are visible to LoadLibrary as DOS files.
class Libraries : public UserTest {
  protected:
    fs::path root;

    // The process id in the folder name keeps concurrent test runs apart, and remove_all clears
    // anything left by an aborted earlier run. DosSetDrive(2) selects C: (0 is A:), and the empty
    // session path leaves only the default search places.
    void SetUp() override {
        UserTest::SetUp();
        orv::dos::reset_module();
        root = fs::temp_directory_path() / ("orv-lib-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "WINDOWS" / "SYSTEM");
        orv::dos::mount('C', root, orv::dos::DriveKind::Fixed);
        DosSetDrive(2, nullptr);
        orv::session::set_session_path("");
    }
    // The DOS state is reset before the folder that C: points at is deleted.
    void TearDown() override {
        UserTest::TearDown();
        orv::dos::reset_module();
        fs::remove_all(root);
    }
    // The parent folders are created first, so any relative path works, and the file is written in
    // binary mode so the bytes land unchanged.
    void put(const std::string& relative, const std::string& content) {
        fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    // Writes the stub text that marks a file as standing for the named module; the later tests
    // show that only such files load, while plain bytes give error 11.
    void stub(const std::string& relative, const std::string& module) {
        put(relative, orv::shell::stub_text(module));
    }

    // The report is reached through KERNEL's export table rather than called directly. If the
    // lookup fails, 0xDEADBEEF comes back, and its high word is not 65535, so the checks fail
    // instead of calling through a null pointer.
    static DWORD heap_report(const char* module) {
        auto report =
            reinterpret_cast<GETHEAPSPACESPROC>(GetProcAddress(GetModuleHandle("KERNEL"), "GETHEAPSPACES"));
        return report ? report(GetModuleHandle(module)) : 0xDEADBEEF;
    }
    // What the program's resource figure computes from the report.
    static DWORD percent_free(DWORD report) { return LOWORD(report) * 100u / HIWORD(report); }
};

// Handles below 32 are error codes, so a real module must be at least 32. Names match without
// regard to case and with or without the .EXE extension.
TEST_F(Libraries, SystemModulesAreAlwaysThereByAnyCase) {
    HMODULE kernel = GetModuleHandle("KERNEL");
    HMODULE gdi = GetModuleHandle("GDI");
    HMODULE user = GetModuleHandle("User");
    EXPECT_GE(kernel, 32);
    EXPECT_GE(gdi, 32);
    EXPECT_GE(user, 32);
    EXPECT_NE(kernel, gdi);
    EXPECT_NE(gdi, user);
    EXPECT_EQ(GetModuleHandle("user"), user);
    EXPECT_EQ(GetModuleHandle("USER.EXE"), user);
    // Loading a system library gives its handle, and freeing it never unloads it.
    EXPECT_EQ(LoadLibrary("kernel"), kernel);
    // Two frees after a single load would take an ordinary library below zero uses; a system
    // module must still answer afterwards.
    FreeLibrary(kernel);
    FreeLibrary(kernel);
    EXPECT_EQ(GetModuleHandle("KERNEL"), kernel);
    char path[80];
    // The reported file name lies in the system directory that SetUp created on C:.
    EXPECT_GT(GetModuleFileName(gdi, path, sizeof path), 0);
    EXPECT_STREQ(path, "C:\\WINDOWS\\SYSTEM\\GDI.EXE");
    // An unknown name gives 0, not an error code.
    EXPECT_EQ(GetModuleHandle("NOSUCH"), 0);
}

// Ordinal 138 names the same export as GETHEAPSPACES, whether it is given as MAKEINTRESOURCE or as
// the "#138" string form. Malformed, unknown and null names give nullptr.
TEST_F(Libraries, ExportsAreFoundByNameWithoutCaseAndByOrdinal) {
    HMODULE kernel = GetModuleHandle("KERNEL");
    FARPROC by_name = GetProcAddress(kernel, "GETHEAPSPACES");
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(GetProcAddress(kernel, "GetHeapSpaces"), by_name);
    EXPECT_EQ(GetProcAddress(kernel, MAKEINTRESOURCE(138)), by_name);
    EXPECT_EQ(GetProcAddress(kernel, "#138"), by_name);
    EXPECT_EQ(GetProcAddress(kernel, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(kernel, MAKEINTRESOURCE(9999)), nullptr);
    EXPECT_EQ(GetProcAddress(kernel, "#"), nullptr);
    EXPECT_EQ(GetProcAddress(kernel, nullptr), nullptr);
    // Exports belong to their module: USER has no heap report, a bad handle has nothing.
    EXPECT_EQ(GetProcAddress(GetModuleHandle("USER"), "GETHEAPSPACES"), nullptr);
    EXPECT_EQ(GetProcAddress(0, "GETHEAPSPACES"), nullptr);
    // 0x7777 is a handle that no module was given.
    EXPECT_EQ(GetProcAddress(0x7777, "GETHEAPSPACES"), nullptr);
    // A looked-up export is the real call.
    auto free_space = reinterpret_cast<DWORD (*)(UINT)>(GetProcAddress(kernel, "GetFreeSpace"));
    ASSERT_NE(free_space, nullptr);
    EXPECT_EQ(free_space(0), GetFreeSpace(0));
}

// Both GDI and USER report a total of 65535 in the high word, and the free low word can never
// exceed it.
TEST_F(Libraries, HeapReportMovesWithWindowsAndDrawingObjects) {
    const DWORD gdi0 = heap_report("GDI");
    const DWORD user0 = heap_report("User");
    EXPECT_EQ(HIWORD(gdi0), 65535);
    EXPECT_EQ(HIWORD(user0), 65535);
    EXPECT_LE(LOWORD(gdi0), 65535);
    EXPECT_EQ(heap_report("KERNEL"), 0u); // no measured heap

    // 300 brushes and 100 windows use up enough heap to lower the free words. The handles are kept
    // so that every object can be released afterwards.
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < 300; ++i)
        brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    std::vector<HWND> windows;
    for (int i = 0; i < 100; ++i)
        windows.push_back(top("w"));
    const DWORD gdi1 = heap_report("GDI");
    const DWORD user1 = heap_report("USER");
    EXPECT_LT(LOWORD(gdi1), LOWORD(gdi0));
    EXPECT_LT(LOWORD(user1), LOWORD(user0));
    // This also checks that the drop is large enough to change the whole-number percentage.
    EXPECT_LT(percent_free(gdi1), percent_free(gdi0));
    // The report and the free-resources figure are one measure.
    EXPECT_EQ(percent_free(gdi1), GetFreeSystemResources(GFSR_GDIRESOURCES));
    EXPECT_EQ(percent_free(user1), GetFreeSystemResources(GFSR_USERRESOURCES));

    // Once every object is gone, the reports return exactly to their starting values, so the
    // measure follows the live objects.
    for (HBRUSH b : brushes)
        DeleteObject(b);
    for (HWND w : windows)
        DestroyWindow(w);
    EXPECT_EQ(heap_report("GDI"), gdi0);
    EXPECT_EQ(heap_report("USER"), user0);
}

// The DOS codes are 3 for a missing folder and 2 for a missing file; both are returned before the
// stub exists.
TEST_F(Libraries, ToolkitLibraryLoadsFromItsFileAndUnloadsAfterItsLastUse) {
    EXPECT_EQ(LoadLibrary("C:\\INSTALL\\BWCC.DLL"), 3); // no such folder
    EXPECT_EQ(LoadLibrary("BWCC.DLL"), 2);              // no such file anywhere
    stub("INSTALL/BWCC.DLL", "BWCC");

    HINSTANCE bwcc = LoadLibrary("C:\\INSTALL\\BWCC.DLL");
    ASSERT_GE(bwcc, 32);
    EXPECT_EQ(GetModuleHandle("BWCC"), bwcc);
    EXPECT_EQ(GetModuleHandle("bwcc.dll"), bwcc);
    // The path matches without regard to case, and the second load returns the same handle, which
    // raises the usage to 2.
    EXPECT_EQ(LoadLibrary("c:\\install\\bwcc.dll"), bwcc);
    EXPECT_EQ(GetModuleUsage(bwcc), 2);
    // Once loaded, its bare name finds it although no file lies on the search path.
    EXPECT_EQ(LoadLibrary("BWCC.DLL"), bwcc);
    EXPECT_EQ(GetModuleUsage(bwcc), 3);
    // This returns the usage to 2, which is what the two final frees rely on.
    FreeLibrary(bwcc);
    char path[80];
    // The file name is the path from the first load, in its original case, not the lower-case path
    // given later.
    GetModuleFileName(bwcc, path, sizeof path);
    EXPECT_STREQ(path, "C:\\INSTALL\\BWCC.DLL");

    struct Export {
        const char* name;
        FARPROC expected;
    };
    // Each named export must be the host's own toolkit function, so a program calling through
    // GetProcAddress reaches the real code.
    const Export exports[] = {
        {"BWCCMessageBox", reinterpret_cast<FARPROC>(&BWCCMessageBox)},
        {"BWCCGetVersion", reinterpret_cast<FARPROC>(&BWCCGetVersion)},
        {"BWCCDefDlgProc", reinterpret_cast<FARPROC>(&BWCCDefDlgProc)},
        {"BWCCDialogBox", reinterpret_cast<FARPROC>(&BWCCDialogBox)},
        {"BWCCCreateDialogParam", reinterpret_cast<FARPROC>(&BWCCCreateDialogParam)},
    };
    for (const Export& e : exports)
        EXPECT_EQ(GetProcAddress(bwcc, e.name), e.expected) << e.name;
    // Ordinal 1 resolves to the version call.
    auto version = reinterpret_cast<WORD (*)()>(GetProcAddress(bwcc, MAKEINTRESOURCE(1)));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), BWCCGetVersion());

    // The first free takes the usage from 2 to 1, so the module stays loaded. The second takes it
    // to 0, which unloads the module and removes its exports.
    FreeLibrary(bwcc);
    EXPECT_EQ(GetModuleHandle("BWCC"), bwcc);
    FreeLibrary(bwcc);
    EXPECT_EQ(GetModuleHandle("BWCC"), 0);
    EXPECT_EQ(GetProcAddress(bwcc, "BWCCMessageBox"), nullptr);
    FreeLibrary(bwcc); // one too many: nothing happens
}

namespace {

// loader_program sets this inside the task, and the test reads it as soon as start_task returns,
// after the task has run up to its first wait.
HINSTANCE g_loaded = 0;

// Loads the toolkit twice, never frees it, and ends at its first message.
int loader_program() {
    // The two loads give the task two uses of its own.
    g_loaded = LoadLibrary("C:\\INSTALL\\BWCC.DLL");
    LoadLibrary("C:\\INSTALL\\BWCC.DLL");
    MSG m;
    // The program waits here until the posted WM_USER arrives, and then it ends.
    GetMessage(&m, 0, 0, 0);
    return 0;
}

} // namespace

// The usage of 3 counts the task's two loads plus the driver's load by bare name. When the task
// ends its two are given back, leaving 1, and the driver's free then unloads the library.
TEST_F(Libraries, LoadsAProgramDidNotFreeAreGivenBackWhenItEnds) {
    stub("INSTALL/BWCC.DLL", "BWCC");
    // Another user (the driver here) keeps the library loaded past the program's end.
    orv::user::Task* t = orv::user::start_task("LOADER", 0x61, 0x62, loader_program);
    ASSERT_GE(g_loaded, 32);
    EXPECT_EQ(LoadLibrary("BWCC"), g_loaded);
    EXPECT_EQ(GetModuleUsage(g_loaded), 3);
    PostAppMessage(t->htask, WM_USER, 0, 0);
    orv::user::idle();
    ASSERT_EQ(t->state, orv::user::TaskState::Finished);
    EXPECT_EQ(GetModuleHandle("BWCC"), g_loaded);
    EXPECT_EQ(GetModuleUsage(g_loaded), 1);
    FreeLibrary(g_loaded);
    EXPECT_EQ(GetModuleHandle("BWCC"), 0);

    // A program that was its only user unloads it by ending.
    t = orv::user::start_task("LOADER", 0x63, 0x64, loader_program);
    ASSERT_NE(GetModuleHandle("BWCC"), 0);
    PostAppMessage(t->htask, WM_USER, 0, 0);
    orv::user::idle();
    EXPECT_EQ(GetModuleHandle("BWCC"), 0);
    EXPECT_EQ(GetProcAddress(g_loaded, "BWCCMessageBox"), nullptr);
}

TEST_F(Libraries, BareNamesAreSearchedLikeProgramsAndOnlyLibraryStubsLoad) {
    stub("WINDOWS/SYSTEM/BWCC.DLL", "BWCC");
    stub("WINDOWS/NOTEPAD.DLL", "NOTEPAD"); // a program's module, not a library
    // A file with no stub text at all.
    put("DATA/PLAIN.DLL", "just bytes");
    // A library stub stored under a non-.DLL extension.
    stub("TOOLS/ODD.LIB", "BWCC");

    struct Case {
        const char* name;
        bool loads;
        HINSTANCE error;
    };
    // Error 11 means the file is found but is not a library, 2 means no file was found, and 3
    // means the folder is missing.
    const Case cases[] = {
        {"BWCC", true, 0}, // ".DLL" added, found in the system directory
        {"bwcc.dll", true, 0},
        {"C:\\WINDOWS\\SYSTEM\\BWCC", true, 0},
        {"C:\\TOOLS\\ODD.LIB", true, 0}, // an explicit extension is taken as it is
        {"NOTEPAD.DLL", false, 11},
        {"C:\\DATA\\PLAIN.DLL", false, 11},
        {"MISSING", false, 2},
        {"C:\\NOWHERE\\BWCC.DLL", false, 3},
        {"", false, 2},
    };
    for (const Case& c : cases) {
        HINSTANCE h = LoadLibrary(c.name);
        if (c.loads) {
            EXPECT_GE(h, 32) << c.name;
            // Freeing each loaded case drops it back to zero uses, which is why BWCC is unloaded
            // at the end.
            FreeLibrary(h);
        } else {
            EXPECT_EQ(h, c.error) << c.name;
        }
    }
    // A null name is answered like a missing file.
    EXPECT_EQ(LoadLibrary(nullptr), 2);
    EXPECT_EQ(GetModuleHandle("BWCC"), 0);
}

// A session reset drops the loaded libraries, but the system modules survive it.
TEST_F(Libraries, ResetForgetsLoadedLibraries) {
    stub("WINDOWS/BWCC.DLL", "BWCC");
    HINSTANCE bwcc = LoadLibrary("BWCC");
    ASSERT_GE(bwcc, 32);
    orv::session::reset_module();
    EXPECT_EQ(GetModuleHandle("BWCC"), 0);
    EXPECT_GE(GetModuleHandle("KERNEL"), 32);
}

} // namespace
