/*
 * Loads the string into 200 bytes, formats it with the arguments through wvsprintf, and returns
 * the button the toolkit's message box reports.
 */
#include "installer/install_messages.h"

#include "installer/install_state.h"
#include "installer/toolkit.h"

namespace install {

int ShowInstallMessageArgs(HWND owner, UINT stringId, UINT style, std::span<const win16::FormatArg> args) {
    char format[200] = {};
    LoadString(installState().instance, stringId, format, sizeof format);
    char text[win16::kWsprintfLimit] = {};
    wvsprintf(text, format, args);
    return ToolkitMessageBox(owner, text, kMessageCaption, style);
}

} // namespace install
