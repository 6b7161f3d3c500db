// Registration of the program's window classes.
#include "frame/window_classes.h"

#include "frame/program_messages.h"
#include "frame/window_procs.h"
#include "win16/windows.h"

namespace {

constexpr UINT kPlainStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
constexpr COLORREF kLightGrey = 0xC0C0C0;

HBRUSH& BrushSlot() {
    static HBRUSH brush = 0;
    return brush;
}

struct ClassRow {
    const char* name;
    WNDPROC proc;
    WORD icon;  // 0: none
    WORD menu;  // 0: none
    bool whiteBackground;
};

// The order is the order of registration.
constexpr ClassRow kClasses[] = {
    {"Detail", DetailWindowProc, 81, 81, false},
    {"Floppy3", DriveIconWindowProc, 83, 0, false},
    {"Floppy5", DriveIconWindowProc, 84, 0, false},
    {"hard", DriveIconWindowProc, 86, 0, false},
    {"drawbit", ClipboardPictureProc, 86, 0, false},
    {"View", ViewWindowProc, 82, 82, true},
};

// A copy of the toolkit's dialog class under the program's instance: its own icon, no cursor,
// no menu, and without the redraw-on-resize styles, so that a dialog that changes its size
// (the compact layout) does not repaint all of itself.
bool RegisterDialogCopy(HINSTANCE instance, const char* name, WORD icon) {
    WNDCLASS wc;
    if (!GetClassInfo(instance, "bordlg", &wc)) {
        ShowSystemMessage(0, "Coudn't Retrieve Bordlg data", box::Stop);
        return false;
    }
    wc.lpszClassName = name;
    wc.hInstance = instance;
    wc.lpszMenuName = nullptr;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(icon));
    wc.hCursor = 0;
    wc.style &= ~(CS_VREDRAW | CS_HREDRAW);
    if (!RegisterClass(&wc)) {
        ShowSystemMessage(0, "Coudn't register Bordlg data", box::Stop);
        return false;
    }
    return true;
}

// The detail list's class: the system list box under the program's own name and instance.
bool RegisterListBoxCopy(HINSTANCE instance) {
    WNDCLASS wc;
    if (!GetClassInfo(0, "listbox", &wc)) {
        ShowSystemMessage(0, "Coudn't Retrieve listbox data", box::Stop);
        return false;
    }
    wc.lpszClassName = "ListBox_Zarad";
    wc.hInstance = instance;
    wc.lpszMenuName = nullptr;
    if (!RegisterClass(&wc)) {
        ShowSystemMessage(0, "Coudn't register DiVezi class", box::Stop);
        return false;
    }
    return true;
}

}  // namespace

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
        wc.style = kPlainStyle;
        wc.lpfnWndProc = row.proc;
        wc.hInstance = instance;
        wc.hIcon = row.icon ? LoadIcon(instance, MAKEINTRESOURCE(row.icon)) : 0;
        wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
        wc.hbrBackground = row.whiteBackground ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : ClassBackgroundBrush();
        wc.lpszMenuName = row.menu ? static_cast<LPCSTR>(MAKEINTRESOURCE(row.menu)) : nullptr;
        wc.lpszClassName = row.name;
        RegisterClass(&wc);
    }
    // The meter control paints all of itself and keeps its range and position in its 4 bytes.
    WNDCLASS meter;
    meter.style = CS_VREDRAW | CS_HREDRAW;
    meter.lpfnWndProc = MeterControlProc;
    meter.cbWndExtra = 4;
    meter.hInstance = instance;
    meter.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    meter.lpszClassName = "Meter";
    RegisterClass(&meter);
}

void RegisterCopiedClasses(HINSTANCE instance) {
    if (!RegisterDialogCopy(instance, "bordlg_Zarad", 80)) return;
    if (!RegisterListBoxCopy(instance)) return;
    RegisterDialogCopy(instance, "bordlg_search", 85);
}
