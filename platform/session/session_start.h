// What a session sets up beside the programs: the shared window classes, the menu code's hooks,
// the shell's view of the built-in modules, and the program stubs on the system drive.
#pragma once

namespace orv::session {

// The parts that live in the window manager and the shell: the control classes ("Button",
// "ListBox", ...), the menu hooks and the lookup of built-in modules' resources for ExtractIcon.
// The session module's reset calls it again (the window manager's reset forgets the classes).
void install_shared_services();

// At session start, once the drives are mounted: the shared services, and a stub in C:\WINDOWS for
// every registered program whose file is missing there, and the files programs bring along.
void prepare_session();

} // namespace orv::session
