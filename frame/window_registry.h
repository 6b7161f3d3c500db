// The program's windows as the others and the message loop find them: by role, as modeless
// dialogs, and by the keyboard routes they ask for. A window adds itself when it is made and
// takes itself out when it goes, so that adding a window never means editing this layer.
#pragma once

#include <string_view>
#include <vector>

#include "win16/types.h"

namespace orvantex {

// The open window that plays `role` ("Detail", "Search" ...), 0 when none is open. Setting 0
// forgets the role. A window that has been destroyed since reads as 0.
void SetProgramWindow(std::string_view role, HWND window);
HWND ProgramWindow(std::string_view role);

// The modeless dialogs that the message loop offers each message to (IsDialogMessage), in the
// order they were added. Adding a dialog twice keeps its first place.
void AddModelessDialog(HWND dialog);
void RemoveModelessDialog(HWND dialog);
// The dialogs still open, in order.
std::vector<HWND> ModelessDialogs();

// While `window` itself holds the focus the program's accelerators stay off: it handles those
// keys on its own (the detail window's frame).
void KeepAcceleratorsOff(HWND window);
bool AcceleratorsOffFor(HWND focus);
// Tab pressed in `from` also moves the focus to `to` (the detail window's button bar leads into
// its list); the key still goes on to the dialogs.
void ForwardTab(HWND from, HWND to);
HWND TabTarget(HWND from);

// Forgets every window a window of `owner`'s tree added (roles, dialogs and routes).
void ForgetWindowsOf(HWND owner);
// Forgets everything, as at program start.
void ResetWindowRegistry();

} // namespace orvantex
