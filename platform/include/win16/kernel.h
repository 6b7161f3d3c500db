// KERNEL: the clock, memory blocks, atoms, text helpers and profile files.
#pragma once

#include "win16/types.h"

// Milliseconds since the session started, wrapping after about 49.7 days.
DWORD GetTickCount();
DWORD GetCurrentTime();
