// TRASH.EXE's resource ids, shared by its C++ code and its resource script.
#pragma once

#define TRASH_MENU 1
#define TRASH_ICON 1

// Commands. 102 is also what the file manager sends when it removes its desktop icons.
#define CMD_CLOSE   102
#define CMD_RESTORE 110
#define CMD_EMPTY   111

// The list of trashed files in the opened window.
#define ID_TRASH_LIST 100

// Strings.
#define STR_APP_TITLE      1
#define STR_EMPTY_QUESTION 2
#define STR_NOT_FOUND      3
#define STR_IS_DIRECTORY   4
#define STR_IN_TRASH       5
#define STR_EXISTS         6
#define STR_NO_DIRECTORY   7
#define STR_FAILED         8
