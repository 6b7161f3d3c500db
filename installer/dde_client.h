// The installer's Program Manager client: one conversation with the DDE server of application
// and topic "PROGMAN", in which it asks for the application's group and one item per [PM Info]
// entry of INSTALL.INF.
//
// Waiting: every command waits for its acknowledgement at most kAckTimeoutMs (10 seconds, long
// enough for a server that writes its group file to a slow diskette, short enough that a server
// that never answers does not hang the installer), and the end of the conversation waits for the
// server's terminate at most kTerminateWaitMs. Both waits take only the client window's DDE and
// timer messages off the queue and block between them (a timer of the client window ends the
// wait), so they work the same under a virtual clock.
#pragma once

#include "win16/windows.h"

namespace install {

// wParam 0, lParam high word = the command block (GMEM_DDESHARE | GMEM_MOVEABLE, the command
// text and its zero). Sent to the client window by UpdateProgramManager; returns 1 for a positive
// acknowledgement, 0 for a negative one, none in time, or no server.
inline constexpr UINT DDEClientExecute = WM_USER + 1000;

inline constexpr UINT kAckTimeoutMs = 10000;
inline constexpr UINT kTerminateWaitMs = 3000;

inline constexpr const char* kDdeClientClass = "DDEClient";

// Registers class "DDEClient" (no class styles, 2 window bytes: the server window).
ATOM RegisterDdeClientClass(HINSTANCE instance);

// Creates the group and its items. 1 when every command sent was acknowledged positively.
BOOL UpdateProgramManager(HINSTANCE instance);

LRESULT DdeClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace install
