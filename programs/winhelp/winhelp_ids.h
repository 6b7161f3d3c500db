// WINHELP.EXE's resource ids, shared by its C++ code and its resource script.
#pragma once

// Resources.
#define WINHELP_MENU          1
#define WINHELP_SEARCH_DIALOG 10
#define WINHELP_OPEN_DIALOG   11

// Menu commands: File 100s, Help 200s.
#define CMD_OPEN         101
#define CMD_EXIT         102
#define CMD_HELP_ON_HELP 201

// The button bar: what each button does is also a command of its own.
#define ID_CONTENTS 301
#define ID_SEARCH   302
#define ID_BACK     303
#define ID_PREVIOUS 304
#define ID_NEXT     305

// The topic view under the buttons.
#define ID_TOPIC 310

// The Search dialog: the keywords and the topics they lead to.
#define ID_SEARCH_LIST 320
#define ID_SEARCH_GOTO 321

// The Open dialog.
#define ID_OPEN_NAME 330

// Strings.
#define STR_APP_NAME      1
#define STR_CANNOT_OPEN   10
#define STR_BAD_FILE      11
#define STR_NO_TOPIC      12
#define STR_NO_KEYWORD    13
#define STR_NOT_SUPPORTED 14
