// Message boxes and the busy cursor of the main program.
//
// Every box of the program carries the caption "Orvantex". Styles are the runtime's MB_* flags
// (button set, icon and modality combined); the answers are its ID* answer ids.
#pragma once

#include "win16/dialogs.h"
#include "win16/types.h"

namespace orvantex {

inline constexpr const char* kProgramCaption = "Orvantex";

// The system's MessageBox with the program's caption; returns the answer id.
int ShowSystemMessage(HWND owner, LPCSTR text, UINT style);

// The custom-control toolkit's message box (the same styles and answers), which most of the
// program's boxes use.
int ShowToolkitMessage(HWND owner, LPCSTR text, UINT style);

// The hourglass while the program works, the arrow when it is done.
void ShowHourglass();
void ShowArrow();

} // namespace orvantex
