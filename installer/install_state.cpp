#include "installer/install_state.h"

namespace install {

namespace {
// The single program-wide instance, which ResetInstallState replaces with default values.
InstallState state;
}

InstallState& installState() {
    return state;
}

void ResetInstallState() {
    state = InstallState{};
}

} // namespace install
