#include "search/dialog/search_dialog.h"

#include <cstring>
#include <memory>
#include <string>

#include "detail/drag/list_procs.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "frame/window_registry.h"
#include "mainwin/list_drawing.h"
#include "mainwin/main_state.h"
#include "mainwin/other_windows.h"
#include "resources/orvantex_ids.h"
#include "search/dialog/result_rows.h"
#include "search/dialog/search_progress.h"
#include "search/dialog/where_box.h"
#include "search/engine/file_search.h"
#include "settings/settings_record.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex::search {

namespace {

constexpr int kPatternLimit = 96;
constexpr int kTextLimit = 64;
constexpr std::size_t kStartDirectoryLength = 127;

// What one open search dialog keeps; the program has at most one.
struct DialogState {
    explicit DialogState(HWND list) : rows(list) {}
    std::string start_directory; // the main window's directory as last reported
    bool search_done = false;
    bool all_selected = false;
    bool searching = false;
    ResultRows rows;
    // The last search and what it reported to: the rows' item data point into its lists.
    std::unique_ptr<DialogSearchUi> ui;
    std::unique_ptr<FileSearch> engine;
};

// Shared, so that a search keeps the state it fills alive should the dialog be destroyed while one
// of the search's message boxes is up.
std::shared_ptr<DialogState>& StateSlot() {
    static std::shared_ptr<DialogState> state;
    return state;
}

std::string ItemText(HWND dialog, int id, std::size_t limit) {
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return std::string(text).substr(0, limit);
}

std::string MainPath() {
    return ItemText(frameState().mainWindow, IDC_PATH_CONTROL, kStartDirectoryLength);
}

HWND ResultList(HWND dialog) {
    return GetDlgItem(dialog, IDC_SEARCH_RESULT_LIST);
}

void SendMain(WPARAM id, LPARAM lParam = 0) {
    SendMessage(frameState().mainWindow, WM_COMMAND, id, lParam);
}

// The main window changes to `directory` as if it had been typed into its File box.
void EnterInMain(const std::string& directory) {
    SetDlgItemText(frameState().mainWindow, IDC_FILE_SPEC_BOX, directory.c_str());
    SendMain(IDC_OK);
}

void OnInit(HWND dialog) {
    StateSlot() = std::make_shared<DialogState>(ResultList(dialog));
    DialogState& s = *StateSlot();
    SetProgramWindow(mw::kSearchDialogRole, dialog);
    AddModelessDialog(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_SEARCH_SELECT_ALL), FALSE);
    ShowWindow(GetDlgItem(dialog, IDC_SEARCH_SPARE_LIST), SW_HIDE);
    // Hits are dragged out of the list onto windows that accept files.
    InstallSearchListProc(ResultList(dialog));
    s.start_directory = MainPath();
    SendDlgItemMessage(dialog, IDC_SEARCH_PATTERN, EM_LIMITTEXT, kPatternLimit, 0);
    SetDlgItemText(dialog, IDC_SEARCH_PATTERN, ResourceText(IDS_PATTERN_ALL));
    FillWhereBox(dialog, FillTime::Opening);
    SetDlgItemText(dialog, IDC_SEARCH_FOUND, "0");
    SendDlgItemMessage(dialog, IDC_SEARCH_TEXT, EM_LIMITTEXT, kTextLimit, 0);
    s.search_done = false;
    SetDlgItemText(dialog, IDC_SEARCH_CURRENT_DIR, s.start_directory.c_str());
}

// Searches every fixed drive, and with `remote_too` the network drives; never the floppy drives
// nor CD-ROM drives (which report themselves as network drives).
void SearchDrives(FileSearch& engine, bool remote_too) {
    WORD cd_count = 0;
    WORD cd_first = 0;
    DosCdromDriveQuery(&cd_count, &cd_first);
    bool first = true;
    for (int drive = 0; drive < 26; ++drive) {
        const UINT type = GetDriveType(drive);
        const bool cd = drive >= cd_first && drive < cd_first + cd_count;
        if (!(type == DRIVE_FIXED || (remote_too && type == DRIVE_REMOTE && !cd))) continue;
        const std::string place = std::string(1, static_cast<char>('a' + drive)) + ":[]";
        if (engine.Search(place, first) == SearchResult::Stop) return;
        first = false;
    }
}

void StartSearch(HWND dialog) {
    const std::shared_ptr<DialogState> keep = StateSlot();
    DialogState& s = *keep;
    if (s.searching) return;
    HWND list = ResultList(dialog);
    s.rows.Clear();
    s.engine.reset(); // no row refers to the last search's lists any more

    SearchCriteria criteria;
    criteria.pattern = ItemText(dialog, IDC_SEARCH_PATTERN, 15);
    HWND box = GetDlgItem(dialog, IDC_SEARCH_WHERE_BOX);
    char entry[128] = {};
    const LRESULT index = SendMessage(box, CB_GETCURSEL, 0, 0);
    if (index >= 0 &&
        SendMessage(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < LRESULT(sizeof entry))
        SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(entry));
    const DriveChoice drives = DriveChoiceOf(entry);
    const std::string place = PlaceOf(entry, MainPath());

    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    criteria.text = ItemText(dialog, IDC_SEARCH_TEXT, kTextLimit);
    criteria.case_sensitive = IsDlgButtonChecked(dialog, IDC_SEARCH_CASE) != 0;
    if (!criteria.case_sensitive)
        AnsiUpperBuff(criteria.text.data(), static_cast<UINT>(criteria.text.size()));

    if (!OpenSearchProgress()) return;
    s.ui = std::make_unique<DialogSearchUi>(frameState().mainWindow, s.rows);
    s.engine = std::make_unique<FileSearch>(*s.ui, criteria);
    // The search's message boxes let every window of the program run: the dialog takes no input
    // until the search is over.
    s.searching = true;
    EnableWindow(dialog, FALSE);
    if (drives == DriveChoice::None)
        s.engine->Search(place, true);
    else
        SearchDrives(*s.engine, drives == DriveChoice::AllHardDrives);
    s.searching = false;
    CloseSearchProgress();
    // The dialog may have gone meanwhile (the main window closed it while a box was up).
    if (!IsWindow(dialog)) return;
    EnableWindow(dialog, TRUE);

    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    s.search_done = true;
    // The frame too: the progress dialog lay over it while the list drew nothing.
    SetWindowPos(list, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(list, nullptr, TRUE);
    const std::uint64_t found = s.engine->files_found();
    if (found == 0)
        BWCCMessageBox(dialog, ResourceText(IDS_NO_FILES_FOUND), kProgramCaption, MB_OK | MB_ICONINFORMATION);
    SetDlgItemText(dialog, IDC_SEARCH_FOUND, std::to_string(found).c_str());
    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
    EnableWindow(GetDlgItem(dialog, IDC_SEARCH_SELECT_ALL), TRUE);
}

// A hit was clicked: the main window goes to its directory and selects it there as it is selected here.
void HitSelected(HWND dialog) {
    HWND list = ResultList(dialog);
    const LRESULT row = SendMessage(list, LB_GETCARETINDEX, 0, 0);
    if (row < 0) return;
    char text[128] = {};
    if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) >= LRESULT(sizeof text)) return;
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    if (text[0] == '[') return;
    const auto* full_path =
        reinterpret_cast<const char*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    if (!full_path) return;
    const std::string path(full_path);
    const std::size_t slash = path.rfind('\\');
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // A root directory is entered with its backslash ("c:\", not the drive's current directory).
    if (!directory.empty() && directory.back() == ':') directory += '\\';
    if (lstrcmpi(directory.c_str(), MainPath().c_str()) != 0) EnterInMain(directory);

    HWND main = frameState().mainWindow;
    const int file_list = mainState().currentFileList;
    HWND files = GetDlgItem(main, file_list);
    const LRESULT found = SendMessage(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(name.c_str()));
    if (found < 0) return;
    const LRESULT selected = SendMessage(list, LB_GETSEL, static_cast<WPARAM>(row), 0);
    SendMessage(files, LB_SETSEL, selected > 0 ? TRUE : FALSE, found);
    SendMain(static_cast<WPARAM>(file_list), MAKELPARAM(files, LBN_SELCHANGE));
}

void HitDoubleClicked() {
    const int file_list = mainState().currentFileList;
    HWND files = GetDlgItem(frameState().mainWindow, file_list);
    SendMain(static_cast<WPARAM>(file_list), MAKELPARAM(files, LBN_DBLCLK));
}

void FlipSelectAll(HWND dialog) {
    DialogState& s = *StateSlot();
    s.all_selected = !s.all_selected;
    SendMessage(ResultList(dialog), LB_SETSEL, s.all_selected ? TRUE : FALSE, -1);
}

void Close(HWND dialog) {
    DestroyWindow(dialog);
}

void OnCommand(HWND dialog, WPARAM id, WORD code) {
    DialogState& s = *StateSlot();
    switch (id) {
        case IDC_SEARCH_START: StartSearch(dialog); return;
        case IDOK:
            if (!s.search_done) {
                StartSearch(dialog);
                return;
            }
            Close(dialog);
            return;
        case IDCANCEL:
            EnterInMain(s.start_directory);
            Close(dialog);
            return;
        case IDC_SEARCH_SELECT_ALL: FlipSelectAll(dialog); return;
        case IDC_SEARCH_VIEW: SendMain(IDC_VIEW); return;
        case CMD_RELOAD_DIRECTORY:
            s.start_directory = MainPath();
            SetDlgItemText(dialog, IDC_SEARCH_CURRENT_DIR, s.start_directory.c_str());
            return;
        case IDC_SEARCH_WHERE_BOX:
            if (code == CBN_SELCHANGE) {
                s.search_done = false;
                WhereSelectionChanged(dialog);
            }
            return;
        case IDC_SEARCH_RESULT_LIST:
            if (code == LBN_SELCHANGE) HitSelected(dialog);
            if (code == LBN_DBLCLK) HitDoubleClicked();
            return;
        default: return;
    }
}

LRESULT ListBrush(HDC dc) {
    MainState& m = mainState();
    if (!m.listBrush) m.listBrush = CreateSolidBrush(GetNearestColor(dc, Highlights().backgroundColor));
    return static_cast<LRESULT>(m.listBrush);
}

bool OverResultList(HWND dialog, HWND under) {
    return under == ResultList(dialog);
}

} // namespace

LRESULT SearchDialogWindowProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: OnInit(dialog); return TRUE;
        case WM_COMMAND:
            if (StateSlot()) OnCommand(dialog, wParam, HIWORD(lParam));
            return 0;
        case WM_MEASUREITEM:
        case WM_DRAWITEM: mw::HandleListOwnerDraw(dialog, msg, lParam); return TRUE;
        case WM_CTLCOLOR:
            // The lists take the main window's list background.
            if (HIWORD(lParam) == CTLCOLOR_LISTBOX) return ListBrush(static_cast<HDC>(wParam));
            break;
        case WM_SETCURSOR: {
            const HWND view = mainState().viewWindow;
            if (view && IsWindow(view) && OverResultList(dialog, static_cast<HWND>(wParam))) {
                SetCursor(mainState().viewCursor);
                return TRUE;
            }
            break;
        }
        case WM_CLOSE: Close(dialog); return 0;
        case WM_DESTROY:
            // A search still running stops at its next place.
            if (StateSlot() && StateSlot()->searching) CloseSearchProgress();
            ForgetWindowsOf(dialog);
            SetProgramWindow(mw::kSearchDialogRole, 0);
            StateSlot().reset();
            break;
        default: break;
    }
    return BWCCDefDlgProc(dialog, msg, wParam, lParam);
}

} // namespace orvantex::search
