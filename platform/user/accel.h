// Accelerator tables behind HACCEL.
#pragma once

#include "core/resource_accel.h"
#include "win16/windows.h"

namespace orv::user {

const core::AcceleratorTable* accelerator_table(HACCEL accel);
HACCEL add_accelerator_table(core::AcceleratorTable table);
void reset_accelerators();

} // namespace orv::user
