// Registration of the control classes as the layer's own global classes.
#include "controls/procs.h"
#include "controls/state.h"
#include "user/window.h"
#include "win16/kernel.h"

namespace orv::controls {

namespace {

// One row of the table: class name, window procedure and extra class style.
struct ClassInfo {
    const char* name;
    WNDPROC proc;
    UINT style;
};

// All classes except Static and BorShade get CS_DBLCLKS, so they receive double-click messages.
constexpr ClassInfo kClasses[] = {
    {"Static", static_proc, 0},
    {"Button", button_proc, CS_DBLCLKS},
    {"ListBox", listbox_proc, CS_DBLCLKS},
    {"Edit", edit_proc, CS_DBLCLKS},
    {"ComboBox", combobox_proc, CS_DBLCLKS},
    {"ScrollBar", scrollbar_proc, CS_DBLCLKS},
    {"BorBtn", bor_button_proc, CS_DBLCLKS},
    {"BorCheck", bor_check_proc, CS_DBLCLKS},
    {"BorRadio", bor_radio_proc, CS_DBLCLKS},
    {"BorShade", bor_shade_proc, 0},
};

// Names are compared case-insensitively, and only against system classes, so an application class
// of the same name does not stop registration.
bool is_registered(const char* name) {
    for (auto& c : user::state().classes)
        if (c->is_system && lstrcmpi(c->name.c_str(), name) == 0) return true;
    return false;
}

} // namespace

void register_classes() {
    for (const auto& c : kClasses) {
        // Calling this again registers none of these classes twice.
        if (is_registered(c.name)) continue;
        WNDCLASS wc;
        // CS_GLOBALCLASS makes the class usable by windows of any module.
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.proc;
        wc.lpszClassName = c.name;
        wc.hCursor = user::system_cursor(IDC_ARROW);
        user::register_system_class(wc);
    }
}

} // namespace orv::controls
