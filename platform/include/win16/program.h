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

// A file the program brings along, kept as one of its resources: the session writes it into the
// Windows directory at start when no file of that name is there (the help viewer's help files).
struct ProgramFile {
    const char* fileName = nullptr;     // "ORVANTEX.HLP"
    const char* resourceType = nullptr; // the resource's type and name in the module's blob
    const char* resourceName = nullptr;
};

struct ProgramModule {
    const char* name = nullptr; // "NOTEPAD": the stub's file name without ".EXE"
    ProgramEntry entry = nullptr;
    std::span<const std::uint8_t> resources; // the compiled resource blob; empty when none
    const char* stubPath = nullptr;          // nullptr: C:\WINDOWS\NAME.EXE
    bool singleInstance = false;             // a second start fails with error 16
    // The first copy also starts the command lines that a second orvantex process on this host
    // hands over; a no-op when the process holds no claim on its system drive (tests).
    bool servesHandedOverCommandLines = false;
    std::span<const ProgramFile> files; // written beside the stubs when missing
};

// Adds the module, or replaces the one registered under the same name. FALSE when it has no name
// or no entry.
BOOL RegisterProgram(const ProgramModule& module);

// Prints "FIXME: text" to the error output the first time this text is reported: a path that is
// not built yet says so, greppably, and goes on to fail visibly.
void DebugFixme(std::string_view text);

// Prints "channel: text" when the channel is switched on (ORVANTEX_DEBUG=channel,...).
void DebugTrace(std::string_view channel, std::string_view text);
