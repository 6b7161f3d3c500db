// The controls module's process-wide state: the private state of every live control, keyed by
// its window. A control's state is made at WM_NCCREATE and dropped at WM_NCDESTROY.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "win16/types.h"

namespace orv::controls {

struct ControlState {
    virtual ~ControlState() = default;
};

struct ModuleState {
    std::unordered_map<HWND, std::unique_ptr<ControlState>> controls;
};

ModuleState& state();

// Registers the global control classes ("Static", "Button", "Edit", "ListBox", "ComboBox",
// "ScrollBar" and the toolkit's "BorBtn", "BorCheck", "BorRadio", "BorShade"). Call it once after
// the window manager starts (and again after it is reset); a second call does nothing.
void register_classes();

// Forgets every control's state (the window manager's reset destroys windows without messages).
void reset_module();

template <class T> T* state_of(HWND hwnd) {
    auto& m = state().controls;
    auto it = m.find(hwnd);
    return it == m.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

template <class T> T& attach_state(HWND hwnd) {
    auto p = std::make_unique<T>();
    T& ref = *p;
    state().controls[hwnd] = std::move(p);
    return ref;
}

void detach_state(HWND hwnd);

} // namespace orv::controls
