// The standard controls (static, button, edit, list box, combo box, scroll bar) and the
// owner-draw protocol, as the programs see them. Message numbers, style bits and notification
// codes are the target's values.
#pragma once

#include "win16/user.h"

// ---- WM_CTLCOLOR: lParam = MAKELPARAM(control, type) -----------------------------------------
inline constexpr WORD CTLCOLOR_MSGBOX = 0;
// These are consecutive kinds, not flags, so they are compared with ==. MAKELPARAM(control,
// CTLCOLOR_BTN) puts 3 in the high word, and the handler reads that back to choose colours for
// that kind of control.
inline constexpr WORD CTLCOLOR_EDIT = 1;
inline constexpr WORD CTLCOLOR_LISTBOX = 2;
inline constexpr WORD CTLCOLOR_BTN = 3;
inline constexpr WORD CTLCOLOR_DLG = 4;
inline constexpr WORD CTLCOLOR_SCROLLBAR = 5;
inline constexpr WORD CTLCOLOR_STATIC = 6;

// The WM_GETDLGCODE answers (DLGC_*) are declared with the dialog manager in win16/dialogs.h.

// ---- Owner draw ------------------------------------------------------------------------------
inline constexpr UINT ODT_MENU = 1;
// The CtlType of the four structures below; each is a kind compared with ==, not a bit.
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;

// itemAction bits, of which one request can carry several: ODA_DRAWENTIRE asks for the whole item,
// while ODA_SELECT and ODA_FOCUS report that only the selection or focus state changed, so a
// handler tests each bit.
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;

// itemState bits are independent flags that can be set together; for example, 0x0011 is a selected
// item that has the focus.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;

// Item data is pointer-wide: programs keep record addresses in it.
using ITEMDATA = std::intptr_t;

// Filled in for each owner-drawn item to paint: the handler draws into hDC within rcItem, reading
// itemAction for ODA_ bits and itemState for ODS_ bits.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0; // 0xFFFF (-1) for an empty list that has the focus
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = 0;
    HDC hDC = 0;
    // The item's area, in hDC's coordinates.
    RECT rcItem;
    ITEMDATA itemData = 0;
};
// The answer travels back in itemWidth and itemHeight, which the owner sets before it returns.
struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0; // 0xFFFF asks for the selection field of a combo box
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ITEMDATA itemData = 0;
};
// Tells the owner that an item is leaving the control, with itemData so the owner can release what
// it refers to.
struct DELETEITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    HWND hwndItem = 0;
    ITEMDATA itemData = 0;
};
// Two items for the owner to order, each with its index and its pointer-wide data.
struct COMPAREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    HWND hwndItem = 0;
    UINT itemID1 = 0;
    ITEMDATA itemData1 = 0;
    UINT itemID2 = 0;
    ITEMDATA itemData2 = 0;
};

// ---- Static ----------------------------------------------------------------------------------
inline constexpr DWORD SS_LEFT = 0x00;
// SS_LEFT to SS_LEFTNOWORDWRAP are kinds held as one number, not separate flags. SS_ICON (0x03)
// contains SS_CENTER's bit 0x01, so a static's kind is compared as a whole value and is not
// bit-tested.
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_ICON = 0x03;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_GRAYFRAME = 0x08;
inline constexpr DWORD SS_WHITEFRAME = 0x09;
inline constexpr DWORD SS_SIMPLE = 0x0B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
// A flag at 0x80, clear of every kind value, so it combines with any of them.
inline constexpr DWORD SS_NOPREFIX = 0x80;

// Numbers from WM_USER up are reused by every class. STM_SETICON, BM_GETCHECK, EM_GETSEL,
// CB_GETEDITSEL and SBM_SETPOS are all WM_USER + 0, so a message means nothing without the
// receiving window's class.
inline constexpr UINT STM_SETICON = WM_USER + 0;
inline constexpr UINT STM_GETICON = WM_USER + 1;

// ---- Button ----------------------------------------------------------------------------------
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
// Button kinds are values, like the static ones: BS_AUTOCHECKBOX (0x03) contains
// BS_DEFPUSHBUTTON's bit 0x01, so the kind is compared as a whole.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_CHECKBOX = 0x02;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x03;
inline constexpr DWORD BS_RADIOBUTTON = 0x04;
inline constexpr DWORD BS_3STATE = 0x05;
inline constexpr DWORD BS_AUTO3STATE = 0x06;
inline constexpr DWORD BS_GROUPBOX = 0x07;
inline constexpr DWORD BS_USERBUTTON = 0x08;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
inline constexpr DWORD BS_OWNERDRAW = 0x0B;
// A flag above the kind values that combines with any of them.
inline constexpr DWORD BS_LEFTTEXT = 0x20;

inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;

// Button notification codes are values, not bits, and BN_CLICKED is 0.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_PAINT = 1;
inline constexpr WORD BN_HILITE = 2;
inline constexpr WORD BN_UNHILITE = 3;
inline constexpr WORD BN_DISABLE = 4;
inline constexpr WORD BN_DOUBLECLICKED = 5;

// BM_GETSTATE bits: the check state in the low two bits, then pushed and focused.
inline constexpr UINT BST_UNCHECKED = 0x0000;
// A checked, pushed and focused button reads 0x000D. BST_INDETERMINATE is the value 2 of the
// two-bit check state and is never combined with BST_CHECKED.
inline constexpr UINT BST_CHECKED = 0x0001;
inline constexpr UINT BST_INDETERMINATE = 0x0002;
inline constexpr UINT BST_PUSHED = 0x0004;
inline constexpr UINT BST_FOCUS = 0x0008;

// ---- Edit ------------------------------------------------------------------------------------
inline constexpr DWORD ES_LEFT = 0x0000;
// ES_LEFT, ES_CENTER and ES_RIGHT are a value in the low two bits, with ES_LEFT being 0, so
// alignment is read by comparing those bits. The styles from ES_MULTILINE up are independent
// flags.
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_GETRECT = WM_USER + 2;
inline constexpr UINT EM_SETRECT = WM_USER + 3;
inline constexpr UINT EM_SETRECTNP = WM_USER + 4;
inline constexpr UINT EM_SCROLL = WM_USER + 5;
inline constexpr UINT EM_LINESCROLL = WM_USER + 6;
inline constexpr UINT EM_GETMODIFY = WM_USER + 8;
inline constexpr UINT EM_SETMODIFY = WM_USER + 9;
inline constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
inline constexpr UINT EM_LINEINDEX = WM_USER + 11;
// EM_LINELENGTH (WM_USER + 17) is the same number as LB_GETSELCOUNT, another case where only the
// class tells the messages apart.
inline constexpr UINT EM_LINELENGTH = WM_USER + 17;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
inline constexpr UINT EM_GETLINE = WM_USER + 20;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_CANUNDO = WM_USER + 22;
inline constexpr UINT EM_UNDO = WM_USER + 23;
inline constexpr UINT EM_FMTLINES = WM_USER + 24;
inline constexpr UINT EM_LINEFROMCHAR = WM_USER + 25;
inline constexpr UINT EM_SETTABSTOPS = WM_USER + 27;
inline constexpr UINT EM_SETPASSWORDCHAR = WM_USER + 28;
inline constexpr UINT EM_EMPTYUNDOBUFFER = WM_USER + 29;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = WM_USER + 30;
inline constexpr UINT EM_SETREADONLY = WM_USER + 31;
inline constexpr UINT EM_GETPASSWORDCHAR = WM_USER + 34;

// Edit notifications step through the high byte: focus, change and update each take their own
// 0x0100 step. The error and scroll codes share 0x05 and 0x06 there and differ in the low byte.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_ERRSPACE = 0x0500;
inline constexpr WORD EN_MAXTEXT = 0x0501;
inline constexpr WORD EN_HSCROLL = 0x0601;
inline constexpr WORD EN_VSCROLL = 0x0602;

// ---- List box --------------------------------------------------------------------------------
inline constexpr DWORD LBS_NOTIFY = 0x0001;
// Each list box style is a single independent bit, unlike the static and button kinds.
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
// Mixes list styles with window styles from user.h: the list part is 0x0003, and the WS_VSCROLL
// and WS_BORDER bits are added to it.
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// LB_ADDSTRING (WM_USER + 1) has the same number as BM_SETCHECK, EM_SETSEL and SBM_GETPOS.
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETSEL = WM_USER + 6;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETSEL = WM_USER + 8;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT LB_DIR = WM_USER + 14;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;
inline constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
inline constexpr UINT LB_GETSELITEMS = WM_USER + 18;
inline constexpr UINT LB_SETTABSTOPS = WM_USER + 19;
inline constexpr UINT LB_GETHORIZONTALEXTENT = WM_USER + 20;
inline constexpr UINT LB_SETHORIZONTALEXTENT = WM_USER + 21;
inline constexpr UINT LB_SETCOLUMNWIDTH = WM_USER + 22;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMRECT = WM_USER + 25;
inline constexpr UINT LB_GETITEMDATA = WM_USER + 26;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 27;
inline constexpr UINT LB_SELITEMRANGE = WM_USER + 28;
inline constexpr UINT LB_SETCARETINDEX = WM_USER + 31;
inline constexpr UINT LB_GETCARETINDEX = WM_USER + 32;
inline constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
inline constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;
// The anchor of extended selection. The 16-bit list had no message for it; the layer answers
// these numbers (the later platform's) so that tests and programs can read and set it.
inline constexpr UINT LB_SETANCHORINDEX = 0x019C;
// The getter is the setter's number plus one, and neither is derived from WM_USER like the list
// messages above.
inline constexpr UINT LB_GETANCHORINDEX = 0x019D;

// LB_ERR and LB_ERRSPACE are negative LRESULTs, so a caller compares exactly. LB_OKAY is 0, which
// is also a valid index.
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// This is -2 cast to WORD, which is 0xFFFE, so it fits the 16-bit notification code beside the
// small positive codes.
inline constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SELCANCEL = 3;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// LB_DIR / CB_DIR attribute bits.
inline constexpr UINT DDL_READWRITE = 0x0000;
// DDL_READWRITE is 0 and sets no bit. The file attribute bits lie below 0x0040, while
// DDL_POSTMSGS, DDL_DRIVES and DDL_EXCLUSIVE sit in the high byte, apart from them.
inline constexpr UINT DDL_READONLY = 0x0001;
inline constexpr UINT DDL_HIDDEN = 0x0002;
inline constexpr UINT DDL_SYSTEM = 0x0004;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_ARCHIVE = 0x0020;
inline constexpr UINT DDL_POSTMSGS = 0x2000;
inline constexpr UINT DDL_DRIVES = 0x4000;
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;

// ---- Combo box -------------------------------------------------------------------------------
inline constexpr DWORD CBS_SIMPLE = 0x0001;
// CBS_SIMPLE, CBS_DROPDOWN and CBS_DROPDOWNLIST are values in the low two bits. 0x0003 contains
// CBS_DROPDOWN's bit 0x0002, so (style & CBS_DROPDOWN) is non-zero for a drop-down list too, and
// the kind must be compared as a whole.
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
// These flags sit above the kind bits and combine with any kind.
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_OEMCONVERT = 0x0080;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;

// Combo messages run from WM_USER + 0 in steps of one. CB_ADDSTRING is WM_USER + 3, not the list
// box's WM_USER + 1, so a list message sent to a combo box needs its number translated.
inline constexpr UINT CB_GETEDITSEL = WM_USER + 0;
inline constexpr UINT CB_LIMITTEXT = WM_USER + 1;
inline constexpr UINT CB_SETEDITSEL = WM_USER + 2;
inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_DELETESTRING = WM_USER + 4;
inline constexpr UINT CB_DIR = WM_USER + 5;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_GETCURSEL = WM_USER + 7;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 8;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr UINT CB_INSERTSTRING = WM_USER + 10;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_FINDSTRING = WM_USER + 12;
inline constexpr UINT CB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT CB_SETCURSEL = WM_USER + 14;
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
inline constexpr UINT CB_GETITEMDATA = WM_USER + 16;
inline constexpr UINT CB_SETITEMDATA = WM_USER + 17;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = WM_USER + 18;
inline constexpr UINT CB_SETITEMHEIGHT = WM_USER + 19;
inline constexpr UINT CB_GETITEMHEIGHT = WM_USER + 20;
inline constexpr UINT CB_SETEXTENDEDUI = WM_USER + 21;
inline constexpr UINT CB_GETEXTENDEDUI = WM_USER + 22;
inline constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
inline constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;

// The same answers, with the same values, as LB_OKAY, LB_ERR and LB_ERRSPACE.
inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

// This is -1 cast to WORD (0xFFFF), which differs from LBN_ERRSPACE's 0xFFFE.
inline constexpr WORD CBN_ERRSPACE = static_cast<WORD>(-1);
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_EDITUPDATE = 6;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;

// ---- Scroll bars -----------------------------------------------------------------------------
inline constexpr DWORD SBS_HORZ = 0x0000;
// Because SBS_HORZ is 0, a scroll-bar control without SBS_VERT is horizontal.
inline constexpr DWORD SBS_VERT = 0x0001;

// These are values, not bits. SB_BOTH (3) also equals SB_VERT | SB_CTL, so the bar argument is
// compared with ==.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

// The scroll codes in wParam come in pairs that share a number, such as LINEUP and LINELEFT. Only
// the bar the message came from tells the two directions apart.
inline constexpr WPARAM SB_LINEUP = 0;
inline constexpr WPARAM SB_LINELEFT = 0;
inline constexpr WPARAM SB_LINEDOWN = 1;
inline constexpr WPARAM SB_LINERIGHT = 1;
inline constexpr WPARAM SB_PAGEUP = 2;
inline constexpr WPARAM SB_PAGELEFT = 2;
inline constexpr WPARAM SB_PAGEDOWN = 3;
inline constexpr WPARAM SB_PAGERIGHT = 3;
// These are the two codes that report where the thumb is: TRACK while it is being dragged, and
// POSITION when it is let go.
inline constexpr WPARAM SB_THUMBPOSITION = 4;
inline constexpr WPARAM SB_THUMBTRACK = 5;
inline constexpr WPARAM SB_TOP = 6;
inline constexpr WPARAM SB_LEFT = 6;
inline constexpr WPARAM SB_BOTTOM = 7;
inline constexpr WPARAM SB_RIGHT = 7;
// Ends a sequence of the codes above.
inline constexpr WPARAM SB_ENDSCROLL = 8;

// Messages to a scroll-bar control, carrying its position and range.
inline constexpr UINT SBM_SETPOS = WM_USER + 0;
inline constexpr UINT SBM_GETPOS = WM_USER + 1;
inline constexpr UINT SBM_SETRANGE = WM_USER + 2;
inline constexpr UINT SBM_GETRANGE = WM_USER + 3;

// Windows' own scroll bars (SB_HORZ, SB_VERT; SB_BOTH for the range) and scroll-bar controls
// (SB_CTL). A range of 0 to 0 hides a window's bar, which changes its client size.
void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
// Writes the bar's minimum and maximum through the two pointers.
void GetScrollRange(HWND hwnd, int bar, int* min, int* max);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw); // the previous position
int GetScrollPos(HWND hwnd, int bar);

// ---- The custom-control toolkit's shade (class "BorShade") -----------------------------------
// The kind in the low bits: a recessed group box, recessed ("dip") and raised ("bump") lines,
// a raised group box; a group shows its window text as a caption inside its top band with BSS_CAPTION.
inline constexpr DWORD BSS_GROUP = 0x0001;
// The shade kinds are the numbers 1 to 6. BSS_RGROUP (0x0006) contains the bits of BSS_HDIP
// (0x0002) and BSS_HBUMP (0x0004), so a shade's kind is compared as a value.
inline constexpr DWORD BSS_HDIP = 0x0002;
inline constexpr DWORD BSS_VDIP = 0x0003;
inline constexpr DWORD BSS_HBUMP = 0x0004;
inline constexpr DWORD BSS_VBUMP = 0x0005;
inline constexpr DWORD BSS_RGROUP = 0x0006;
// BSS_CAPTION, BSS_CTEXT, BSS_NOPREFIX and BSS_RTEXT are flags from 0x0100 up, clear of the kind
// values in the low byte, so they combine with any kind.
inline constexpr DWORD BSS_CAPTION = 0x8000;
inline constexpr DWORD BSS_CTEXT = 0x4000;
inline constexpr DWORD BSS_NOPREFIX = 0x2000;
inline constexpr DWORD BSS_RTEXT = 0x0100;
