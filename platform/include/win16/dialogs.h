// Menus, accelerators, resource pictures, dialogs, message boxes, the custom-control toolkit's
// dialog calls and the colour dialog: the parts of USER (and COMMDLG) that programs build their
// windows' furniture with.
//
// Numbers are the target's values; programs compare against them and store them in settings.
#pragma once

#include "win16/types.h"
#include "win16/user.h"

// ---- Menus -----------------------------------------------------------------------------------
inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_USECHECKBITMAPS = 0x0200;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_UNHILITE = 0x0000;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_HELP = 0x4000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;

// WM_MENUCHAR answers in the high word.
inline constexpr WORD MNC_IGNORE = 0;
inline constexpr WORD MNC_CLOSE = 1;
inline constexpr WORD MNC_EXECUTE = 2;
inline constexpr WORD MNC_SELECT = 3;

// Menus attached to a window are destroyed with it; others need DestroyMenu.
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// `item` is a command id (MF_BYCOMMAND, searched through the popups too) or a position
// (MF_BYPOSITION). `newItem` is the id, or the popup's handle with MF_POPUP; `text` the label.
BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT newItem, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT newItem, LPCSTR text);
// DeleteMenu destroys a popup it takes away; RemoveMenu leaves it to the caller.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Both return the previous state of the bits they change (MF_CHECKED; MF_GRAYED|MF_DISABLED), or
// -1 when there is no such item.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// The id of the item at a position; -1 (0xFFFF) for a popup or no item.
UINT GetMenuItemID(HMENU menu, int position);
// The item's MF_ flags (for a popup: the item count in the high byte); -1 for no item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR out, int max, UINT flags);
void DrawMenuBar(HWND hwnd);
// The window's system menu (made on first use); with revert TRUE the standard one is restored and
// 0 returned.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// Shows a popup at a screen point and runs its loop; the chosen command reaches `owner` as
// WM_COMMAND. TRUE when the menu was shown.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* reserved2);

// ---- Accelerators ----------------------------------------------------------------------------
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// A key message matching an entry sends WM_COMMAND (id, HIWORD(lParam) 1) to `hwnd` and returns
// TRUE. A character entry under Alt matches WM_SYSCHAR with that exact character (Alt+A is "a",
// so Shift or Caps Lock makes it miss); a character entry without Alt matches WM_CHAR. Virtual-key
// entries match WM_KEYDOWN/WM_SYSKEYDOWN with exactly their Shift, Ctrl and Alt. An entry whose
// command is a greyed or disabled item of the window's menu is swallowed without a WM_COMMAND.
int TranslateAccelerator(HWND hwnd, HACCEL accel, const MSG* msg);

// ---- Pictures from resources -----------------------------------------------------------------
inline constexpr WORD IDI_APPLICATION = 32512;
inline constexpr WORD IDI_HAND = 32513;
inline constexpr WORD IDI_QUESTION = 32514;
inline constexpr WORD IDI_EXCLAMATION = 32515;
inline constexpr WORD IDI_ASTERISK = 32516;

// Instance 0 names the system's pictures (IDI_*, IDC_*); otherwise the module's resources.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
// A menu from template bytes (the resource layout).
HMENU LoadMenuIndirect(const void* menuTemplate);

// ---- Dialogs ---------------------------------------------------------------------------------
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr DWORD DS_ABSALIGN = 0x0001;
inline constexpr DWORD DS_SYSMODAL = 0x0002;
inline constexpr DWORD DS_LOCALEDIT = 0x0020;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOIDLEMSG = 0x0100;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Window extra bytes every dialog class needs, and what the dialog manager keeps there.
inline constexpr int DLGWINDOWEXTRA = 30;
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_DLGPROC = 4;
inline constexpr int DWL_USER = 8;

// WM_GETDLGCODE answers.
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_RADIOBUTTON = 0x0040;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// The standard dialog class, by name.
inline constexpr const char* WC_DIALOG = "#32770";

// Modeless: the dialog window, or 0 when the template is missing or a window cannot be made.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc);
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param);
// Modal: disables the owner's top-level window and runs a message loop (dispatching to every
// window, with IsDialogMessage for the dialog) until EndDialog. -1 when the dialog cannot be made,
// else the value given to EndDialog.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
int DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc);
int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc,
                           LPARAM param);
void EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, MSG* msg);

void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR out, int max);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// An empty or unreadable text gives 0 with *translated FALSE; signed reads take a leading "-".
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int first, int last, int check);
// LOWORD: the system font's average width; HIWORD: its height.
DWORD GetDialogBaseUnits();
// Dialog units of `dialog`'s font to pixels.
void MapDialogRect(HWND dialog, RECT* rect);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---- Directory lists -------------------------------------------------------------------------
//
// The lists show lower-case texts throughout: file names ("readme.txt"), directories in brackets
// ("[system]", the parent "[..]"), drives as "[-c-]", and the path written into the path control
// ("c:\windows\system"). The attribute bits are the DDL_ values of controls.h: DDL_DIRECTORY adds
// the directories, DDL_HIDDEN and DDL_SYSTEM those files, DDL_DRIVES the drives; plain, read-only
// and archive files are always listed unless DDL_EXCLUSIVE limits the list to the kinds named.

// `pathSpec` is writable and may begin with a drive and directory ("c:\windows\*.ini",
// "..\*.*", "a:", "system"): they become the current drive and directory, and only the pattern
// ("*.ini", "*.*" when none) is left in `pathSpec` (so it needs room for "*.*"). Then the list box
// `listId` (0: none) is emptied and filled, and the static `staticPathId` (0: none) gets the current
// directory's full path. Returns nonzero on success, 0 for an invalid drive or directory (nothing
// is changed then). A null `pathSpec` lists "*.*" in the current directory.
int DlgDirList(HWND dialog, LPSTR pathSpec, int listId, int staticPathId, UINT fileType);
// The same for a combo box `comboId` (normally a drop-down list).
int DlgDirListComboBox(HWND dialog, LPSTR pathSpec, int comboId, int staticPathId, UINT fileType);
// Copies the list's current (caret) item without its brackets: a directory as "name\" ("..\" for
// the parent), a drive as "c:", a file as it is, with a "." added when it has no extension (so that
// a search for it matches no extension). At most 127 characters and a zero are written. Returns
// nonzero for a directory or drive, 0 for a file or when the list has no current item (the buffer
// is then empty).
BOOL DlgDirSelect(HWND dialog, LPSTR out, int listId);
// The same for the combo box's selected item.
BOOL DlgDirSelectComboBox(HWND dialog, LPSTR out, int comboId);

// ---- Message boxes ---------------------------------------------------------------------------
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_MODEMASK = 0x3000;
inline constexpr UINT MB_NOFOCUS = 0x8000;

// Returns the answer id (IDOK .. IDNO), or 0 when the box cannot be made. A null caption shows
// "Error". Escape and the close box give IDCANCEL when there is a Cancel button, IDOK for OK alone.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// ---- The custom-control toolkit's calls ------------------------------------------------------
// The start-up call: registers the toolkit's dialog class "bordlg" (and asks the controls module
// for its classes). Returns the toolkit's version.
WORD BWCCGetVersion();
// The toolkit's message box: MessageBox's arguments and answers, drawn on the toolkit's surface.
int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
// The toolkit's dialog calls. The modal one returns -1 when the dialog cannot be made.
int BWCCDialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int BWCCDialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND BWCCCreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND BWCCCreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
// The toolkit's default dialog procedure (what class "bordlg" runs).
LRESULT BWCCDefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- The colour dialog -----------------------------------------------------------------------
inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
inline constexpr DWORD CC_SHOWHELP = 0x00000008;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
inline constexpr DWORD CC_ENABLETEMPLATEHANDLE = 0x00000040;

using LPCCHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
    DWORD lStructSize = 0; // 32, the 16-bit record size, or sizeof(CHOOSECOLOR)
    HWND hwndOwner = 0;
    HWND hInstance = 0;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr; // sixteen colours, shown and updated
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

// TRUE on OK with the colour in rgbResult, FALSE on Cancel or a bad record.
BOOL ChooseColor(CHOOSECOLOR* record);
