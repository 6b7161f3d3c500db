// The compare details dialog (40). Every line is built by the compare engine; this file fills the
// list from the main window's selection and draws the lines in their colours.
#include "search/window/compare_details.h"

#include <string>
#include <vector>

#include "frame/formats.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "search/engine/directory_compare.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The source and target directory texts are read up to 95 characters.
constexpr int kDirectoryLimit = 95;
// Horizontal extent in pixels given to the line list, so lines wider than the list can be scrolled
// to.
constexpr int kListExtent = 800;
// Length of the dashed rule added under the header line; because it starts with '-', it is drawn
// in the heading colour.
constexpr int kDashCount = 191;
// Tab stops of a line, in average character widths.
constexpr int kTabStops[] = {14, 33, 45, 49, 69};
constexpr COLORREF kDifferColour = 0x0000FF;  // red
constexpr COLORREF kHeadingColour = 0xFF0000; // blue
constexpr COLORREF kLineColour = 0x000008;    // near black

// Reads at most 95 characters of a control's text; longer text is cut.
std::string ControlText(HWND window, int id) {
    char text[kDirectoryLimit + 1] = {};
    GetDlgItemText(window, id, text, kDirectoryLimit + 1);
    return text;
}

// Texts of the selected items in list order; LB_GETSEL returns a positive value for a selected
// item, and items whose length cannot be read are skipped.
std::vector<std::string> SelectedNames(HWND list) {
    std::vector<std::string> names;
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
        const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) continue;
        // Room for the terminating zero that LB_GETTEXT writes, dropped again by the resize.
        std::string name(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name.data()));
        name.resize(static_cast<std::size_t>(length));
        names.push_back(name);
    }
    return names;
}

void AddLine(HWND dialog, const std::string& line) {
    SendDlgItemMessage(dialog, IDC_COMPARE_LINES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

BOOL OnInit(HWND dialog, const CompareDetailsRequest& request) {
    HWND main = GetWindow(dialog, GW_OWNER);
    SendDlgItemMessage(dialog, IDC_COMPARE_LINES, LB_SETHORIZONTALEXTENT, kListExtent, 0);
    AddLine(dialog, ResourceText(IDS_COMPARE_HEADER));
    AddLine(dialog, std::string(kDashCount, '-'));

    const std::string source = ControlText(main, IDC_SOURCE_DIR);
    const std::string target = ControlText(main, IDC_PATH_HISTORY_BOX);
    SetDlgItemText(dialog, IDC_COMPARE_SOURCE_DIR, source.c_str());
    SetDlgItemText(dialog, IDC_COMPARE_TARGET_DIR, target.c_str());

    // 0x10 is the DOS directory attribute; every compare gets the list's mask without it.
    const WORD attributes = static_cast<WORD>(request.listAttributes & ~0x10u);
    const int option = request.dateTimeOption;
    // Formats one date and time with the request's option in a fixed kDateTimeTextSize buffer, for
    // FormatCompareLine.
    auto formatDate = [option](WORD time, WORD date) {
        char text[kDateTimeTextSize];
        FormatDateTime(text, time, date, option);
        return std::string(text);
    };
    // One line per selected name, added after the header and the rule.
    for (const std::string& name : SelectedNames(GetDlgItem(main, request.sourceList)))
        AddLine(dialog, FormatCompareLine(CompareNamedFile(source, target, name, attributes), formatDate));
    return TRUE;
}

int FontHeight(HWND dialog) {
    HDC dc = GetDC(dialog);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    ReleaseDC(dialog, dc);
    return metrics.tmHeight;
}

// A '*' anywhere wins over the first-character test, so a line that starts with a space but holds
// "***" is red; otherwise a line starting with a space or a dash is a heading.
COLORREF LineColour(const std::string& line) {
    if (line.find('*') != std::string::npos) return kDifferColour;
    if (!line.empty() && (line[0] == ' ' || line[0] == '-')) return kHeadingColour;
    return kLineColour;
}

void DrawLine(const DRAWITEMSTRUCT& item) {
    // 0xFFFF stands for no item, and nothing is drawn.
    if (item.itemID == 0xFFFF) return;
    // A focus-only change toggles the focus rectangle, which DrawFocusRect draws by XOR, without
    // redrawing the text.
    if (item.itemAction == ODA_FOCUS) {
        DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const LRESULT length = SendMessage(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
    if (length < 0) return;
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length));

    // Selection does not change the look: every line is drawn on the list's own background.
    HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(item.hDC, &item.rcItem, background);
    DeleteObject(background);
    TEXTMETRIC metrics;
    GetTextMetrics(item.hDC, &metrics);
    // Tab stops in pixels: with an average character width of 7, they fall at 98, 231, 315, 343
    // and 483, counted from the item's left edge.
    int stops[std::size(kTabStops)];
    for (std::size_t i = 0; i < std::size(kTabStops); ++i)
        stops[i] = kTabStops[i] * metrics.tmAveCharWidth;
    // Transparent mode keeps the filled background behind the text.
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, LineColour(line));
    TabbedTextOut(item.hDC, item.rcItem.left, item.rcItem.top, line.c_str(), static_cast<int>(line.size()),
                  static_cast<int>(std::size(stops)), stops, item.rcItem.left);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

} // namespace

BOOL CompareDetailsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: return OnInit(dialog, *reinterpret_cast<const CompareDetailsRequest*>(lParam));
        // Every item gets the same height, that of the font in a device context of the dialog.
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(FontHeight(dialog));
            return TRUE;
        case WM_DRAWITEM: DrawLine(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMMAND:
            // OK or Cancel ends the dialog with that button's id; other commands are taken and
            // ignored.
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<int>(wParam));
            return TRUE;
    }
    return FALSE;
}

void OpenCompareDetails(HWND mainWindow, const CompareDetailsRequest& request) {
    // The request's address rides in lParam to WM_INITDIALOG and is read only there, while the
    // caller's request is still alive during the modal call.
    const int result = BWCCDialogBoxParam(frameState().appInstance, MAKEINTRESOURCE(DLG_COMPARE_DETAILS),
                                          mainWindow, CompareDetailsProc, reinterpret_cast<LPARAM>(&request));
    // -1 means the dialog could not be made.
    if (result == -1) ReportDialogFailure();
}

} // namespace orvantex
