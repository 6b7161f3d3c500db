// The process-wide state of the DOS layer, in one struct, so that reset_module() can return all
// of it to a fresh state between test cases.
#pragma once

#include <array>
#include <memory>

#include "dos/dir_index.h"
#include "dos/drives.h"
#include "dos/faults.h"
#include "dos/file_table.h"
#include "dos/find_cache.h"

namespace orv::dos {

struct DosState {
    std::array<std::unique_ptr<Drive>, 26> drives;
    int current_drive = -1; // 0 = A:
    NameCache names;
    FileTable files;
    FindCache finds;
    FaultState faults;
    WORD last_error = 0;
};

DosState& dos_state();

// Unmounts every drive, closes every file, forgets names, searches and injected faults.
void reset_module();

// Records a failure for DosGetExtendedError and returns the code (0 passes through).
WORD record_error(WORD code);

} // namespace orv::dos
