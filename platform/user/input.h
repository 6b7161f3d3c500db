// Keyboard layout helpers shared by the input code and the automation engine.
#pragma once

#include <array>

#include "win16/user.h"

namespace orv::user {

// The set 1 scan code of a virtual key (0 when the layer does not know it).
int scan_code(int vk);
// The ANSI character a key makes with the given key state (US layout), or -1.
int char_for_key(int vk, const std::array<BYTE, 256>& keys);
// The key (and whether Shift is needed) that types a character; false when no key does.
bool key_for_char(unsigned char ch, int* vk, bool* shift);

} // namespace orv::user
