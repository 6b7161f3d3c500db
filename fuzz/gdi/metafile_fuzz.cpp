// Plays arbitrary bytes as a metafile into a small true-colour canvas.
#include <cstdint>
#include <cstring>

#include "gdi/metafile_recorder.h"
#include "gdi/state.h"
#include "win16/gdi.h"

// Plays the input bytes as a metafile into a 64×64 bitmap made compatible with the display and
// selected into a memory DC. It then reselects the DC's original object, deletes the bitmap and
// both DCs, and resets the GDI module before the next input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    orv::gdi::play_metafile(dc, std::span(data, size));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(screen);
    orv::gdi::reset_module();
    return 0;
}
