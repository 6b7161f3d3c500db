/*
 * Keeps one function-local static SettingsState, built on first use; the reset functions overwrite
 * all of it, or only its colours, with default-constructed values.
 */
#include "settings/settings_state.h"

namespace orvantex {

SettingsState& settingsState() {
    static SettingsState state;
    return state;
}

void ResetSettingsState() {
    settingsState() = SettingsState{};
}

HighlightColors& Highlights() {
    return settingsState().colours;
}

void ResetHighlightColors() {
    settingsState().colours = HighlightColors{};
}

} // namespace orvantex
