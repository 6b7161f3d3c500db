// NOTEPAD.EXE's resource ids, shared by its C++ code and its resource script.
#pragma once

// Resources.
#define NOTEPAD_MENU         1
#define NOTEPAD_ACCELERATORS 1
#define NOTEPAD_FILE_DIALOG  10
#define NOTEPAD_FIND_DIALOG  11

// Menu commands: File 100s, Edit 200s, Search 300s.
#define CMD_NEW        101
#define CMD_OPEN       102
#define CMD_SAVE       103
#define CMD_SAVE_AS    104
#define CMD_EXIT       105
#define CMD_UNDO       201
#define CMD_CUT        202
#define CMD_COPY       203
#define CMD_PASTE      204
#define CMD_DELETE     205
#define CMD_SELECT_ALL 206
#define CMD_FIND       301
#define CMD_FIND_NEXT  302

// The edit control filling the main window.
#define ID_EDIT 1

// The Open and Save As dialog.
#define ID_FILE_NAME 100
#define ID_FILE_PATH 101
#define ID_FILE_LIST 102

// The Find dialog.
#define ID_FIND_TEXT 110
#define ID_FIND_CASE 111

// Strings: captions 1..9, messages 10..
#define STR_APP_NAME         1
#define STR_UNTITLED         2
#define STR_TITLE            3
#define STR_OPEN_CAPTION     4
#define STR_SAVE_AS_CAPTION  5
#define STR_DEFAULT_PATTERN  6
#define STR_SAVE_CHANGES     10
#define STR_TOO_LARGE        11
#define STR_CANNOT_OPEN      12
#define STR_CANNOT_READ      13
#define STR_NOT_FOUND_CREATE 14
#define STR_CANNOT_SAVE      15
#define STR_REPLACE_EXISTING 16
#define STR_CANNOT_FIND      17
#define STR_INVALID_NAME     18
