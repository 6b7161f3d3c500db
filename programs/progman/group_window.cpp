// The group windows: items laid out in rows of icon cells, selection, and starting programs.
#include <algorithm>

#include "group_window.h"
#include "progman_ids.h"

namespace progman {

namespace {

constexpr int kMargin = 6;
constexpr int kTitleHeight = 28; // two lines: a long title wraps at its blanks

// The cell is at least the system icon spacing and at least 48 pixels wider than an icon; with
// 32-pixel icons and 64-pixel spacing it is 80.
int CellWidth() {
    return std::max(GetSystemMetrics(SM_CXICONSPACING), GetSystemMetrics(SM_CXICON) + 48);
}
// The cell holds the icon, the two-line title and 12 pixels of padding: 32 + 28 + 12 = 72 with
// 32-pixel icons.
int CellHeight() {
    return GetSystemMetrics(SM_CYICON) + kTitleHeight + 12;
}
// Counts the columns that fit in the client width after both margins, never fewer than one: a
// 560-wide client with 80-pixel cells gives (560 - 12) / 80 = 6.
int Columns(const Group& group) {
    RECT client;
    GetClientRect(group.window, &client);
    return std::max(1, static_cast<int>(client.right - 2 * kMargin) / CellWidth());
}

// The program file of a command line: its first word.
std::string ProgramOf(const std::string& command) {
    // Leading blanks are skipped, so "  C:\A.EXE /X" gives "C:\A.EXE"; a blank-only command gives
    // an empty name.
    const std::size_t start = command.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    const std::size_t end = command.find(' ', start);
    return command.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

ItemIcon IconOf(HINSTANCE instance, const ProgramItem& item) {
    // With no IconPath, the icon comes from the program the command starts.
    const std::string file = item.iconPath.empty() ? ProgramOf(item.command) : item.iconPath;
    const HICON icon = ExtractIcon(instance, file.c_str(), static_cast<UINT>(item.iconIndex));
    // ExtractIcon returns 0 when there is no icon at that index and 1 when the file is not a
    // program file, so only larger values are icons. The owned flag marks these for DestroyIcon in
    // ReleaseIcons, while the shared stock icon is never destroyed.
    if (icon > 1) return ItemIcon{icon, true};
    return ItemIcon{LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION)), false};
}

// An index of -1 clears the selection. Only the old and new cells are invalidated, so the repaint
// touches just those two items.
void Select(Group& group, int index) {
    if (index == group.selected) return;
    if (group.selected >= 0) {
        RECT r = ItemRect(group, group.selected);
        InvalidateRect(group.window, &r, TRUE);
    }
    group.selected = index;
    if (index >= 0) {
        RECT r = ItemRect(group, index);
        InvalidateRect(group.window, &r, TRUE);
    }
}

void PaintItems(Group& group, HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(group.data.items.size()); ++i) {
        const RECT cell = ItemRect(group, i);
        const int iconX = cell.left + (cell.right - cell.left - GetSystemMetrics(SM_CXICON)) / 2;
        // An item with no loaded icon, because icons is shorter than items or its icon is null,
        // still gets its title drawn.
        if (i < static_cast<int>(group.icons.size()) && group.icons[i].icon)
            DrawIcon(dc, iconX, cell.top + 4, group.icons[i].icon);
        RECT title{cell.left, cell.top + 6 + GetSystemMetrics(SM_CYICON), cell.right,
                   cell.top + 6 + GetSystemMetrics(SM_CYICON) + kTitleHeight};
        const std::string& text = group.data.items[i].title;
        const bool selected = i == group.selected;
        if (selected) {
            // The highlight brush is made and deleted for each selected item, so no brush outlives
            // the paint.
            HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &title, highlight);
            DeleteObject(highlight);
        }
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &title,
                 DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

void OnPaint(Group& group) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(group.window, &ps);
    PaintItems(group, dc);
    EndPaint(group.window, &ps);
}

void OnKey(Progman& pm, Group& group, WPARAM key) {
    const int count = static_cast<int>(group.data.items.size());
    if (count == 0) return;
    const int columns = Columns(group);
    // With nothing selected, movement starts from item 0, so Right selects item 1.
    int to = group.selected < 0 ? 0 : group.selected;
    switch (key) {
        case VK_RETURN:
            if (group.selected >= 0) StartItem(pm, group, group.selected);
            return;
        case VK_LEFT: to -= 1; break;
        case VK_RIGHT: to += 1; break;
        case VK_UP: to -= columns; break;
        case VK_DOWN: to += columns; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        default: return;
    }
    // Clamping keeps every move in range: Up from item 2 with 6 columns gives -4, which selects
    // item 0.
    Select(group, std::clamp(to, 0, count - 1));
}

LRESULT GroupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Progman* pm = TheProgman();
    // A window that the state maps to no group gets default handling.
    Group* group = pm ? GroupOfWindow(*pm, hwnd) : nullptr;
    if (!group) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT: OnPaint(*group); return 0;
        // The columns depend on the client width, so any size change repaints everything.
        case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_ACTIVATE:
            // The active group is the one the menu's open command uses; the message still goes to
            // DefWindowProc for its default handling.
            if (LOWORD(wParam) != WA_INACTIVE) pm->active = group;
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_LBUTTONDOWN: {
            // The coordinates go through INT16 so that a point left of or above the client area
            // reads as negative rather than as a large positive value.
            const POINT p{static_cast<INT16>(LOWORD(lParam)), static_cast<INT16>(HIWORD(lParam))};
            Select(*group, ItemAt(*group, p));
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            const POINT p{static_cast<INT16>(LOWORD(lParam)), static_cast<INT16>(HIWORD(lParam))};
            const int index = ItemAt(*group, p);
            Select(*group, index);
            if (index >= 0) StartItem(*pm, *group, index);
            return 0;
        }
        case WM_KEYDOWN: OnKey(*pm, *group, wParam); return 0;
        case WM_CLOSE:
            // A group is put away, not closed: DeleteGroup is the way to remove it.
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        // Clearing the handle keeps CreateGroupWindow from counting this group in its cascade and
        // keeps RefreshGroupWindow from invalidating a destroyed window.
        case WM_DESTROY: group->window = 0; return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool RegisterGroupClass(HINSTANCE instance) {
    WNDCLASS wc;
    // CS_DBLCLKS is what makes the window receive WM_LBUTTONDBLCLK; the redraw styles repaint on
    // resize because the item layout changes with the width.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = GroupProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(PROGMAN_ICON));
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kGroupClass;
    return RegisterClass(&wc) != 0;
}

HWND CreateGroupWindow(Progman& pm, Group& group, int show) {
    RECT frame;
    GetClientRect(pm.frame, &frame);
    POINT origin{0, 0};
    ClientToScreen(pm.frame, &origin);
    // The groups that already have windows set the cascade offset. With a 22-pixel step, a window
    // made while two others exist starts 8 + 44 pixels in from the frame's client origin and is 44
    // pixels narrower.
    int shown = 0;
    for (const auto& g : pm.groups)
        shown += g->window != 0;
    const int step = GetSystemMetrics(SM_CYCAPTION) + 4;
    const int x = origin.x + 8 + step * shown;
    const int y = origin.y + 8 + step * shown;
    // Width and height have floors of 200 and 120 pixels so that a small frame still gets a usable
    // window.
    const int width = std::max(200, static_cast<int>(frame.right) - 16 - step * shown);
    const int height = std::max(120, static_cast<int>(frame.bottom) / 2);
    group.window = CreateWindow(kGroupClass, group.data.name.c_str(), WS_OVERLAPPEDWINDOW, x, y, width,
                                height, pm.frame, 0, pm.instance, nullptr);
    if (!group.window) return 0;
    // Icons are loaded before the first show, so the first paint already has them.
    RefreshGroupWindow(group);
    ShowWindow(group.window, show);
    UpdateWindow(group.window);
    return group.window;
}

void ReleaseIcons(Group& group) {
    for (const ItemIcon& i : group.icons)
        if (i.owned) DestroyIcon(i.icon);
    group.icons.clear();
}

void RefreshGroupWindow(Group& group) {
    ReleaseIcons(group);
    const Progman* pm = TheProgman();
    // Icons are rebuilt in item order, so icons[i] always matches items[i].
    for (const ProgramItem& item : group.data.items)
        group.icons.push_back(IconOf(pm ? pm->instance : 0, item));
    // A selection past the new last item is dropped.
    if (group.selected >= static_cast<int>(group.data.items.size())) group.selected = -1;
    if (group.window) InvalidateRect(group.window, nullptr, TRUE);
}

bool StartItem(Progman& pm, const Group& group, int index) {
    if (index < 0 || index >= static_cast<int>(group.data.items.size())) return false;
    const ProgramItem& item = group.data.items[index];
    // WinExec returns 32 or more on success; smaller values are error codes.
    if (WinExec(item.command.c_str(), SW_SHOWNORMAL) >= 32) return true;
    MessageBox(group.window, FormatText(pm.instance, STR_CANNOT_RUN, item.title).c_str(),
               LoadText(pm.instance, STR_APP_TITLE).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

RECT ItemRect(const Group& group, int index) {
    const int columns = Columns(group);
    // Items fill rows left to right. With 6 columns and 80 by 72 cells, item 7 is in column 1 of
    // row 1, at left 6 + 80 = 86 and top 6 + 72 = 78.
    const int left = kMargin + (index % columns) * CellWidth();
    const int top = kMargin + (index / columns) * CellHeight();
    return RECT{left, top, left + CellWidth(), top + CellHeight()};
}

int ItemAt(const Group& group, POINT client) {
    // Scans every cell in turn; a point in the margins or beyond the last item gives -1.
    for (int i = 0; i < static_cast<int>(group.data.items.size()); ++i) {
        const RECT r = ItemRect(group, i);
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return i;
    }
    return -1;
}

} // namespace progman
