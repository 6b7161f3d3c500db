// CLIPBRD.EXE's resource ids, shared by its C++ code and its resource script.
#pragma once

// Resources.
#define CLIPBRD_MENU         1
#define CLIPBRD_ACCELERATORS 1
#define CLIPBRD_FILE_DIALOG  10

// Menu commands: File 100s, Edit 200s, Display 300s (the display commands are the formats).
#define CMD_OPEN            101
#define CMD_SAVE_AS         102
#define CMD_EXIT            103
#define CMD_DELETE          201
#define CMD_DISPLAY_AUTO    300
#define CMD_DISPLAY_TEXT    301
#define CMD_DISPLAY_BITMAP  302
#define CMD_DISPLAY_PICTURE 303

// The file dialog.
#define ID_FILE_NAME 100
#define ID_FILE_PATH 101

// Strings.
#define STR_APP_NAME        1
#define STR_OPEN_CAPTION    2
#define STR_SAVE_AS_CAPTION 3
#define STR_CLEAR_QUESTION  10
#define STR_CANNOT_SHOW     11
#define STR_CANNOT_SAVE     12
#define STR_CANNOT_OPEN     13
#define STR_NOT_CLIP_FILE   14
#define STR_REPLACE         15
#define STR_NOTHING_TO_SAVE 16
#define STR_REPLACE_CONTENT 17
#define STR_OWNER_DISPLAY   18
