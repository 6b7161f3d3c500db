/*
 * Wraps the system's and the toolkit's message boxes so both carry kProgramCaption, and sets the
 * wait or arrow cursor from the system's stock cursors.
 */
#include "frame/program_messages.h"

#include "win16/windows.h"

namespace orvantex {

int ShowSystemMessage(HWND owner, LPCSTR text, UINT style) {
    return MessageBox(owner, text, kProgramCaption, style);
}

int ShowToolkitMessage(HWND owner, LPCSTR text, UINT style) {
    return BWCCMessageBox(owner, text, kProgramCaption, style);
}

void ShowHourglass() {
    SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_WAIT)));
}
void ShowArrow() {
    SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW)));
}

} // namespace orvantex
