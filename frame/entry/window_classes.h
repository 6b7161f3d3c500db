// The window classes of the program, registered once at start-up with the program's instance.
#pragma once

#include "win16/types.h"

namespace orvantex {

// Registers Detail, Floppy3, Floppy5, hard, drawbit, View and Meter, in that order. Their results
// are not tested: a class that fails only shows when its window cannot be made.
void RegisterWindowClasses(HINSTANCE instance);

// Registers the copies bordlg_Zarad (the main window's class), ListBox_Zarad (the detail list's)
// and bordlg_search (the search dialog's), in that order. The first failure shows its plain stop
// box and ends this step; start-up goes on regardless.
void RegisterCopiedClasses(HINSTANCE instance);

// The light-grey brush the program's classes paint their background with; made on the first
// registration, deleted by ReleaseClassBrush when the program ends.
HBRUSH ClassBackgroundBrush();
void ReleaseClassBrush();

} // namespace orvantex
