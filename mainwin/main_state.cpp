// The main window's program-wide state.
#include "mainwin/main_state.h"

#include "win16/windows.h"

namespace orvantex {

MainState& mainState() {
    static MainState state;
    return state;
}

void ResetMainState() {
    MainState& s = mainState();
    if (s.listBrush) DeleteObject(s.listBrush);
    s = MainState{};
}

} // namespace orvantex
