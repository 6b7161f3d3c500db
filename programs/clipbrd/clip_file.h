// The Clipboard file (.CLP): the formats the viewer can show, kept in a file of the viewer's own
// (layout in docs/clipbrd.md). Window-free: the items are plain bytes, as the file holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace clipbrd {

inline constexpr std::string_view kClipFileMagic = "ORVCLIP1";

// One format's data. CF_TEXT and CF_OEMTEXT: the characters without the closing zero.
// CF_BITMAP: width, height, bytes per line (16-bit each), planes and bits per pixel (a byte
// each), then the bits as GetBitmapBits gives them. CF_METAFILEPICT: mapping mode, x and y
// extent (signed 16-bit each), then the metafile's bytes.
struct ClipItem {
    UINT format = 0;
    std::string bytes;
};

std::string EncodeClipFile(const std::vector<ClipItem>& items);
// nullopt when the bytes are not a whole Clipboard file.
std::optional<std::vector<ClipItem>> DecodeClipFile(std::string_view bytes);

} // namespace clipbrd
