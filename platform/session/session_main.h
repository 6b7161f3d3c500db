// The orvantex program: command line, configuration, drives, display, and the session loop.
#pragma once

namespace orv::session {

// Runs a whole session; returns the process exit code.
int run_main(int argc, char** argv);

} // namespace orv::session
