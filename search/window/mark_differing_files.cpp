// Marking the differing files of a comparison in the main window's target list.
#include "search/window/mark_differing_files.h"

#include <string>
#include <vector>

#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "search/engine/directory_compare.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Directory texts are paths of at most 95 characters.
constexpr int kPathSize = 96;

// Reads up to `limit` characters of a dialog control and trims the string at the first zero.
std::string ItemText(HWND dialog, int id, int limit) {
    std::string text(static_cast<std::size_t>(limit) + 1, '\0');
    GetDlgItemText(dialog, id, text.data(), limit + 1);
    text.resize(text.find('\0'));
    return text;
}

std::string ListText(HWND list, int index) {
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // LB_ERR is negative and gives an empty text.
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.find('\0'));
    return text;
}

// The selected texts of `list` in list order.
std::vector<std::string> SelectedTexts(HWND list) {
    std::vector<std::string> names;
    LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            names.push_back(ListText(list, static_cast<int>(i)));
    return names;
}

// Turning redraw off stops painting during the many selection changes; turning it on invalidates
// the list so that it repaints once, with the new marks.
void Redraw(HWND list, bool on) {
    SendMessage(list, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    if (on) InvalidateRect(list, nullptr, TRUE);
}

} // namespace

void MarkDifferingFiles(HWND mainWindow, int sourceList, int targetList) {
    HWND source = GetDlgItem(mainWindow, sourceList);
    HWND target = GetDlgItem(mainWindow, targetList);
    Redraw(source, false);
    Redraw(target, false);
    // Index -1 with FALSE deselects every item of the target list before marking.
    SendMessage(target, LB_SETSEL, FALSE, -1);

    // Both directories are read up to 95 characters.
    const DifferingFiles found =
        FindDifferingFiles(ItemText(mainWindow, IDC_SOURCE_DIR, kPathSize - 1),
                           ItemText(mainWindow, IDC_PATH_HISTORY_BOX, kPathSize - 1), SelectedTexts(source));
    // The files before an unreadable one are marked, as a walk that stops there would leave them.
    for (const std::string& name : found.names) {
        // LB_FINDSTRINGEXACT from index -1 searches the whole list and ignores case; a name that
        // is not in the target list is skipped, and only the first match is selected.
        LRESULT index = SendMessage(target, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(name.c_str()));
        if (index != LB_ERR) SendMessage(target, LB_SETSEL, TRUE, index);
    }
    // Painting is turned back on before the message box, so the lists show the marks made so far
    // behind it.
    if (found.stopped) {
        Redraw(source, true);
        Redraw(target, true);
        ShowToolkitMessage(mainWindow, ResourceText(IDS_PROBLEM_READING), MB_OK | MB_ICONHAND);
        return;
    }
    Redraw(source, true);
    Redraw(target, true);
}

} // namespace orvantex
