// The runtime's own addition to the profile calls of KERNEL (win16/kernel.h): a count that tells
// a program when values it read from WIN.INI may be out of date.
#pragma once

#include "win16/types.h"

// A number that moves whenever the profiles may have changed through the runtime: a write that
// changed a profile, a flush, another Windows directory or profile resolver. It never goes back,
// not even when the runtime starts afresh, so a program may keep values it read from WIN.INI
// together with this number and read them again once it moves. Edits made to the files from
// outside the session are seen by the profile calls, not by this number.
DWORD GetProfileChangeCount();
