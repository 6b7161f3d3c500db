// PROGMAN.EXE's resource ids, shared by its C++ code and its resource script.
#pragma once

#define PROGMAN_MENU 1
#define PROGMAN_ICON 1

// Menu commands.
#define CMD_OPEN_ITEM 101
#define CMD_EXIT      102

// Strings.
#define STR_APP_TITLE  1
#define STR_CANNOT_RUN 2
