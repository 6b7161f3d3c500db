// Message boxes and the busy cursor of the main program.
//
// Every box of the program carries the caption "Orvantex". The style values are the platform's
// (button set, icon and modality combined); the answers are the platform's answer ids.
#pragma once

#include "win16/types.h"

inline constexpr const char* kProgramCaption = "Orvantex";

// Style bits and answers the program combines; the same numbers as the platform's.
namespace box {
inline constexpr UINT Ok = 0x0000;
inline constexpr UINT YesNo = 0x0004;
inline constexpr UINT Stop = 0x0010;
inline constexpr UINT Question = 0x0020;
inline constexpr UINT Exclamation = 0x0030;
inline constexpr UINT Information = 0x0040;
inline constexpr UINT SystemModal = 0x1000;
inline constexpr int AnswerOk = 1;
inline constexpr int AnswerYes = 6;
inline constexpr int AnswerNo = 7;
}  // namespace box

// The system's MessageBox with the program's caption; returns the answer id.
int ShowSystemMessage(HWND owner, LPCSTR text, UINT style);

// The custom-control toolkit's message box (the same styles and answers), which most of the
// program's boxes use.
int ShowToolkitMessage(HWND owner, LPCSTR text, UINT style);

// The hourglass while the program works, the arrow when it is done.
void ShowHourglass();
void ShowArrow();
