// The print icon: drops print, opening the icon opens the settings window.
#include "kelvad_window.h"

#include <cctype>
#include <string>
#include <vector>

#include "kelvad_ids.h"
#include "print_job.h"

namespace kelvad {

namespace {

// Function-local statics hold the module instance and the open settings dialog, shared by every
// helper in this file; RegisterKelvadClass and CreateKelvadWindow set the instance, so strings and
// the dialog load from it.
HINSTANCE& Instance() {
    static HINSTANCE instance = 0;
    return instance;
}
// The open settings dialog or 0: OpenSettings sets it, the dialog's WM_DESTROY clears it, and
// SettingsWindow hands it to the message loop.
HWND& Settings() {
    static HWND settings = 0;
    return settings;
}

// Loads string `id` into 256 bytes and replaces only the first "%s" with `name`; a string without
// "%s" ignores `name`, and a missing string gives "".
std::string Text(UINT id, const std::string& name = "") {
    char text[256] = {};
    LoadString(Instance(), id, text, sizeof text);
    std::string s = text;
    if (const std::size_t at = s.find("%s"); at != std::string::npos) s.replace(at, 2, name);
    return s;
}

void Tell(HWND owner, const std::string& text) {
    MessageBox(owner, text.c_str(), Text(STR_APP_TITLE).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void OnDropFiles(HWND hwnd, HDROP drop) {
    // Index 0xFFFF makes DragQueryFile return the number of dropped files instead of copying a
    // name.
    const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < count; ++i) {
        char path[260] = {};
        DragQueryFile(drop, i, path, sizeof path);
        paths.emplace_back(path);
    }
    // All names are copied out first because DragFinish frees the handle they are read from.
    DragFinish(drop);
    // Settings are read once per drop, so every file of one drop goes to the same folder and
    // format.
    const PrintSettings settings = LoadSettings();
    for (const std::string& path : paths) {
        const PrintResult r = PrintFile(path, settings);
        switch (r.status) {
            case PrintStatus::Ok: break;
            case PrintStatus::NotText: Tell(hwnd, Text(STR_NOT_TEXT, path)); break;
            case PrintStatus::CannotRead: Tell(hwnd, Text(STR_CANNOT_READ, path)); break;
            // A write failure names the output file, not the dropped one.
            case PrintStatus::CannotWrite: Tell(hwnd, Text(STR_CANNOT_WRITE, r.output)); break;
        }
    }
}

void FillSettings(HWND dialog) {
    const PrintSettings s = LoadSettings();
    SetDlgItemText(dialog, ID_FOLDER, s.folder.c_str());
    CheckRadioButton(dialog, ID_FORMAT_PDF, ID_FORMAT_PS,
                     s.format == OutputFormat::PostScript ? ID_FORMAT_PS : ID_FORMAT_PDF);
}

// A full path on a drive: "C:\" and more.
bool IsFullPath(const std::string& folder) {
    // Needs a letter, a colon and a backslash in that order, and no wildcard, quote, angle bracket
    // or bar anywhere: "C:\PRINTOUT" passes, "PRINTOUT" and "C:PRINTOUT" fail.
    return folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
           folder[2] == '\\' && folder.find_first_of("*?\"<>|") == std::string::npos;
}

void OnSettingsOk(HWND dialog) {
    char folder[144] = {};
    GetDlgItemText(dialog, ID_FOLDER, folder, sizeof folder);
    // A bad folder keeps the dialog open with focus back in the folder box, and nothing is saved.
    if (!IsFullPath(folder)) {
        Tell(dialog, Text(STR_BAD_FOLDER));
        SetFocus(GetDlgItem(dialog, ID_FOLDER));
        return;
    }
    PrintSettings s;
    s.folder = folder;
    s.format = IsDlgButtonChecked(dialog, ID_FORMAT_PS) ? OutputFormat::PostScript : OutputFormat::Pdf;
    // Only a valid OK saves; Cancel and Close drop any edits.
    DestroyWindow(dialog);
    SaveSettings(s);
}

BOOL SettingsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: FillSettings(dialog); return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK)
                OnSettingsOk(dialog);
            else if (wParam == IDCANCEL)
                DestroyWindow(dialog);
            return TRUE;
        case WM_CLOSE: DestroyWindow(dialog); return TRUE;
        // Clearing the handle here covers every way the dialog ends, so the next OpenSettings
        // creates a fresh one.
        case WM_DESTROY: Settings() = 0; return TRUE;
        default: return FALSE;
    }
}

// The settings window belongs to no one: a window owned by the icon would hide with it.
void OpenSettings() {
    // At most one dialog exists; opening the icon again only shows and activates it.
    if (!Settings())
        Settings() = CreateDialog(Instance(), MAKEINTRESOURCE(KELVAD_SETTINGS_DIALOG), 0, SettingsProc);
    // If CreateDialog fails the handle stays 0 and opening the icon does nothing.
    if (!Settings()) return;
    ShowWindow(Settings(), SW_SHOWNORMAL);
    SetActiveWindow(Settings());
}

LRESULT KelvadProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: DragAcceptFiles(hwnd, TRUE); return 0;
        case WM_QUERYOPEN:
            // Opening the icon shows the settings; the icon itself stays an icon.
            OpenSettings();
            // FALSE refuses the restore, so the window stays minimized.
            return FALSE;
        case WM_DROPFILES: OnDropFiles(hwnd, static_cast<HDROP>(wParam)); return 0;
        case WM_DESTROY:
            // The dialog goes first; its WM_DESTROY clears Settings() before the quit message ends
            // the loop.
            if (Settings()) DestroyWindow(Settings());
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool RegisterKelvadClass(HINSTANCE instance) {
    Instance() = instance;
    WNDCLASS wc;
    wc.lpfnWndProc = KelvadProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(KELVAD_ICON));
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    // COLOR_WINDOW + 1 passes a system colour index as the class brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kKelvadClass;
    return RegisterClass(&wc) != 0;
}

HWND CreateKelvadWindow(HINSTANCE instance) {
    Instance() = instance;
    // A new icon window starts with no settings dialog recorded.
    Settings() = 0;
    // The 200 by 100 size applies only when restored; KelvadMain shows it minimized.
    return CreateWindow(kKelvadClass, Text(STR_APP_TITLE).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 200,
                        100, 0, 0, instance, nullptr);
}

HWND SettingsWindow() {
    return Settings();
}

} // namespace kelvad
