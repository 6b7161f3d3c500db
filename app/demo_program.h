// DEMO.EXE: a small program of the desktop with three overlapped windows, for the automation
// tests and the reference picture of the desktop.
#pragma once

namespace orv::demo {

// Registers the module "DEMO" with the session.
void register_demo();

} // namespace orv::demo
