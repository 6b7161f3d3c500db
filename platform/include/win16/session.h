// Modules, instances and program start: the KERNEL calls about running programs.
#pragma once

#include "win16/types.h"

// WinExec answers: an instance handle of 32 or more, or one of these errors.
inline constexpr UINT WINEXEC_OUT_OF_MEMORY = 0;
inline constexpr UINT WINEXEC_FILE_NOT_FOUND = 2;
inline constexpr UINT WINEXEC_PATH_NOT_FOUND = 3;
inline constexpr UINT WINEXEC_BAD_FORMAT = 11;
inline constexpr UINT WINEXEC_SECOND_INSTANCE = 16; // a program that allows one copy only

// WinExec returns an instance handle (32 or more) or an error below 32.
UINT WinExec(LPCSTR commandLine, UINT show);
HMODULE GetModuleHandle(LPCSTR moduleName);
// Copies the full path of the module's file (C:\WINDOWS\NOTEPAD.EXE); returns its length.
int GetModuleFileName(HINSTANCE instanceOrModule, LPSTR out, int max);
int GetModuleUsage(HINSTANCE instanceOrModule);
HTASK GetCurrentTask();
BOOL IsTask(HTASK task);
// Ends the session as the target's Exit Windows did: every top-level window is asked with
// WM_QUERYENDSESSION; when all agree they get WM_ENDSESSION and every program ends. Returns FALSE
// when a window refused.
BOOL ExitWindows(DWORD reserved, UINT returnCode);
