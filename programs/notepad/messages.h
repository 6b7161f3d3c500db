// Texts from the string table and the one helper that puts a message in front of the user.
#pragma once

#include <string>
#include <string_view>

#include "win16/windows.h"

namespace notepad {

std::string LoadText(HINSTANCE instance, UINT id);
// The string `id` with its "%s" replaced by `name`.
std::string FormatText(HINSTANCE instance, UINT id, std::string_view name);
// Gives the activation back to `owner` after a modal dialog or message box: the layer's
// EndDialog hides the box while its owner is still disabled, which leaves no window active.
void ReactivateOwner(HWND owner);
// A message box captioned "Notepad" with the string `id` about `name`; returns the answer.
int ShowMessage(HWND owner, UINT id, std::string_view name, UINT style);

} // namespace notepad
