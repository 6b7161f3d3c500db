// Modify File Attributes (dialog 53), modeless: OK gives every selected file exactly the
// attributes checked, and the dialog stays open for the next selection until Cancel.
#include <utility>

#include "detail/options/options_state.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/window_registry.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

namespace {

// Pairs a check box with the DOS attribute bit it stands for.
struct AttributeBox {
    int id;
    BYTE bit;
};

constexpr AttributeBox kBoxes[] = {
    {IDC_ATTR_HIDDEN, 0x02},
    {IDC_ATTR_SYSTEM, 0x04},
    {IDC_ATTR_READ_ONLY, 0x01},
    {IDC_ATTR_ARCHIVE, 0x20},
};

// Starts from 0, so an unchecked box clears its bit: Hidden and Read-only checked give 0x03 and
// drop System and Archive.
BYTE CheckedAttributes(HWND dialog) {
    BYTE attributes = 0;
    for (const AttributeBox& box : kBoxes) {
        if (IsDlgButtonChecked(dialog, box.id)) attributes |= box.bit;
    }
    return attributes;
}

// Gives each selected row of the target list the checked attributes. The row's item data goes to
// the target's callbacks, which turn it into a file name and update the row's record. Rows with no
// name callback or an empty name are skipped, and the list is repainted after the pass.
void Apply(HWND dialog, const AttributeTarget& target) {
    const BYTE attributes = CheckedAttributes(dialog);
    const LRESULT count = SendMessage(target.list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessage(target.list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
        const std::intptr_t data = SendMessage(target.list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        const std::string name = target.fileName ? target.fileName(data) : std::string();
        if (name.empty()) continue;
        // A file the call cannot change keeps its record as it was.
        if (DosSetFileAttr(name.c_str(), attributes) == 0 && target.changed) target.changed(data, attributes);
    }
    InvalidateRect(target.list, nullptr, TRUE);
}

BOOL AttributesProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
    OptionsState& s = optionsState();
    switch (msg) {
        case WM_INITDIALOG:
            // Takes the target parked by OpenAttributesDialog and leaves pendingTarget empty; each
            // open dialog keeps its own target, keyed by its handle.
            s.attributeDialogs[dialog] = std::exchange(s.pendingTarget, AttributeTarget{});
            return TRUE;
        case WM_COMMAND: {
            auto found = s.attributeDialogs.find(dialog);
            if (found == s.attributeDialogs.end()) return FALSE;
            if (CommandId(wParam) == IDOK) {
                Apply(dialog, found->second);
                return TRUE;
            }
            if (CommandId(wParam) == IDCANCEL) {
                DestroyWindow(dialog);
                return TRUE;
            }
            return FALSE;
        }
        case WM_DESTROY: {
            RemoveModelessDialog(dialog);
            auto found = s.attributeDialogs.find(dialog);
            if (found == s.attributeDialogs.end()) return FALSE;
            // The entry is moved out and erased before the closed callback runs, so the callback
            // finds the dialog already gone from the map.
            const AttributeTarget target = std::move(found->second);
            s.attributeDialogs.erase(found);
            if (target.closed) target.closed(dialog);
            return FALSE;
        }
    }
    return FALSE;
}

} // namespace

HWND OpenAttributesDialog(HWND owner, AttributeTarget target) {
    // Parked here because WM_INITDIALOG arrives inside BWCCCreateDialog, before the handle is
    // returned.
    optionsState().pendingTarget = std::move(target);
    HWND dialog =
        BWCCCreateDialog(frameState().appInstance, MAKEINTRESOURCE(DLG_ATTRIBUTES), owner, AttributesProc);
    // Cleared even when creation failed, so an unclaimed target cannot reach the next dialog.
    optionsState().pendingTarget = AttributeTarget{};
    if (!dialog) {
        ReportDialogFailure();
        return 0;
    }
    AddModelessDialog(dialog);
    return dialog;
}

} // namespace orvantex
