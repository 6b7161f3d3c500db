// The end of the session: every program is asked, told, and ended.
#include "session/session_end.h"

#include <vector>

#include "user/task.h"
#include "user/window.h"
#include "win16/session.h"
#include "win16/user.h"

namespace orv::session {

namespace {

bool& ended_flag() {
    static bool ended = false;
    return ended;
}

} // namespace

bool end_session(bool forced) {
    std::vector<HWND> tops = user::top_level_list();
    if (!forced) {
        for (HWND h : tops)
            if (IsWindow(h) && !SendMessage(h, WM_QUERYENDSESSION, 0, 0)) {
                // Those already asked learn that the session goes on.
                for (HWND o : tops) {
                    if (o == h) break;
                    if (IsWindow(o)) SendMessage(o, WM_ENDSESSION, FALSE, 0);
                }
                return false;
            }
    }
    for (HWND h : tops)
        if (IsWindow(h)) SendMessage(h, WM_ENDSESSION, TRUE, 0);
    ended_flag() = true;
    user::Task& me = user::current_task();
    for (user::Task* t : user::all_tasks())
        if (!t->is_driver && t != &me) user::end_task(*t);
    // Programs that quit by themselves before the end are finished but not yet collected.
    user::join_ended_tasks();
    if (!me.is_driver) user::end_task(me); // does not return
    return true;
}

bool session_ended() {
    return ended_flag();
}
void clear_session_ended() {
    ended_flag() = false;
}

} // namespace orv::session

BOOL ExitWindows(DWORD, UINT) {
    return orv::session::end_session(false) ? TRUE : FALSE;
}
