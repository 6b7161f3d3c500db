// Drop blocks: what a file manager hands to the window files are dropped on (WM_DROPFILES).
//
// The 16-bit layout: WORD offset of the first path (8), INT16 x, INT16 y of the drop point in the
// target's client coordinates, WORD 1 when the point lies outside the client area (else 0), then the
// paths (ANSI), each ended by a zero byte, and one more zero after the last.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace orv::shell {

inline constexpr WORD kDropHeaderSize = 8;

// A shareable, moveable, zero-filled block holding the paths; 0 when memory fails.
HDROP make_drop_block(const std::vector<std::string>& ansi_paths, POINT point, bool nonclient);

// What a drop block says, read with every offset checked against the block's size. A path without
// its zero ends at the end of the block. nullopt for a block too small for its header or whose first
// path lies outside it.
struct DropContents {
    POINT point;
    bool nonclient = false;
    std::vector<std::string_view> paths; // views into the bytes given
};
std::optional<DropContents> parse_drop_block(std::span<const std::uint8_t> bytes);

// Drops files on a window as the desktop's file manager does: builds the block with the point in the
// target's client coordinates (the non-client flag set when it lies outside the client area), hands
// the block to the target's task and posts WM_DROPFILES. False when the window is gone or memory
// fails.
bool post_drop(HWND target, const std::vector<std::string>& ansi_paths, POINT client_point);

} // namespace orv::shell
