// Registration of the program's window classes.
#include "frame/entry/window_classes.h"

#include "clipboard/window/clipboard_picture.h"
#include "desktop/window/drive_icon_window.h"
#include "detail/window/detail_window.h"
#include "frame/program_messages.h"
#include "meter/meter.h"
#include "resources/orvantex_ids.h"
#include "search/dialog/search_dialog.h"
#include "viewer/window/view_window.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr UINT kPlainStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr COLORREF kLightGrey = 0xC0C0C0;

HBRUSH& BrushSlot() {
    static HBRUSH brush = 0;
    return brush;
}

enum class Background { Grey, White, None };

struct ClassRow {
    const char* name;
    WNDPROC proc;
    WORD icon; // 0: none
    WORD menu; // 0: none
    Background background;
    UINT style;
    int windowExtra;
};

constexpr UINT kMeterStyle = CS_VREDRAW | CS_HREDRAW;

// Every window class of the program, in the order of registration. A subsystem adds its window
// here, in the program's entry, with the procedure its own header exports.
constexpr ClassRow kClasses[] = {
    {"Detail", DetailWindowProc, ICON_DETAIL, MENU_DETAIL, Background::Grey, kPlainStyle, 0},
    {"Floppy3", DriveIconWindowProc, ICON_FLOPPY3, 0, Background::Grey, kPlainStyle, 0},
    {"Floppy5", DriveIconWindowProc, ICON_FLOPPY5, 0, Background::Grey, kPlainStyle, 0},
    {"hard", DriveIconWindowProc, ICON_HARD, 0, Background::Grey, kPlainStyle, 0},
    {"drawbit", ClipboardPictureProc, ICON_HARD, 0, Background::Grey, kPlainStyle, 0},
    {"View", ViewWindowProc, ICON_VIEW, MENU_VIEW, Background::White, kPlainStyle, 0},
    // The meter control paints all of itself and keeps its range and position in its 4 bytes.
    {"Meter", meter::MeterControlProc, 0, 0, Background::None, kMeterStyle, 4},
};

HBRUSH BackgroundBrush(Background background) {
    switch (background) {
        case Background::Grey: return ClassBackgroundBrush();
        case Background::White: return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        case Background::None: return 0;
    }
    return 0;
}

// A copy of the toolkit's dialog class under the program's instance: its own icon, no cursor,
// no menu, and without the redraw-on-resize styles, so that a dialog that changes its size
// (the compact layout) does not repaint all of itself.
// `proc`, when given, replaces the toolkit's procedure (and passes on to it what it leaves).
bool RegisterDialogCopy(HINSTANCE instance, const char* name, WORD icon, WNDPROC proc = nullptr) {
    WNDCLASS wc;
    if (!GetClassInfo(instance, "bordlg", &wc)) {
        ShowSystemMessage(0, "Coudn't Retrieve Bordlg data", MB_ICONSTOP);
        return false;
    }
    wc.lpszClassName = name;
    wc.hInstance = instance;
    wc.lpszMenuName = nullptr;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(icon));
    wc.hCursor = 0;
    wc.style &= ~(CS_VREDRAW | CS_HREDRAW);
    if (proc) wc.lpfnWndProc = proc;
    if (!RegisterClass(&wc)) {
        ShowSystemMessage(0, "Coudn't register Bordlg data", MB_ICONSTOP);
        return false;
    }
    return true;
}

// The detail list's class: the system list box under the program's own name and instance.
bool RegisterListBoxCopy(HINSTANCE instance) {
    WNDCLASS wc;
    if (!GetClassInfo(0, "listbox", &wc)) {
        ShowSystemMessage(0, "Coudn't Retrieve listbox data", MB_ICONSTOP);
        return false;
    }
    wc.lpszClassName = "ListBox_Zarad";
    wc.hInstance = instance;
    wc.lpszMenuName = nullptr;
    if (!RegisterClass(&wc)) {
        ShowSystemMessage(0, "Coudn't register DiVezi class", MB_ICONSTOP);
        return false;
    }
    return true;
}

} // namespace

HBRUSH ClassBackgroundBrush() {
    if (!BrushSlot()) BrushSlot() = CreateSolidBrush(kLightGrey);
    return BrushSlot();
}

void ReleaseClassBrush() {
    if (BrushSlot()) DeleteObject(BrushSlot());
    BrushSlot() = 0;
}

void RegisterWindowClasses(HINSTANCE instance) {
    for (const ClassRow& row : kClasses) {
        WNDCLASS wc;
        wc.style = row.style;
        wc.lpfnWndProc = row.proc;
        wc.cbWndExtra = row.windowExtra;
        wc.hInstance = instance;
        wc.hIcon = row.icon ? LoadIcon(instance, MAKEINTRESOURCE(row.icon)) : 0;
        wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
        wc.hbrBackground = BackgroundBrush(row.background);
        wc.lpszMenuName = row.menu ? static_cast<LPCSTR>(MAKEINTRESOURCE(row.menu)) : nullptr;
        wc.lpszClassName = row.name;
        RegisterClass(&wc);
    }
}

void RegisterCopiedClasses(HINSTANCE instance) {
    if (!RegisterDialogCopy(instance, "bordlg_Zarad", ICON_PROGRAM)) return;
    if (!RegisterListBoxCopy(instance)) return;
    RegisterDialogCopy(instance, "bordlg_search", ICON_SEARCH, search::SearchDialogWindowProc);
}

} // namespace orvantex
