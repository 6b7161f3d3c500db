// The program's shared numbers (resources/orvantex_ids.h), and the few values the main window's
// code needs beyond them: listing attributes and the sizes of its working texts.
#pragma once

#include "resources/orvantex_ids.h"
#include "settings/settings.h"
#include "win16/types.h"

namespace orvantex {

namespace mw {

// Attribute masks of the directory listings.
inline constexpr UINT kListDirectories = 0x0010;
inline constexpr UINT kListHiddenSystem = 0x0006;
inline constexpr UINT kTreeAttributes = 0x8010;  // directories only
inline constexpr UINT kDriveAttributes = 0xC000; // drives only

// The combo boxes the settings file fills and saves.
inline constexpr SettingsLists kSettingsLists{IDC_PATTERN_BOX, IDC_PATH_HISTORY_BOX};

// Text sizes: path buffers hold at most 95 characters, the File box and the pattern 80.
inline constexpr int kPathSize = 96;
inline constexpr int kFileBoxLimit = 80;
inline constexpr int kFileSpecSize = kFileBoxLimit + 1;
// What the platform's directory selection may write: 127 characters and a zero.
inline constexpr int kSelectSize = 128;

} // namespace mw

} // namespace orvantex
