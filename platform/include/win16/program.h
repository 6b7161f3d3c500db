// What a program built into the runtime needs from it besides the Windows calls: registering its
// module (name, entry, resources, stub) and reporting through the runtime's diagnostics.
//
// Programs include only the headers of this folder. A program registers once, before the session
// starts it; the session writes its stub on the system drive and WinExec finds it there.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "win16/types.h"

// The program's WinMain.
using ProgramEntry = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

struct ProgramModule {
    const char* name = nullptr; // "NOTEPAD": the stub's file name without ".EXE"
    ProgramEntry entry = nullptr;
    std::span<const std::uint8_t> resources; // the compiled resource blob; empty when none
    const char* stubPath = nullptr;          // nullptr: C:\WINDOWS\NAME.EXE
    bool singleInstance = false;             // a second start fails with error 16
    // The first copy also starts the command lines that a second orvantex process on this host
    // hands over; a no-op when the process holds no claim on its system drive (tests).
    bool servesHandedOverCommandLines = false;
};

// Adds the module, or replaces the one registered under the same name. FALSE when it has no name
// or no entry.
BOOL RegisterProgram(const ProgramModule& module);

// Prints "FIXME: text" to the error output the first time this text is reported: a path that is
// not built yet says so, greppably, and goes on to fail visibly.
void DebugFixme(std::string_view text);

// Prints "channel: text" when the channel is switched on (ORVANTEX_DEBUG=channel,...).
void DebugTrace(std::string_view channel, std::string_view text);
