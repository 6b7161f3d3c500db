// KELVAD.EXE's resource ids, shared by its C++ code and its resource script.
#pragma once

#define KELVAD_ICON            1
#define KELVAD_SETTINGS_DIALOG 10

// The settings window ("Kelvad Settings"): OK and Cancel are the system's ids 1 and 2.
#define ID_FOLDER     101
#define ID_FORMAT_PDF 102
#define ID_FORMAT_PS  103

// Strings.
#define STR_APP_TITLE    1
#define STR_NOT_TEXT     2
#define STR_CANNOT_READ  3
#define STR_CANNOT_WRITE 4
#define STR_BAD_FOLDER   5
