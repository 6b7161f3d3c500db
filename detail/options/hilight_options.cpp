// HiLight Options: dialog 45 (from the detail window: the size and age limits and every colour)
// and dialog 51 (from the main window: the colours only). A colour button runs the colour
// chooser and stores its colour at once, so Cancel of this dialog does not take it back.
#include <string>

#include "detail/options/options_state.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

namespace {

// One colour button: the colour it changes, the label to repaint afterwards, and the string id of
// the colour's name that the chooser's caption shows.
struct ColourChoice {
    int button;
    COLORREF HighlightColors::*member;
    int label; // 0: every label (the background)
    UINT caption;
};

// Only the background entry has label 0. This makes ChooseColour renew the brush and redraw every
// label instead of one.
constexpr ColourChoice kChoices[] = {
    {IDC_HILIGHT_OLD_BUTTON, &HighlightColors::oldColor, IDC_HILIGHT_OLD_LABEL, IDS_OLD_FILE_AGE},
    {IDC_HILIGHT_NEW_BUTTON, &HighlightColors::newColor, IDC_HILIGHT_NEW_LABEL, IDS_NEW_FILE_AGE},
    {IDC_HILIGHT_LARGE_BUTTON, &HighlightColors::largeColor, IDC_HILIGHT_LARGE_LABEL, IDS_LARGE_FILE},
    {IDC_HILIGHT_MEDIUM_BUTTON, &HighlightColors::mediumColor, IDC_HILIGHT_MEDIUM_LABEL, IDS_MEDIUM_FILE},
    {IDC_HILIGHT_HIDDEN_BUTTON, &HighlightColors::hiddenColor, IDC_HILIGHT_HIDDEN_LABEL,
     IDS_HIDDEN_ATTRIBUTE},
    {IDC_HILIGHT_SYSTEM_BUTTON, &HighlightColors::systemColor, IDC_HILIGHT_SYSTEM_LABEL,
     IDS_SYSTEM_ATTRIBUTE},
    {IDC_HILIGHT_READ_ONLY_BUTTON, &HighlightColors::readOnlyColor, IDC_HILIGHT_READ_ONLY_LABEL,
     IDS_READ_ONLY_ATTRIBUTE},
    {IDC_HILIGHT_ARCHIVE_BUTTON, &HighlightColors::archiveColor, IDC_HILIGHT_ARCHIVE_LABEL,
     IDS_ARCHIVE_ATTRIBUTE},
    {IDC_HILIGHT_PLAIN_BUTTON, &HighlightColors::plainColor, IDC_HILIGHT_PLAIN_LABEL,
     IDS_UNHIGHLIGHTED_FILES},
    {IDC_HILIGHT_BACKGROUND, &HighlightColors::backgroundColor, 0, IDS_BACKGROUND},
};

// The labels, each drawn in the colour it names, and the string it reads after a new background.
struct Label {
    int id;
    COLORREF HighlightColors::*member;
    UINT text;
    bool limitsOnly; // only in dialog 45
};

// The first four are the age and size labels, which exist only in dialog 45.
constexpr Label kLabels[] = {
    {IDC_HILIGHT_OLD_LABEL, &HighlightColors::oldColor, IDS_OLD_FILE_AGE, true},
    {IDC_HILIGHT_NEW_LABEL, &HighlightColors::newColor, IDS_NEW_FILE_AGE, true},
    {IDC_HILIGHT_LARGE_LABEL, &HighlightColors::largeColor, IDS_LARGE_FILE, true},
    {IDC_HILIGHT_MEDIUM_LABEL, &HighlightColors::mediumColor, IDS_MEDIUM_FILE, true},
    {IDC_HILIGHT_HIDDEN_LABEL, &HighlightColors::hiddenColor, IDS_HIDDEN_ATTRIBUTE, false},
    {IDC_HILIGHT_SYSTEM_LABEL, &HighlightColors::systemColor, IDS_SYSTEM_ATTRIBUTE, false},
    {IDC_HILIGHT_READ_ONLY_LABEL, &HighlightColors::readOnlyColor, IDS_READ_ONLY_ATTRIBUTE, false},
    {IDC_HILIGHT_ARCHIVE_LABEL, &HighlightColors::archiveColor, IDS_ARCHIVE_ATTRIBUTE, false},
    {IDC_HILIGHT_PLAIN_LABEL, &HighlightColors::plainColor, IDS_UNHIGHLIGHTED_FILES, false},
};

// Each box's field and its accepted range; only New Days accepts 0.
constexpr NumberLimit kLimits[] = {
    {IDC_HILIGHT_OLD_DAYS, &SettingsRecord::oldDays, 1, 31999},
    {IDC_HILIGHT_NEW_DAYS, &SettingsRecord::newDays, 0, 31999},
    {IDC_HILIGHT_LARGE_KB, &SettingsRecord::largeFileSize, 1, 31999},
    {IDC_HILIGHT_MEDIUM_KB, &SettingsRecord::mediumFileSize, 1, 31999},
};

// The chooser's caption: the chosen colour's name before the chooser's own caption.
UINT CaptionHook(HWND chooser, UINT msg, WPARAM /*wParam*/, LPARAM lParam) {
    // Acts once, when the chooser opens; returning FALSE leaves the chooser's own handling in
    // place.
    if (msg != WM_INITDIALOG) return FALSE;
    // For WM_INITDIALOG the hook's lParam is the CHOOSECOLOR in use, whose lCustData ChooseColour
    // set to the caption's string id.
    const auto* record = reinterpret_cast<const CHOOSECOLOR*>(lParam);
    char own[64] = {};
    GetWindowText(chooser, own, sizeof own);
    const std::string caption = std::string(ResourceText(static_cast<UINT>(record->lCustData))) + " " + own;
    SetWindowText(chooser, caption.c_str());
    return FALSE;
}

// Replaces the brush the labels are painted on. Deleting the old one first keeps only one brush
// alive, and GetNearestColor matches the brush to a colour the dialog's device can show.
void MakeBrush(HWND dialog) {
    OptionsState& s = optionsState();
    if (s.hilightBrush) DeleteObject(s.hilightBrush);
    HDC dc = GetDC(dialog);
    s.hilightBrush = CreateSolidBrush(GetNearestColor(dc, Highlights().backgroundColor));
    ReleaseDC(dialog, dc);
}

// Seeds the chooser's sixteen custom colours with the record's current colours, then two whites
// and black, so existing colours can be picked again.
void FillChooser(HWND dialog) {
    OptionsState& s = optionsState();
    const HighlightColors& h = Highlights();
    const COLORREF custom[16] = {h.backgroundColor, h.plainColor,    h.largeColor,    h.mediumColor,
                                 h.newColor,        h.oldColor,      h.archiveColor,  h.hiddenColor,
                                 h.systemColor,     h.readOnlyColor, h.viewTextColor, h.viewBackColor,
                                 h.spareColor,      0xFFFFFF,        0xFFFFFF,        0};
    for (int i = 0; i < 16; ++i)
        s.customColours[i] = custom[i];
    // The structure is rebuilt from zero; ChooseColour later changes only the owner, the caption
    // and the start colour.
    s.chooser = CHOOSECOLOR{};
    s.chooser.lStructSize = 32;
    s.chooser.hwndOwner = dialog;
    s.chooser.lpCustColors = s.customColours;
    // CC_RGBINIT starts the chooser at rgbResult, CC_FULLOPEN shows the custom colour part at
    // once, and CC_ENABLEHOOK makes lpfnHook run.
    s.chooser.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    s.chooser.lpfnHook = CaptionHook;
}

void Init(HWND dialog) {
    OptionsState& s = optionsState();
    MakeBrush(dialog);
    // Only dialog 45 has the limit boxes; dialog 51 skips them.
    if (s.hilightWithLimits) {
        SendDlgItemMessage(dialog, IDC_HILIGHT_MEDIUM_KB, EM_LIMITTEXT, 5, 0);
        for (const NumberLimit& limit : kLimits)
            SetDlgItemInt(dialog, limit.box, static_cast<UINT>(s.settings->*limit.field), TRUE);
    }
    FillChooser(dialog);
}

// Setting a label's text again repaints it in its colour.
void RewriteLabel(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    SetDlgItemText(dialog, id, text);
}

// Writes the chosen colour straight into Highlights(). A cancelled chooser returns before that and
// leaves the colour as it was.
void ChooseColour(HWND dialog, const ColourChoice& choice) {
    OptionsState& s = optionsState();
    COLORREF& member = Highlights().*choice.member;
    s.chooser.hwndOwner = dialog;
    s.chooser.lCustData = static_cast<LPARAM>(choice.caption);
    s.chooser.rgbResult = member;
    if (!ChooseColor(&s.chooser)) return;
    member = s.chooser.rgbResult;
    // A single colour only needs its own label repainted.
    if (choice.label) {
        RewriteLabel(dialog, choice.label);
        return;
    }
    // A new background needs a new brush and every label repainted. Labels are reset from their
    // resource strings, and the age and size ones only when dialog 45 shows them.
    MakeBrush(dialog);
    for (const Label& label : kLabels) {
        if (!label.limitsOnly || s.hilightWithLimits)
            SetDlgItemText(dialog, label.id, ResourceText(label.text));
    }
}

// WM_CTLCOLOR: the labels in their colours on the background; other controls as usual.
BOOL LabelColour(HDC dc, HWND control) {
    // A label is painted in its own colour on the background colour. The brush handle returned as
    // the BOOL is what WM_CTLCOLOR paints the rest with. Any other control gets FALSE and default
    // painting.
    const int id = GetDlgCtrlID(control);
    for (const Label& label : kLabels) {
        if (label.id != id) continue;
        SetTextColor(dc, Highlights().*label.member);
        SetBkColor(dc, Highlights().backgroundColor);
        return static_cast<BOOL>(optionsState().hilightBrush);
    }
    return FALSE;
}

void Store(HWND dialog) {
    OptionsState& s = optionsState();
    // Dialog 51 has nothing left to store, since its colours were stored as they were chosen.
    if (!s.hilightWithLimits) return;
    for (const NumberLimit& limit : kLimits)
        s.settings->*limit.field = ReadNumberBox(dialog, limit.box);
    // The owner gets CMD_NEW_BACKGROUND and the main window, while it still exists, gets
    // CMD_RECOLOUR_LISTS, so both hear of the change.
    SendMessage(s.owner, WM_COMMAND, CMD_NEW_BACKGROUND, 0);
    if (HWND main = frameState().mainWindow; main && IsWindow(main))
        SendMessage(main, WM_COMMAND, CMD_RECOLOUR_LISTS, 0);
}

BOOL Command(HWND dialog, int id, WORD code) {
    OptionsState& s = optionsState();
    // Every id from the first label to the last counts as a label.
    if (id >= IDC_HILIGHT_OLD_LABEL && id <= IDC_HILIGHT_PLAIN_LABEL) {
        // The labels only show colours: they give the focus away at once.
        SetFocus(GetDlgItem(dialog, IDOK));
        return TRUE;
    }
    for (const ColourChoice& choice : kChoices) {
        // A button acts only when it exists in the template that is open.
        if (choice.button == id && GetDlgItem(dialog, id)) {
            ChooseColour(dialog, choice);
            return TRUE;
        }
    }
    for (const NumberLimit& limit : kLimits) {
        // The limit boxes answer only in dialog 45.
        if (limit.box == id && s.hilightWithLimits) {
            if (code == EN_UPDATE) CheckNumberBox(dialog, limit);
            return TRUE;
        }
    }
    // OK stores and then closes; Cancel only closes, and colours already chosen stay stored.
    if (id == IDOK) Store(dialog);
    if (id == IDOK || id == IDCANCEL) {
        CloseOptionDialog(dialog, SW_SHOWNORMAL);
        return TRUE;
    }
    return FALSE;
}

BOOL HilightOptionsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: Init(dialog); return TRUE;
        // WM_CTLCOLOR carries the DC in wParam and the control's handle in the low word of lParam.
        case WM_CTLCOLOR: return LabelColour(static_cast<HDC>(wParam), static_cast<HWND>(LOWORD(lParam)));
        case WM_COMMAND: return Command(dialog, CommandId(wParam), NotifyCode(lParam));
        case WM_DESTROY:
            // Zeroed after deleting so that a later MakeBrush does not delete it again.
            if (HBRUSH& brush = optionsState().hilightBrush) {
                DeleteObject(brush);
                brush = 0;
            }
            return FALSE;
    }
    return FALSE;
}

} // namespace

int RunHilightOptions(HWND owner, SettingsRecord& settings) {
    // Any owner other than the main window gets dialog 45 with the limits.
    const bool withLimits = owner != frameState().mainWindow;
    optionsState().hilightWithLimits = withLimits;
    return RunOptionDialog(withLimits ? DLG_HILIGHT_DETAIL : DLG_HILIGHT_MAIN, owner, settings,
                           HilightOptionsProc);
}

} // namespace orvantex
