// Program-wide state of the settings subsystem, in one place so that a test can reset it.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_record.h"

namespace orvantex {

struct SettingsState {
    HighlightColors colours;
    // Where the lists live while the layer has no combo boxes: what the load read is saved back.
};

SettingsState& settingsState();
void ResetSettingsState();

} // namespace orvantex
