// Ending the session as Windows ended: WM_QUERYENDSESSION to every top-level window, then
// WM_ENDSESSION, then every program task ends.
#pragma once

namespace orv::session {

// Returns false when a window refused (only when not forced). Called from a program task that
// takes part, it ends that task too and does not return.
bool end_session(bool forced);
// Whether a session end has run since the last reset (the display loop and scripts stop then).
bool session_ended();
void clear_session_ended();

} // namespace orv::session
