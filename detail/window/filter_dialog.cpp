// The Filter dialog, "Include File Types in Display" (template 909): modeless, owned by the
// detail window. Each OK refills the list from the directory and deletes every item that fails
// the attribute, size or age test, so that the same choices always give the same list.
#include <map>

#include "detail/window/detail_internal.h"
#include "detail/window/detail_rules.h"
#include "detail/window/detail_state.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "frame/window_registry.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Each dialog keeps its own state, keyed by its handle. The date is fixed when the dialog opens,
// so ages are counted from that day for as long as it stays open.
struct FilterDialogState {
    HWND detail = 0;
    int listId = IDC_DETAIL_LIST;
    DOSDATE today; // taken when the dialog is made
};

// Each Filter command opens a dialog of its own.
std::map<HWND, FilterDialogState>& Dialogs() {
    static std::map<HWND, FilterDialogState> dialogs;
    return dialogs;
}

// Every box in this list is checked when a dialog opens.
constexpr int kChecks[] = {IDC_FILTER_HIDDEN,      IDC_FILTER_SYSTEM,      IDC_FILTER_READ_ONLY,
                           IDC_FILTER_ARCHIVE,     IDC_FILTER_DIRECTORIES, IDC_FILTER_SMALL,
                           IDC_FILTER_MEDIUM,      IDC_FILTER_LARGE,       IDC_FILTER_NEW,
                           IDC_FILTER_NOT_OLD_NEW, IDC_FILTER_OLD};

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) != 0;
}

// Needs first..last to be consecutive control ids. Only `only` is left checked, which turns a
// group of three boxes into a choice of one.
void CheckOnly(HWND dialog, int first, int last, int only) {
    for (int id = first; id <= last; ++id)
        CheckDlgButton(dialog, id, id == only ? 1 : 0);
}

FilterChoice ReadChoice(HWND dialog) {
    FilterChoice c;
    // The DOS attribute bits: read-only 0x01, hidden 0x02, system 0x04, directory 0x10, archive
    // 0x20. With Hidden and Archive checked the mask is 0x22.
    c.attributeMask = static_cast<BYTE>((Checked(dialog, IDC_FILTER_HIDDEN) ? 0x02 : 0) |
                                        (Checked(dialog, IDC_FILTER_DIRECTORIES) ? 0x10 : 0) |
                                        (Checked(dialog, IDC_FILTER_SYSTEM) ? 0x04 : 0) |
                                        (Checked(dialog, IDC_FILTER_READ_ONLY) ? 0x01 : 0) |
                                        (Checked(dialog, IDC_FILTER_ARCHIVE) ? 0x20 : 0));
    c.attributesAll = Checked(dialog, IDC_FILTER_ATTR_AND);
    c.small = Checked(dialog, IDC_FILTER_SMALL);
    c.medium = Checked(dialog, IDC_FILTER_MEDIUM);
    c.large = Checked(dialog, IDC_FILTER_LARGE);
    c.sizesExclusive = Checked(dialog, IDC_FILTER_SIZE_AND);
    c.fresh = Checked(dialog, IDC_FILTER_NEW);
    c.ordinary = Checked(dialog, IDC_FILTER_NOT_OLD_NEW);
    c.old = Checked(dialog, IDC_FILTER_OLD);
    return c;
}

void ApplyFilter(HWND dialog, const FilterDialogState& state) {
    // Sent, not posted, so the list again holds the whole directory before the filter runs on it.
    SendMessage(state.detail, WM_COMMAND, CMD_REFILL_DETAIL, 0);
    const FilterChoice choice = ReadChoice(dialog);
    const SettingsRecord& settings = mainState().settings;
    HWND list = GetDlgItem(state.detail, state.listId);
    LRESULT i = 0;
    // The count is read again on each pass because deletions shrink the list. i moves on only when
    // an item is kept, since a deletion moves the next item into place i. With A, B, C and B
    // failing, B is deleted at 1 and C is tested next at 1.
    while (i < SendMessage(list, LB_GETCOUNT, 0, 0)) {
        const DetailEntry* e = EntryOf(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        const bool passes = e && PassesAttributes(e->attributes, choice) &&
                            PassesSize(e->size, choice, settings) &&
                            PassesAge(AgeInDays(e->date, state.today), choice, settings);
        if (passes)
            ++i;
        else
            SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    }
}

void Init(HWND dialog, LPARAM param) {
    FilterDialogState state;
    // lParam carries the detail window's 16-bit handle in the low word and the list's control id
    // in the high word, as OpenFilterDialog packs them.
    state.detail = reinterpret_cast<HWND>(LOWORD(param));
    state.listId = HIWORD(param);
    DosGetDate(&state.today);
    Dialogs()[dialog] = state;
    for (int id : kChecks)
        CheckDlgButton(dialog, id, 1);
    // Each mode pair starts on OR.
    CheckRadioButton(dialog, IDC_FILTER_ATTR_OR, IDC_FILTER_ATTR_AND, IDC_FILTER_ATTR_OR);
    CheckRadioButton(dialog, IDC_FILTER_SIZE_OR, IDC_FILTER_SIZE_AND, IDC_FILTER_SIZE_OR);
    CheckRadioButton(dialog, IDC_FILTER_AGE_OR, IDC_FILTER_AGE_AND, IDC_FILTER_AGE_OR);
}

void Command(HWND dialog, int id) {
    auto found = Dialogs().find(dialog);
    // Commands reaching a dialog with no state are ignored.
    if (found == Dialogs().end()) return;
    const FilterDialogState& state = found->second;
    switch (id) {
        case IDOK: ApplyFilter(dialog, state); break;
        case IDC_FILTER_SMALL:
        case IDC_FILTER_MEDIUM:
        case IDC_FILTER_LARGE:
            // In AND mode, clicking any size box leaves only that box checked; the age boxes below
            // behave the same way.
            if (Checked(dialog, IDC_FILTER_SIZE_AND))
                CheckOnly(dialog, IDC_FILTER_SMALL, IDC_FILTER_LARGE, id);
            break;
        case IDC_FILTER_NEW:
        case IDC_FILTER_NOT_OLD_NEW:
        case IDC_FILTER_OLD:
            if (Checked(dialog, IDC_FILTER_AGE_AND)) CheckOnly(dialog, IDC_FILTER_NEW, IDC_FILTER_OLD, id);
            break;
        case IDC_FILTER_SIZE_AND:
            // Switching to AND keeps only the first box of the group, and switching back to OR
            // checks all three again.
            CheckOnly(dialog, IDC_FILTER_SMALL, IDC_FILTER_LARGE, IDC_FILTER_SMALL);
            break;
        case IDC_FILTER_AGE_AND: CheckOnly(dialog, IDC_FILTER_NEW, IDC_FILTER_OLD, IDC_FILTER_NEW); break;
        case IDC_FILTER_SIZE_OR:
            for (int box = IDC_FILTER_SMALL; box <= IDC_FILTER_LARGE; ++box)
                CheckDlgButton(dialog, box, 1);
            break;
        case IDC_FILTER_AGE_OR:
            for (int box = IDC_FILTER_NEW; box <= IDC_FILTER_OLD; ++box)
                CheckDlgButton(dialog, box, 1);
            break;
        // Restore refills the list without filtering it.
        case IDC_FILTER_RESTORE: SendMessage(state.detail, WM_COMMAND, CMD_REFILL_DETAIL, 0); break;
        case IDCANCEL:
            ShowWindow(state.detail, SW_SHOWNORMAL);
            DestroyWindow(dialog);
            break;
    }
}

BOOL FilterDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: Init(dialog, lParam); return TRUE;
        case WM_COMMAND: Command(dialog, LOWORD(wParam)); return TRUE;
        case WM_DESTROY:
            // Undoes the AddModelessDialog done at opening and drops this dialog's state.
            RemoveModelessDialog(dialog);
            Dialogs().erase(dialog);
            return FALSE;
    }
    return FALSE;
}

} // namespace

HWND OpenFilterDialog(HWND window) {
    // MAKELPARAM packs the window and the list id in the layout Init reads back.
    HWND dialog = BWCCCreateDialogParam(frameState().appInstance, MAKEINTRESOURCE(DLG_FILTER), window,
                                        FilterDialogProc, MAKELPARAM(window, IDC_DETAIL_LIST));
    if (!dialog) {
        ReportDialogFailure();
        return 0;
    }
    AddModelessDialog(dialog);
    return dialog;
}

} // namespace orvantex
