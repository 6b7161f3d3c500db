// Program Manager's side of the DDE command interface: service and topic "PROGMAN".
//
// The frame window answers WM_DDE_INITIATE for the service "PROGMAN" (or any service) and the topic
// "PROGMAN" (or any topic) with a sent WM_DDE_ACK carrying new atoms of both names. Each posted
// WM_DDE_EXECUTE is read as a command text (execute_parser.h) and carried out command by command;
// the acknowledgement, posted back with the command block, is positive when every command
// succeeded and negative at the first one that failed (the rest are not run) or when the text is
// malformed (none is run). A WM_DDE_TERMINATE is answered with one. Requests, advises and pokes
// get a negative acknowledgement: the topic has no data items.
#pragma once

#include "execute_parser.h"
#include "progman_state.h"

namespace progman {

// The frame's DDE messages; true when the message was one of them.
bool HandleDdeMessage(Progman& pm, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Carries out one command; false when it failed (an unknown command, wrong arguments, no such
// group or item, a group file that cannot be written).
bool RunCommand(Progman& pm, const ExecuteCommand& command);

} // namespace progman
