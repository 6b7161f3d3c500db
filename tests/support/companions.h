// The two companion programs the main program starts beside its window (the trash can and the
// print utility), registered for tests that run the whole program. Register before
// prepare_session(), which writes their stubs.
#pragma once

#include "programs/kelvad/kelvad_module.h"
#include "programs/trash/trash_module.h"

namespace orv_test {

inline void RegisterCompanions() {
    trash::RegisterTrashModule();
    kelvad::RegisterKelvadModule();
}

} // namespace orv_test
