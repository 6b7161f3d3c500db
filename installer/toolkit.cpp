// The toolkit's calls, looked up by name in the library the installer loaded.
#include "installer/toolkit.h"

#include "installer/install_state.h"
#include "win16/program.h"

namespace install {

namespace {

using MessageBoxProc = int (*)(HWND, LPCSTR, LPCSTR, UINT);
using DialogBoxParamProc = int (*)(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM);
using CreateDialogProc = HWND (*)(HINSTANCE, LPCSTR, HWND, DLGPROC);
using VersionProc = WORD (*)();

// Null both when no toolkit is loaded and when the library lacks the name, so every caller below
// handles the two cases as one.
template <class Proc> Proc Lookup(const char* name) {
    const HINSTANCE toolkit = installState().toolkit;
    return toolkit ? reinterpret_cast<Proc>(GetProcAddress(toolkit, name)) : nullptr;
}

} // namespace

BOOL LoadToolkit(const std::string& directory) {
    std::string path = directory;
    // Same joining rule as JoinPath: "A:" gives "A:\BWCC.DLL", "A:\" stays without a doubled
    // backslash.
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += "BWCC.DLL";
    const HINSTANCE library = LoadLibrary(path.c_str());
    // Win16 LoadLibrary returns an error code below 32 instead of a module handle, so such a value
    // must not be stored.
    if (library < 32) return FALSE;
    // Stored only after a successful load, so after a failure Lookup keeps answering null.
    installState().toolkit = library;
    // The toolkit's classes must exist before a dialog of class bordlg is made.
    if (auto version = Lookup<VersionProc>("BWCCGetVersion")) version();
    return TRUE;
}

void FreeToolkit() {
    if (installState().toolkit) FreeLibrary(installState().toolkit);
    // Zeroed even when nothing was loaded, so a second call does nothing and later Lookup calls
    // fall back.
    installState().toolkit = 0;
}

int ToolkitDialogBox(LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    auto call = Lookup<DialogBoxParamProc>("BWCCDialogBoxParam");
    if (!call) {
        DebugFixme("installer: the toolkit has no BWCCDialogBoxParam");
        return -1;
    }
    // The installer's own instance is passed, so the dialog template is taken from the installer's
    // resources.
    return call(installState().instance, templateName, owner, proc, param);
}

HWND ToolkitCreateDialog(LPCSTR templateName, HWND owner, DLGPROC proc) {
    auto call = Lookup<CreateDialogProc>("BWCCCreateDialog");
    if (!call) {
        DebugFixme("installer: the toolkit has no BWCCCreateDialog");
        return 0;
    }
    return call(installState().instance, templateName, owner, proc);
}

int ToolkitMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    // Only the message box has a system fallback; the two dialog calls report a missing export and
    // return their failure value.
    if (auto call = Lookup<MessageBoxProc>("BWCCMessageBox")) return call(owner, text, caption, style);
    return MessageBox(owner, text, caption, style);
}

} // namespace install
