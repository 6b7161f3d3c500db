// INSTALL.EXE's resource ids: its dialogs and their controls, icons and strings. Shared by the
// installer's code and its resource script resources/install.rc.
#pragma once

// ---- dialogs
#define DLG_INSTALL_WELCOME     1
#define DLG_INSTALL_INSERT_DISK 2
#define DLG_INSTALL_STATUS      3

// ---- controls
#define IDC_INSTALL_METER       100
#define IDC_INSTALL_DESTINATION 101
#define IDC_INSTALL_TASK        103
#define IDC_INSTALL_ITEM        104
#define IDC_INSTALL_DISK_PATH   105
// The insert-disk dialog's own line for the missing diskette's label.
#define IDC_INSTALL_DISK_LABEL 106

// ---- icons
#define ICON_INSTALL_DISK 11

// ---- strings
#define IDS_INSTALL_NO_MEMORY          1001
#define IDS_INSTALL_NO_SCRIPT          1002
#define IDS_INSTALL_NO_SPACE           1003
#define IDS_INSTALL_NO_DIRECTORY       1004
#define IDS_INSTALL_ASK_CANCEL         1005
#define IDS_INSTALL_CANCELLED          1006
#define IDS_INSTALL_DONE_WITH_GROUP    1009
#define IDS_INSTALL_DONE_WITHOUT_GROUP 1010
#define IDS_INSTALL_NO_COPY_MEMORY     1011
#define IDS_INSTALL_CANNOT_CREATE      1012
#define IDS_INSTALL_NO_BWCC            1013
#define IDS_INSTALL_README_OPEN        1014
#define IDS_INSTALL_README_TOO_LARGE   1015
#define IDS_INSTALL_UNSAFE_SCRIPT      1016
#define IDS_INSTALL_CREATING_DIRS      1017
#define IDS_INSTALL_COPYING            1018
