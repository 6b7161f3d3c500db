// A fresh layer for each test of the tiles and the icon cache: C: on a temporary folder, the tile
// bitmap attached to the program's instance and loaded, and the cache's state forgotten.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <orvrc/orvantex.h>

#include "core/core_state.h"
#include "core/resource_table.h"
#include "detail/tile_state.h"
#include "detail/tiles.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/frame_state.h"
#include "gdi/state.h"
#include "shell/shell_state.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace tiles_test {

namespace fs = std::filesystem;

inline constexpr HINSTANCE kInstance = 0x0480;

using orv_test::TempFolder;

inline void write_file(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads pixels of a bitmap through a memory DC of its own.
inline COLORREF bitmap_pixel(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

inline std::vector<std::uint8_t> bitmap_bits(HBITMAP bitmap) {
    BITMAP info;
    GetObject(bitmap, sizeof info, &info);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight);
    GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

class TileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
        frameState().appInstance = kInstance;
        ASSERT_NE(LoadTileBitmap(), 0);
    }
    void TearDown() override { reset_all(); }

    static void reset_all() {
        ResetTileState();
        ResetFrameState();
        orv::user::reset_message_boxes();
        orv::shell::reset_module();
        orv::user::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    TempFolder tmp;
    fs::path drive;
};

} // namespace tiles_test
