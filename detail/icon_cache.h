// The program icon cache: the first icon of up to 48 programs, reduced to tile size and kept in
// the lower rows of the tile bitmap, so that a program's file is read once and not on every
// repaint of a list.
#pragma once

#include <optional>

#include "win16/types.h"

namespace orvantex {

// Empties the cache: every slot empty, nothing known for any text. The first call also makes the
// no-icon table (53,248 bytes, zero-filled), which lives for the run; when it cannot be made the
// user sees "Out of Memory" and the lists show no program icons. The main window calls it once
// as it is created, before it reads the settings.
void InitIconCache();

// The tile that shows the first icon of the program `path` (a bare name or a path, as the caller
// has it), or nothing: no icon, not a program, mini icons switched off, or no tile bitmap yet.
// A program asked for again is found by the file-name part of its path; a text that had no icon
// is remembered and not opened again.
std::optional<POINT> ProgramIconTile(LPCSTR path);

// Where ProgramIconTile reads the settings' "Display Mini Program Icons" flag (any non-zero value
// is on). The main window hands in its settings record's field once; 0 or nullptr while none is
// known, which counts as on. Switching the flag keeps the cache's contents.
void SetMiniIconsFlag(const INT16* flag);

// The hash under which the cache files a text: the 16-bit sum of its characters, each a signed
// byte, reduced to the low 12 bits.
int IconCacheHash(LPCSTR text);

} // namespace orvantex
