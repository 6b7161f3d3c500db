// A fresh layer for each shell test: C: mounted on a temporary folder (with C:\WINDOWS\WIN.INI),
// and a recording window class.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "gdi/state.h"
#include "shell/shell_state.h"
#include "user/module.h"
#include "user/task.h"
#include "win16/windows.h"

namespace orv::shell::test {

namespace fs = std::filesystem;

// Makes a unique folder from the mkdtemp pattern when constructed, and removes it with everything
// in it when destroyed; if mkdtemp fails, path_ stays empty.
class TempDir {
  public:
    TempDir() {
        std::string templ = (fs::temp_directory_path() / "orvshell-XXXXXX").string();
        if (char* made = mkdtemp(templ.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    // Copying is deleted so that only one object ever removes the folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline void write_host_file(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    // Parent folders are created first, so tests can write to paths such as root/WINDOWS/... that
    // do not exist yet.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void write_host_file(const fs::path& p, const std::string& text) {
    write_host_file(p, std::vector<std::uint8_t>(text.begin(), text.end()));
}

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A single function-local log shared by every test; reset_layer clears it, so entries never carry
// over from one test to the next.
inline std::vector<Received>& received() {
    static std::vector<Received> log;
    return log;
}

// The layer's modules in the order their handles depend on each other: the clipboard's data first,
// then tasks and windows, then drawing objects and memory.
inline void reset_layer() {
    reset_module();
    user::reset_module();
    gdi::reset_module();
    dos::reset_module();
    core::reset_module();
    received().clear();
}

class ShellTest : public ::testing::Test {
  public:
    // The instance handle under which every class and window in these tests is registered.
    static constexpr HINSTANCE kInstance = 0x4321;

  protected:
    void SetUp() override {
        // The layer is reset both before and after each test, so a test that stops midway leaves
        // no state for the next one.
        reset_layer();
        root = tmp.path() / "c";
        fs::create_directories(root);
        // C: maps onto root, a subfolder of the temporary folder; the test stops here if mounting
        // fails.
        ASSERT_TRUE(dos::mount('C', root, dos::DriveKind::Fixed, "SYSTEM"));
        dos::install_profile_resolver();
    }
    void TearDown() override { reset_layer(); }

    static ATOM register_class(const char* name, WNDPROC proc) {
        WNDCLASS wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = name;
        return RegisterClass(&wc);
    }
    // An overlapped top-level window owned by kInstance, 200 by 150 at (10,10), with no parent and
    // no menu.
    static HWND top(const char* cls, const char* title) {
        return CreateWindow(cls, title, WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, 0, 0, kInstance, nullptr);
    }

    // tmp is constructed with the fixture, before SetUp runs, so SetUp can derive root from its
    // path.
    TempDir tmp;
    fs::path root;
};

} // namespace orv::shell::test
