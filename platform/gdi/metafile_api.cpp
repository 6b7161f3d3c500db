// The public metafile calls: a picture is a global memory block of metafile bytes.
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "gdi/metafile_format.h"
#include "gdi/metafile_recorder.h"
#include "win16/kernel.h"
#include "win16/metafile.h"

namespace {

// A new moveable block holding `bytes`; 0 when memory runs out.
HGLOBAL block_of(const std::uint8_t* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(size));
    if (!block) return 0;
    void* p = GlobalLock(block);
    // A block that cannot be locked is freed here, so this failure leaks nothing and the caller
    // sees 0 just as for a failed allocation.
    if (!p) {
        GlobalFree(block);
        return 0;
    }
    std::memcpy(p, bytes, size);
    GlobalUnlock(block);
    return block;
}

// True when the block starts with a metafile header.
bool holds_metafile(HGLOBAL block) {
    const DWORD size = GlobalSize(block);
    // Blocks shorter than the 18-byte header are turned away before locking, so Header::read never
    // sees a short span.
    if (size < orv::gdi::meta::kHeaderBytes) return false;
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
    if (!p) return false;
    // Only the type and header-size words are checked here; the declared size is bounded later by
    // the player.
    const bool valid = orv::gdi::meta::Header::read(std::span(p, size)).valid();
    GlobalUnlock(block);
    return valid;
}

} // namespace

HMETAFILE CloseMetaFile(HDC dc) {
    using namespace orv::gdi;
    DC* d = dc_from_handle(dc);
    MetaRecorder* recorder = d ? recorder_of(*d) : nullptr;
    if (!recorder) return 0;
    std::vector<std::uint8_t> bytes = recorder->finish();
    // The DC's pointer is cleared before forget_recording destroys the recorder it points at, so
    // the DC never holds a dangling recorder when DeleteDC runs.
    d->metafile = nullptr;
    forget_recording(dc);
    DeleteDC(dc);
    return block_of(bytes.data(), bytes.size());
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
    // GlobalFree returns 0 on success, which maps to TRUE.
    return GlobalFree(metafile) == 0 ? TRUE : FALSE;
}

HGLOBAL GetMetaFileBits(HMETAFILE metafile) {
    // No copy is made: the picture and its bits are the same block, so freeing one frees the
    // other.
    return GlobalSize(metafile) ? metafile : 0;
}

HMETAFILE SetMetaFileBits(HGLOBAL bits) {
    // The block itself becomes the picture when its header checks out; ownership passes with it.
    return holds_metafile(bits) ? bits : 0;
}

HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR file_name) {
    // Only memory copies are made; any file name gives 0.
    if (file_name != nullptr || !holds_metafile(metafile)) return 0;
    const DWORD size = GlobalSize(metafile);
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(metafile));
    HGLOBAL copy = block_of(p, size);
    GlobalUnlock(metafile);
    return copy;
}

BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
    if (!orv::gdi::dc_from_handle(dc) || !holds_metafile(metafile)) return FALSE;
    const DWORD size = GlobalSize(metafile);
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(metafile));
    // The span covers the whole block, which may be larger than the picture; play_metafile trims
    // it to the header's declared size.
    const bool played = orv::gdi::play_metafile(dc, std::span(p, size));
    GlobalUnlock(metafile);
    return played ? TRUE : FALSE;
}
