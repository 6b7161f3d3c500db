// The installer's three dialogs: welcome (the destination), insert-disk (the distribution
// directory) and the modeless status dialog with its meter. Each is placed at the horizontal
// centre of the screen, one third down, and takes the application's name as its caption.
#pragma once

#include <string>

#include "win16/windows.h"

namespace install {

// The welcome dialog; IDOK with the typed destination (at most 65 characters) or IDCANCEL.
int RunWelcomeDialog(std::string* typed);
// The insert-disk dialog for the diskette of that label, owned by the status dialog; on IDOK the
// distribution directory is what the user entered.
int RunInsertDiskDialog(const std::string& diskLabel);

// Makes the status dialog, hidden; 0 when it cannot be made.
HWND CreateStatusDialog();
// Sets the status dialog's task line (a string id), its item line and its meter.
void SetStatusTask(UINT stringId);
void SetStatusItem(const std::string& text);
void SetStatusMeter(WORD position, WORD range);
void SetStatusPosition(WORD position);
// True once the user confirmed cancelling (the Cancel button is then disabled).
bool CancelRequested();
// Lets waiting messages run (the status dialog's Cancel among them).
void PumpMessages();

BOOL WelcomeDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL InsertDiskDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL StatusDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace install
