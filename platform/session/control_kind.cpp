#include "session/control_kind.h"

#include <strings.h>

#include "user/window.h"
#include "win16/user.h"

namespace orv::session {

bool is_control_of(HWND hwnd, const char* system_class) {
    user::Window* w = user::window(hwnd);
    if (!w) return false;
    if (strcasecmp(w->cls->name.c_str(), system_class) == 0) return true;
    // A copy of a system class registered under another name (ListBox_Zarad) works the same.
    WNDCLASS sys;
    return GetClassInfo(0, system_class, &sys) && w->cls->proc == sys.lpfnWndProc;
}

bool is_button_like(HWND hwnd) {
    for (const char* cls : {"button", "BorBtn", "BorCheck", "BorRadio"})
        if (is_control_of(hwnd, cls)) return true;
    return false;
}

} // namespace orv::session
