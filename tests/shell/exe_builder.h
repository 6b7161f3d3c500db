// Writes small Windows executables (NE and PE) and icon files with icon resources, so that the
// icon reader is tested on files of each format without third-party binaries.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/types.h"

namespace orv::shell::test {

// One image of an icon: a square filled with `colour`, its top-left pixel transparent.
struct IconSpec {
    int size = 32;
    int bpp = 4; // 1, 4, 8, 24 or 32
    COLORREF colour = 0;
};

using IconGroupSpec = std::vector<IconSpec>; // the images of one icon

// The stored form of an icon image: a bitmap info header with the height doubled, the colour table,
// the colour rows bottom-up, then the AND mask.
std::vector<std::uint8_t> icon_image_bytes(const IconSpec& spec);

// A 16-bit Windows program with the icon groups in this order.
std::vector<std::uint8_t> make_ne(const std::vector<IconGroupSpec>& icons);
// A 32-bit (pe32plus false) or 64-bit Windows program with the icon groups in this order.
std::vector<std::uint8_t> make_pe(const std::vector<IconGroupSpec>& icons, bool pe32plus = false);
// An icon file.
std::vector<std::uint8_t> make_ico(const IconGroupSpec& images);
// A DOS program: an MZ header and nothing Windows knows.
std::vector<std::uint8_t> make_dos_program();

} // namespace orv::shell::test
