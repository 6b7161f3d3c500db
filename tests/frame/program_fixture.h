// A fresh program environment per test: drive C: on a temporary folder with C:\WINDOWS and its
// WIN.INI, the program's string texts attached to its instance, and the frame's state reset.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <orvrc/program_strings.h>

#include "core/core_state.h"
#include "core/resource_table.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/frame_state.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "user/msgbox.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace program_test {

namespace fs = std::filesystem;

inline constexpr HINSTANCE kInstance = 0x0480;

using orv_test::TempFolder;

using orv_test::read_bytes;
using orv_test::write_bytes;

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::program_strings()));
        frameState().appInstance = kInstance;
    }
    void TearDown() override { reset_all(); }

    static void reset_all() {
        ResetFrameState();
        orv::user::reset_message_boxes();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    fs::path windows() const { return drive / "WINDOWS"; }

    TempFolder tmp;
    fs::path drive;
};

} // namespace program_test
