// Metafiles: pictures recorded as a list of drawing calls in the standard Windows metafile format
// (an 18-byte header, then records of a 32-bit size in words, a 16-bit function number and 16-bit
// parameters).
//
// A metafile handle is a global memory block holding those bytes, as on the target: GlobalSize
// gives the picture's size, GlobalLock its bytes, and GetMetaFileBits/SetMetaFileBits only change
// how the caller looks at the same handle.
#pragma once

#include "win16/types.h"

// The clipboard's metafile picture: 8 bytes, as programs store it.
struct METAFILEPICT {
    INT16 mm = 0;   // mapping mode
    INT16 xExt = 0; // for MM_ISOTROPIC/MM_ANISOTROPIC: hundredths of a millimetre, negative = aspect only
    INT16 yExt = 0;
    HMETAFILE hMF = 0;
};
static_assert(sizeof(METAFILEPICT) == 8, "METAFILEPICT keeps the 8-byte layout of the target");

// A recording DC. Only memory metafiles are made: a file name is refused (0), because programs of
// this desktop keep pictures in memory and on the clipboard.
HDC CreateMetaFile(LPCSTR file_name);
// Ends the recording and returns the picture; the DC is gone afterwards.
HMETAFILE CloseMetaFile(HDC dc);
BOOL DeleteMetaFile(HMETAFILE metafile);
// The block behind a picture; the metafile handle is not valid as such afterwards (it is the block).
HGLOBAL GetMetaFileBits(HMETAFILE metafile);
// A block of metafile bytes becomes a picture again; 0 when the bytes do not start with a header.
HMETAFILE SetMetaFileBits(HGLOBAL bits);
// A copy in a new block (file names are refused, as for CreateMetaFile).
HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR file_name);
// Plays every record into the DC. Unknown records are skipped; a damaged picture stops at the first
// record that does not fit and returns FALSE.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
