// The program's shared numbers (resources/orvantex_ids.h), and the few values the main window's
// code needs beyond them: listing attributes and the sizes of its working texts.
#pragma once

#include "resources/orvantex_ids.h"
#include "win16/types.h"

namespace mw {

// Attribute masks of the directory listings.
inline constexpr UINT kListDirectories = 0x0010;
inline constexpr UINT kListHiddenSystem = 0x0006;
inline constexpr UINT kTreeAttributes = 0x8010;   // directories only
inline constexpr UINT kDriveAttributes = 0xC000;  // drives only

// Text sizes: path buffers hold at most 95 characters, the pattern 15, the File box 80.
inline constexpr int kPathSize = 96;
inline constexpr int kFileSpecSize = 16;
inline constexpr int kFileBoxLimit = 80;
// What the platform's directory selection may write: 127 characters and a zero.
inline constexpr int kSelectSize = 128;

}  // namespace mw
