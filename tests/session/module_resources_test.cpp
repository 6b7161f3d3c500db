// A program module's compiled resources reach every running instance of it and its module handle.
#include <filesystem>
#include <unistd.h>

#include <orvrc/resprog.h>

#include "dos/drives.h"
#include "dos/state.h"
#include "session/modules.h"
#include "user_fixture.h"

namespace fs = std::filesystem;

namespace {

// Records what one instance of the program saw from its own resources when it started.
struct Probe {
    HINSTANCE instance = 0;
    std::string greeting;
    bool dialog_found = false;
};
// A function-local static, so the vector exists before its first use; SetUp clears it for each
// test.
std::vector<Probe>& probes() {
    static std::vector<Probe> v;
    return v;
}

// Posting quit on WM_DESTROY ends the instance's message loop, so closing its window finishes the
// instance.
LRESULT stay_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Reads its own resources by its instance handle; "stay" keeps it running with a window.
int resprog_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int) {
    // String 1 and dialog 7 are looked up through the instance handle that the program was given,
    // not through the module handle.
    Probe p;
    p.instance = instance;
    char text[64] = {};
    LoadString(instance, 1, text, sizeof text);
    p.greeting = text;
    p.dialog_found = FindResource(instance, MAKEINTRESOURCE(7), RT_DIALOG) != 0;
    probes().push_back(p);
    // Without "stay" the program returns at once, before it makes any window.
    if (std::string(command_line) != "stay") return 0;
    // Only the first instance registers the class; a later instance, which has a previous
    // instance, uses that same class.
    if (!previous) {
        WNDCLASS wc;
        wc.lpfnWndProc = stay_proc;
        wc.hInstance = instance;
        wc.lpszClassName = "ResProg";
        RegisterClass(&wc);
    }
    CreateWindow("ResProg", "ResProg", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, 0, 0, instance, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

class ModuleResources : public UserTest {
  protected:
    fs::path root;
    void SetUp() override {
        UserTest::SetUp();
        orv::dos::reset_module();
        root = fs::temp_directory_path() / ("orv-res-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        orv::dos::mount('C', root, orv::dos::DriveKind::Fixed);
        DosSetDrive(2, nullptr);
        probes().clear();
        // The module is registered together with its compiled resource blob, and resources is set
        // to that blob's data.
        orv::session::ModuleInfo info;
        info.name = "RESPROG";
        info.entry = resprog_main;
        info.resource_blob = orv::resources::resprog();
        info.resources = info.resource_blob.data();
        orv::session::register_module(info);
    }
    void TearDown() override {
        UserTest::TearDown();
        orv::dos::reset_module();
        fs::remove_all(root);
    }
};

// Two instances run at once, and each must have read string 1 and found dialog 7.
TEST_F(ModuleResources, EveryInstanceAndTheModuleHandleReachTheResources) {
    UINT first = WinExec("RESPROG stay", SW_SHOWNORMAL);
    ASSERT_GE(first, 32u);
    UINT second = WinExec("RESPROG stay", SW_SHOWNORMAL);
    ASSERT_GE(second, 32u);
    ASSERT_EQ(probes().size(), 2u);
    for (const Probe& p : probes()) {
        EXPECT_EQ(p.greeting, "Greetings from the module") << p.instance;
        EXPECT_TRUE(p.dialog_found) << p.instance;
    }
    // Another program (here the test driver) reads them by the module's handle or an instance.
    HMODULE module = GetModuleHandle("RESPROG");
    ASSERT_NE(module, 0);
    char text[64] = {};
    // 13 is the length of "Second string", without its terminating zero.
    EXPECT_EQ(LoadString(module, 2, text, sizeof text), 13);
    EXPECT_STREQ(text, "Second string");
    // 25 is the length of "Greetings from the module", read here through the second instance's
    // handle.
    EXPECT_EQ(LoadString(static_cast<HINSTANCE>(second), 1, text, sizeof text), 25);

    // When the last instance ends the module goes, and its resources with it.
    while (HWND w = FindWindow("ResProg", nullptr)) {
        // Each pass closes one window and lets its instance run until it ends; FindWindow then
        // picks the next window.
        PostMessage(w, WM_CLOSE, 0, 0);
        orv::user::idle();
    }
    // A final idle lets the last instance finish before the module is checked.
    orv::user::idle();
    EXPECT_EQ(GetModuleHandle("RESPROG"), 0);
    // A stale module handle now reads no string.
    EXPECT_EQ(LoadString(module, 2, text, sizeof text), 0);
}

} // namespace
