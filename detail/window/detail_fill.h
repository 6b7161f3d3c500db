// Filling the detail list from a directory search, and the records it keeps.
#pragma once

#include "win16/types.h"

namespace orvantex {

struct DetailEntry;

// Makes the entry buffer with room for 512 records. False (and "Out of Memory" shown) when the
// block cannot be had.
bool AllocateEntryBuffer();
void ReleaseEntryBuffer();

// Lists every entry of `pathSpec` (hidden and system ones too) into the detail list, with the
// totals and each plain directory's entry count. Returns the number of entries added; 0 when the
// buffer could not grow (the entries so far stay listed).
int FillDetailList(LPCSTR pathSpec);

// Gives the record `attributes` and the letters "HRSA" that show them.
void SetEntryAttributes(DetailEntry& entry, BYTE attributes);

// Whether `pathSpec` names a drive's root ("C:\*.*"): its second to fourth characters are ":\*".
bool IsRootSpec(LPCSTR pathSpec);

} // namespace orvantex
