// What the menu commands do to a Notepad's document.
#pragma once

#include <string>

#include "notepad_state.h"

namespace notepad {

// "Notepad - README.TXT", or "Notepad - (Untitled)".
void UpdateTitle(Notepad& np);
// When the text has changed, asks whether to save it first. True when the caller may go on
// (saved, or the changes are to be dropped); false for Cancel or a failed save.
bool QuerySave(Notepad& np);

void NewDocument(Notepad& np);
void OpenCommand(Notepad& np);
// The file named on the command line: a missing file may be created, a too large one is refused.
void OpenFromCommandLine(Notepad& np, const std::string& name);
bool SaveDocument(Notepad& np);
bool SaveDocumentAs(Notepad& np);

// Search: Find asks for the text, then finds it; Find Next finds the next place after the
// selection, asking for the text first when none was given yet.
void FindCommand(Notepad& np);
void FindNextCommand(Notepad& np);

// The dialogs. AskFileName returns the chosen full path, or "" for Cancel.
std::string AskFileName(Notepad& np, bool saves);
bool AskFindText(Notepad& np);

} // namespace notepad
