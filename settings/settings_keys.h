// The keys of the settings file's key block, in the order in which the file holds them.
#pragma once

#include <array>
#include <string_view>

#include "settings/settings_record.h"

namespace orvantex {

struct SettingsKey {
    std::string_view key;                        // the text searched for; the value follows it
    std::string_view line;                       // the line template the saver writes
    INT16 SettingsRecord::*field = nullptr;      // an integer key, or
    COLORREF HighlightColors::*colour = nullptr; // a colour key
    LONG whenMissing = 0;                        // stored when the key is missing or its value reads as -1
};

inline constexpr std::string_view kSectionKey = "[orvantex]";

// Thirty-four keys from "PathName =" to "Show Icons = ".
const std::array<SettingsKey, 34>& SettingsKeys();

// The defaults of every field and colour (the editor path excepted: it comes from the string
// table), an empty stack and no path block.
void SetSettingsDefaults(SettingsRecord& record, HighlightColors& colours);

} // namespace orvantex
