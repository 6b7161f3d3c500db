// Numbers of ORVANTEX.EXE's resources: dialogs, controls, menu commands, strings, icons,
// bitmaps and cursors. Plain #defines so that the resource script and the C++ code share them.
#pragma once

// ---------------------------------------------------------------- icons, bitmaps, cursors
#define ICON_PROGRAM 80 // file cabinet: the program, the main window's class
#define ICON_DETAIL  81 // detail window
#define ICON_VIEW    82 // view window
#define ICON_FLOPPY3 83 // 3.5" drive icon window
#define ICON_FLOPPY5 84 // 5.25" drive icon window
#define ICON_SEARCH  85 // search dialog's class
#define ICON_HARD    86 // hard disk icon window and the clipboard picture window

#define BMP_TILES 20 // 16 x 16 picture tiles of the lists

#define CURSOR_DRAG_ELSEWHERE 72 // drag: not over a target
#define CURSOR_DRAG_ONE       73 // drag: one file over a target
#define CURSOR_DRAG_MANY      71 // drag: several files over a target
#define CURSOR_VIEW           82 // over the file list while the view window is open

// ---------------------------------------------------------------- menus and accelerators
#define MENU_MAIN   80
#define MENU_DETAIL 81
#define MENU_VIEW   82
#define ACCEL_MAIN  80

// ---------------------------------------------------------------- dialogs
#define DLG_MAIN_SMALL        411 // main window, screens up to 500 pixels high
#define DLG_MAIN_LARGE        48  // main window, taller screens
#define DLG_ABOUT             483
#define DLG_FILE_LIST_ZOOM    55
#define DLG_COMPARE_DETAILS   40
#define DLG_CREATE_DIR        41
#define DLG_DATE_TIME_OPTIONS 42
#define DLG_CLIPBOARD_OPTIONS 43
#define DLG_PROGRESS          44
#define DLG_HILIGHT_DETAIL    45
#define DLG_CLIPBOARD_HISTORY 46
#define DLG_PROMPT            47
#define DLG_RENAME            49
#define DLG_SEARCH            50
#define DLG_HILIGHT_MAIN      51
#define DLG_SORT_OPTIONS      52
#define DLG_ATTRIBUTES        53
#define DLG_SEARCH_PROGRESS   54
#define DLG_MOUSE_OPTIONS     56
#define DLG_FILE_OPTIONS      57
#define DLG_DETAIL_BUTTON_BAR 508
#define DLG_FILTER            909

// ---------------------------------------------------------------- main window controls (411 and 48)
#define IDC_OK                 1   // "OK" / "Confirm": enter the File box text
#define IDC_CANCEL             2   // ends an operation mode
#define IDC_FILE_LIST          302 // currentFileList
#define IDC_FILE_SHADE         303
#define IDC_RESOURCES_FRAME    304
#define IDC_DIRECTORY_TREE     305 // DirectoryTree
#define IDC_PATH_HISTORY_BOX   306 // PathHistoryBox
#define IDC_FILE_SPEC_BOX      307 // FileSpecBox, the "File:" box
#define IDC_RULE_SHADE         308
#define IDC_DIRECTORIES_FRAME  309
#define IDC_SELECTION_FRAME    310
#define IDC_DIRECTORY_LABEL    311 // "Directory:" / "Target:"
#define IDC_STATUS_SHADE       312
#define IDC_FILES_FRAME        313 // "Files:" / "Copy Files: " ...
#define IDC_SPEC_DRIVES_FRAME  314
#define IDC_PATTERN_BOX        315 // PatternBox
#define IDC_DRIVE_BOX          316 // DriveBox
#define IDC_TARGET_FRAME       317
#define IDC_OVERWRITE_ALL      318
#define IDC_UPDATE_NEWER       319
#define IDC_REPLACE            320
#define IDC_STATUS_EDGE        321
#define IDC_PATH_SHADE         322
#define IDC_PRESERVE_ATTR      326
#define IDC_TARGET_LIST        349 // TargetList
#define IDC_COMPARE_INFO       346
#define IDC_COMPACT_CORNER     377
#define IDC_DISK_FIGURE        457
#define IDC_MEMORY_FIGURE      458
#define IDC_RESOURCE_FIGURE    459
#define IDC_SOURCE_DIR         570
#define IDC_SOURCE_LABEL       571
#define IDC_STATUS_LINE        700 // StatusLine
#define IDC_SELECTION_INFO_1   888 // SelectionInfo
#define IDC_SELECTION_INFO_2   889
#define IDC_SELECTION_INFO_3   890
#define IDC_FILE_LIST_TWIN     902 // hidden scratch list
#define IDC_PATH_CONTROL       999 // PathControl, hidden
#define IDC_COPY_OPTIONS_FRAME 1231
#define IDC_COPY_OPTIONS_RULE  1232

// Buttons of the main window (their ids are also the commands)
#define IDC_DETAIL    527 // "Detai&l"
#define IDC_DELETE    345 // "Dele&te"
#define IDC_MOVE      332 // "&Move >>"
#define IDC_COPY      330 // "Cop&y >>"
#define IDC_RENAME    783 // "Re&name"
#define IDC_COMPARE   323 // "Com&pare"
#define IDC_SEARCH    324 // "&Search"
#define IDC_RUN       335 // "&Run"
#define IDC_VIEW      348 // "&View"
#define IDC_CLIPBOARD 361 // "Cl&ipboard"
#define IDC_UP        702 // "&UP"

// ---------------------------------------------------------------- menu 80 commands
#define CMD_COPY                512
#define CMD_MOVE                511
#define CMD_DELETE              530
#define CMD_RUN                 513
#define CMD_RENAME              3783
#define CMD_COMPARE             3784
#define CMD_SEARCH              3489
#define CMD_VIEW                3488
#define CMD_SELECT_ALL          3490
#define CMD_MINIMIZE            507
#define CMD_EXIT                501
#define CMD_CREATE_DIR          525
#define CMD_DELETE_CURRENT_DIR  526
#define CMD_FILE_DETAILS        527
#define CMD_COPY_TO_CLIPBOARD   500
#define CMD_CLIPBOARD_HISTORY   537
#define CMD_VIEW_CLIPBOARD      538
#define CMD_FILE_OPTIONS        586
#define CMD_MINI_ICONS          588
#define CMD_INCLUDE_DIRS        347
#define CMD_INCLUDE_HIDDEN      325
#define CMD_MOUSE_OPTIONS       587
#define CMD_CLIPBOARD_OPTIONS   506
#define CMD_HIGHLIGHT_COLORS    5088
#define CMD_FORCE_ICONS_DEFAULT 509
#define CMD_SHOW_ICONS          510
#define CMD_HELP_ON_HELP        999
#define CMD_HELP_INTRODUCTION   900
#define CMD_HELP_INDEX          901
#define CMD_ABOUT               502

// Commands the main window receives from its own code and from other windows
#define CMD_OPEN_IN_EDITOR       992  // double-click action: open the File box's file in the editor
#define CMD_DETAIL_GONE          1026 // the detail window is gone
#define CMD_SEND_PATH_TO_DETAIL  1030
#define CMD_REAPPLY_SELECTED     1032 // re-apply Show Selected Only
#define CMD_VIEW_GONE            1035 // the view window is gone
#define CMD_RECOLOUR_LISTS       5089
#define NOTIFY_REFRESH_SELECTION 509 // notification code of RefreshSelection for list 302

// Commands the main window sends to other windows
#define CMD_SHOW_DIRECTORY   1025 // detail window: show this directory unless it is shown
#define CMD_RELOAD_DIRECTORY 1027 // detail window and search dialog: show it and read it again
#define CMD_NEW_BACKGROUND   1028 // HiLight dialog to the detail window
#define CMD_REFILL_DETAIL    309  // Filter dialog to the detail window
#define CMD_VIEW_CLOSE       300  // view window: close
#define CMD_COMPANION_CLOSE  102  // trash can: close
#define MSG_VIEW_LOAD_FILE   1049 // ViewLoadFile, sent to the view window

#define TIMER_STATUS        1 // StatusTimer on the main window, 5000 ms
#define STATUS_TIMER_PERIOD 5000

// ---------------------------------------------------------------- About box 483
#define IDC_ABOUT_ICON    80
#define IDC_ABOUT_TEXT    509
#define IDC_ABOUT_PICTURE 52
#define IDC_ABOUT_SHADE   81

// ---------------------------------------------------------------- File List Zoom 55
#define IDC_ZOOM_EDIT 102
#define IDC_ZOOM_LIST 101

// ---------------------------------------------------------------- Create Directory 41
#define IDC_CREATEDIR_PROMPT 725
#define IDC_CREATEDIR_LABEL  709
#define IDC_CREATEDIR_NAME   704
#define IDC_CREATEDIR_SHADE1 705
#define IDC_CREATEDIR_SHADE2 706

// ---------------------------------------------------------------- strings
#define IDS_CANT_OPEN_SOURCE      1  // "Can't Open Source File: "
#define IDS_UNEXPECTED_EOF        5  // "Unexpected End of File"
#define IDS_FAILED_CLOSE_SOURCE   7  // "Failed File Close (source)"
#define IDS_DIRECTORY_SINGULAR    12 // "Directory "
#define IDS_NO_DIALOG_MEMORY      17 // "Not enough Memory to Open Dialog Box"
#define IDS_TOO_MANY_TIMERS       18 // "Too many timers in use!"
#define IDS_UNKNOWN_SOURCE        28 // "Unknown"
#define IDS_DIRECTORY_LABEL       31 // "Directory:"
#define IDS_FILES_CAPTION         32 // "Files:"
#define IDS_DEL_FILES             33 // "Del Files: "
#define IDS_TARGET_LABEL          34 // "Target:"
#define IDS_COPY_FILES            35 // "Copy Files: "
#define IDS_MOVE_FILES            36 // "Move Files: "
#define IDS_COPYING_FILES         37 // "Copying Files..."
#define IDS_MOVING_FILES          38 // "Moving Files..."
#define IDS_LIST_BOX_ERROR        39 // "List Box Error"
#define IDS_DIRECTORY_NOT_FOUND   40 // "Directory Not Found"
#define IDS_DIR_NOT_EMPTY         41 // "Directory, Not Empty, Delete all Files?"
#define IDS_ARE_YOU_SURE          42 // "Are you Sure?"
#define IDS_DIR_STILL_NOT_EMPTY   43 // "Directory, Still not Empty, Delete all Directories First!"
#define IDS_CANT_RUN_APPLICATION  44 // "Can't Run Application"
#define IDS_STATUS_BASE           46 // ShowStatus(n) shows string 46 + n
#define IDS_STATUS_SELECT         46
#define IDS_STATUS_CHANGE_DIR     47
#define IDS_STATUS_FILE_SELECTED  48
#define IDS_STATUS_DELETE_MODE    49
#define IDS_STATUS_COPY_MODE      50
#define IDS_STATUS_MOVE_MODE      51
#define IDS_STATUS_DIR_SELECTED   52
#define IDS_DETAIL_CAPTION        53 // "Orvantex Detail - "
#define IDS_DIRECTORIES_PLURAL    54 // "Directories"
#define IDS_CONTAINS              55 // "Contains "
#define IDS_FILES_FOR_TOTAL       56 // " Files for Total of "
#define IDS_BYTES_DOT             57 // " bytes."
#define IDS_BYTES_USED_OUT_OF     58 // " bytes used out of  "
#define IDS_COPY_RENAME           60 // "Cpy>>R&en"
#define IDS_PROBLEM_READING       61 // "Problem Reading File"
#define IDS_VIEW_CAPTION          62 // "Orvantex View - "
#define IDS_CANT_OPEN_EDITOR      63 // "Can't Open Editor "
#define IDS_CANT_CREATE_DIR       64 // "Can't Create Directory"
#define IDS_CURRENT_DIRECTORY     65 // "current directory"
#define IDS_LOCAL_HARD_DRIVES     66 // "local hard drives"
#define IDS_ALL_HARD_DRIVES       67 // "all hard drives"
#define IDS_SEARCHING             68 // "Searching: "
#define IDS_LARGE_FILE            70
#define IDS_MEDIUM_FILE           71
#define IDS_NEW_FILE_AGE          72
#define IDS_OLD_FILE_AGE          73
#define IDS_READ_ONLY_ATTRIBUTE   74
#define IDS_ARCHIVE_ATTRIBUTE     75
#define IDS_HIDDEN_ATTRIBUTE      76
#define IDS_SYSTEM_ATTRIBUTE      77
#define IDS_UNHIGHLIGHTED_FILES   78
#define IDS_BYTES_SUFFIX          79 // " Bytes  "
#define IDS_ENTRIES_SUFFIX        80 // " Entries  "
#define IDS_PATTERN_ALL           81 // "*.*", the first of the five built-in patterns
#define IDS_PATTERN_EXE           82
#define IDS_PATTERN_BAT           83
#define IDS_PATTERN_TXT           84
#define IDS_PATTERN_INI           85
#define IDS_CLIPBOARD_CLASS       86 // "Clipboard"
#define IDS_CLIPBOARD_PROGRAM     87 // "Clipbrd.exe"
#define IDS_DOT_DOT               89 // ".."
#define IDS_HELP_FILE             90 // "orvantex.hlp"
#define IDS_VIEW_TITLE            91 // "File View Window"
#define IDS_DOT                   92 // "."
#define IDS_EXTENSIONS_SECTION    93 // "Extensions"
#define IDS_EXT_BAT               95
#define IDS_EXT_EXE               96
#define IDS_EXT_PIF               97
#define IDS_EXT_COM               98
#define IDS_FORMAT_BITMAP         99 // clipboard history descriptions, 99 to 106
#define IDS_FORMAT_METAFILE       100
#define IDS_FORMAT_SYLK           101
#define IDS_FORMAT_DIF            102
#define IDS_FORMAT_TIFF           103
#define IDS_FORMAT_DIB            104
#define IDS_FORMAT_PALETTE        105
#define IDS_FORMAT_OTHER          106
#define IDS_DEFAULT_EDITOR        112 // "notepad.exe  "
#define IDS_STATUS_COMPARE_FIRST  113 // ShowStatus(67)
#define IDS_STATUS_COMPARE_SECOND 114 // ShowStatus(68)
#define IDS_SELECT_ALL            117 // "Select &All     Alt A"
#define IDS_DESELECT_ALL          118 // "DeSelect &All   Atl A"
#define IDS_NO_FILES_FOUND        119
#define IDS_DELETING_FILES        120 // "Deleting Files ..."
#define IDS_RENAME                121 // "&Rename"
#define IDS_DOESNT_EXIST_CREATE   122
#define IDS_DELETE_ROOT_WARNING   123
#define IDS_FILES_SELECTED        124 // "%i Files Selected."
#define IDS_SELECTED_BYTES        125 // "%s Bytes"
#define IDS_DIRS_SELECTED         126 // "%i Dirs. Selected"
#define IDS_DROP_NO_MEMORY        128
#define IDS_COMPARE_NO_DATE       129 // " "
#define IDS_COMPARE_HEADER        130
#define IDS_END_OF_VIEWED_FILE    137
#define IDS_BACKGROUND            138 // "Background"
#define IDS_VIEW_BUTTON           139 // "&View"
#define IDS_VIEW_OFF              140 // "&V - OFF"
#define IDS_ZIP_NO_END_RECORD     141
#define IDS_ZIP_HEADING           142
#define IDS_ZIP_COLUMNS_1         143
#define IDS_ZIP_COLUMNS_2         144
#define IDS_ZIP_MULTI_DISK        145
#define IDS_ZIP_EMPTY             146
#define IDS_ZIP_TOO_MANY          147
#define IDS_ZIP_SUMMARY           148
#define IDS_ZIP_POSSIBLY_CORRUPT  149
#define IDS_DETAIL_BUTTON         151 // "Detail"
#define IDS_DETAIL_OFF            152 // "D-OFF"

// ---------------------------------------------------------------- Other windows' controls
// Controls of windows that the main window's code addresses (drawing their owner-drawn items,
// routing their keys).
#define IDC_DETAIL_LIST        509 // the detail window's list (class ListBox_Zarad)
#define IDC_SEARCH_WHERE_BOX   102 // search dialog: the drive and directory combo box
#define IDC_SEARCH_RESULT_LIST 404 // search dialog: the list of found files

// ---------------------------------------------------------------- compare details dialog (40)
#define IDC_COMPARE_LINES      100 // one line per selected file: both sides and a marker
#define IDC_COMPARE_SOURCE_DIR 101
#define IDC_COMPARE_TARGET_DIR 102
#define IDC_COMPARE_SHADE      104

// ---------------------------------------------------------------- progress, prompt and new-name dialogs
// Progress dialog 44 (modeless, no owner).
#define IDC_PROGRESS_TITLE         102  // the operation's title, set by the caller
#define IDC_PROGRESS_OVERALL_LABEL 414  // "Overall Operation"
#define IDC_PROGRESS_OVERALL_METER 313  // items done of all items
#define IDC_PROGRESS_DETAIL_LABEL  1241 // "Directory: ..." or "File: ...", hidden until used
#define IDC_PROGRESS_DETAIL_METER  1240 // inside one directory or one large file, hidden until used
#define IDC_PROGRESS_FRAME         101
#define IDC_PROGRESS_RULE          104
// Operation prompt 47: Yes (6), No (7), Cancel (2) and Ignore (5) keep the answer ids.
#define IDC_PROMPT_QUESTION   100
#define IDC_PROMPT_NOTE       1000 // "Note: IGNORE Turns Off prompting for this operation."
#define IDC_PROMPT_NOTE_RULE  1001
#define IDC_PROMPT_FRAME      101
#define IDC_PROMPT_NOTE_FRAME 102
// New-name dialog 49: OK (1) and Cancel (2).
#define IDC_RENAME_OLD_LABEL 601 // "Old Name:"
#define IDC_RENAME_OLD_NAME  602
#define IDC_RENAME_NEW_NAME  611

// ---------------------------------------------------------------- main window commands and modes
#define IDS_CANT_REMOVE_DIR 1601 // "Directory can't be Removed", the directory's path as caption

// ---------------------------------------------------------------- view window and ZIP listing
#define BMP_VIEW_NOTICE 21 // "Viewing First 32K Bytes Only", drawn over a longer file's view

// Menu 82 of the view window
#define CMD_VIEW_TEXT       301
#define CMD_VIEW_HEX        302
#define CMD_VIEW_EDIT       303
#define CMD_VIEW_IMAGE      304 // back to the automatic choice: a ZIP file's listing
#define CMD_VIEW_RUN        305
#define CMD_VIEW_BACK_COLOR 112
#define CMD_VIEW_TEXT_COLOR 113
#define CMD_VIEW_HELP       930 // also the help context of the view window

#define MSG_VIEW_RELOAD_FILE 1050 // ViewReloadFile, posted by the view to itself

#define IDS_ZIP_LISTING_CUT 7201 // the last line of a listing longer than the view holds

// ---------------------------------------------------------------- clipboard history dialog (46)
#define IDC_CLIPHIST_TEXT           420 // the selected text entry, editable ("Top of Stack")
#define IDC_CLIPHIST_LIST           422 // one line per entry
#define IDC_CLIPHIST_SOURCE_HEADING 106 // "[Source of Data]"
#define IDC_CLIPHIST_FRAME          107 // "Top of Clipboard Stack"
#define IDC_CLIPHIST_VIEW           375 // "OK && View"

// ---------------------------------------------------------------- detail window, its bar and Filter dialog
// Commands of the detail window's menu (81) and button bar (508); OK (1) and Cancel (2) keep theirs.
#define CMD_DETAIL_VIEW              99
#define CMD_DETAIL_SELECT_ALL        107
#define CMD_DETAIL_CLOSE             200
#define CMD_DETAIL_SORT_OPTIONS      201
#define CMD_DETAIL_HILIGHT_OPTIONS   208
#define CMD_DETAIL_FILTER            209
#define CMD_DETAIL_ATTRIBUTES        276
#define CMD_DETAIL_CLIPBOARD_OPTIONS 506
#define CMD_DETAIL_FILE_OPTIONS      586
#define CMD_DETAIL_MOUSE_OPTIONS     587
#define CMD_DETAIL_HELP_INDEX        901
#define CMD_DETAIL_HELP              920
#define CMD_DETAIL_DATE_TIME_OPTIONS 5066
#define IDC_DETAIL_FOCUS_CYCLE       106 // the bar's invisible button that hands the focus back
#define HELP_CONTEXT_DETAIL          920
// Filter dialog 909, "Include File Types in Display".
#define IDC_FILTER_HIDDEN      102
#define IDC_FILTER_SYSTEM      103
#define IDC_FILTER_READ_ONLY   104
#define IDC_FILTER_ARCHIVE     105
#define IDC_FILTER_DIRECTORIES 112
#define IDC_FILTER_ATTR_OR     199
#define IDC_FILTER_ATTR_AND    200
#define IDC_FILTER_SMALL       106
#define IDC_FILTER_MEDIUM      107
#define IDC_FILTER_LARGE       108
#define IDC_FILTER_SIZE_OR     299
#define IDC_FILTER_SIZE_AND    300
#define IDC_FILTER_NEW         109
#define IDC_FILTER_NOT_OLD_NEW 110
#define IDC_FILTER_OLD         111
#define IDC_FILTER_AGE_OR      399
#define IDC_FILTER_AGE_AND     400
#define IDC_FILTER_RESTORE     113
// ---------------------------------------------------------------- search dialog and its progress
// Search dialog 50 ("Orvantex Search", class bordlg_search); OK (1), Cancel (2), the "Where" box
// (IDC_SEARCH_WHERE_BOX) and the result list (IDC_SEARCH_RESULT_LIST) keep their ids above.
#define IDC_SEARCH_VIEW        99  // the main window's View command
#define IDC_SEARCH_PATTERN     101 // "Find Files": the name pattern
#define IDC_SEARCH_TEXT        103 // "With Text": the text to look for
#define IDC_SEARCH_SPARE_LIST  104 // a second list at the result list's place, hidden and unused
#define IDC_SEARCH_START       105 // starts the search
#define IDC_SEARCH_CASE        106 // "Case Sensitive Text Search"
#define IDC_SEARCH_SELECT_ALL  107 // selects or deselects every result row
#define IDC_SEARCH_FOUND       110 // number of files found (also in the progress dialog)
#define IDC_SEARCH_CURRENT_DIR 4405
// Progress dialog 54; Cancel (2) stops the search.
#define IDC_SEARCH_PROGRESS_PLACE          111 // "Searching: " and the place
#define IDC_SEARCH_PROGRESS_SEARCHED       113 // files examined, with a text only
#define IDC_SEARCH_PROGRESS_SEARCHED_LABEL 114 // "Files Searched:", hidden without a text

// ---------------------------------------------------------------- option dialogs
// Clipboard Options 43
#define IDC_CLIPOPT_DEPTH     110 // history stack depth, 1 to 99
#define IDC_CLIPOPT_MINIMIZE  503
#define IDC_CLIPOPT_SLASH     504
#define IDC_CLIPOPT_PATH_ONLY 505
// HiLight Options 45 (sizes, ages and colours) and 51 (colours only). The small buttons choose
// a colour; the labels are edit boxes drawn in the colour they stand for.
#define IDC_HILIGHT_OLD_BUTTON       102 // 45 only
#define IDC_HILIGHT_NEW_BUTTON       103 // 45 only
#define IDC_HILIGHT_LARGE_BUTTON     104 // 45 only
#define IDC_HILIGHT_MEDIUM_BUTTON    105 // 45 only
#define IDC_HILIGHT_HIDDEN_BUTTON    108
#define IDC_HILIGHT_SYSTEM_BUTTON    109
#define IDC_HILIGHT_READ_ONLY_BUTTON 110
#define IDC_HILIGHT_ARCHIVE_BUTTON   111
#define IDC_HILIGHT_BACKGROUND       112
#define IDC_HILIGHT_PLAIN_BUTTON     119
#define IDC_HILIGHT_OLD_LABEL        700 // 700 to 703 in 45 only
#define IDC_HILIGHT_NEW_LABEL        701
#define IDC_HILIGHT_LARGE_LABEL      702
#define IDC_HILIGHT_MEDIUM_LABEL     703
#define IDC_HILIGHT_HIDDEN_LABEL     704
#define IDC_HILIGHT_SYSTEM_LABEL     705
#define IDC_HILIGHT_READ_ONLY_LABEL  706
#define IDC_HILIGHT_ARCHIVE_LABEL    707
#define IDC_HILIGHT_PLAIN_LABEL      708
#define IDC_HILIGHT_OLD_DAYS         205 // 45 only
#define IDC_HILIGHT_NEW_DAYS         206
#define IDC_HILIGHT_LARGE_KB         207
#define IDC_HILIGHT_MEDIUM_KB        208
// Sort Options 52: the radio ids are the sort keys the settings keep.
#define IDC_SORT_ALPHABETIC 201
#define IDC_SORT_DATE       202
#define IDC_SORT_SIZE       203
#define IDC_SORT_TYPE       204
#define IDC_SORT_REVERSE    205
// File Manipulation Options 57
#define IDC_FILEOPT_PROMPT_DELETE    540
#define IDC_FILEOPT_PROMPT_OVERWRITE 541
#define IDC_FILEOPT_SELECTED_ONLY    543
#define IDC_FILEOPT_PROMPT_DIRECTORY 549
#define IDC_FILEOPT_PRESERVE_DATE    508
// Mouse Options 56: the radio ids are the double-click actions the settings keep.
#define IDC_MOUSE_COPY_PATH   102
#define IDC_MOUSE_RUN         103
#define IDC_MOUSE_VIEW        104
#define IDC_MOUSE_EDITOR      105
#define IDC_MOUSE_EDITOR_PATH 108
// Date/Time Display Option 42: the radio ids are the date/time options the settings keep.
#define IDC_DATETIME_DEFAULT        99
#define IDC_DATETIME_DEFAULT_SAMPLE 110
#define IDC_DATETIME_MONTH_FIRST_24 100
#define IDC_DATETIME_MONTH_FIRST_12 101
#define IDC_DATETIME_DAY_FIRST_24   102
#define IDC_DATETIME_DAY_FIRST_12   103
// Modify File Attributes 53 (modeless): OK (1) applies, Cancel (2) closes.
#define IDC_ATTR_ARCHIVE   275
#define IDC_ATTR_HIDDEN    276
#define IDC_ATTR_READ_ONLY 277
#define IDC_ATTR_SYSTEM    278
