// The picture window of the clipboard history (class drawbit): a small bordered child of the
// history dialog that draws a saved bitmap or metafile picture entry.
#pragma once

#include "win16/types.h"

namespace orvantex {

// WM_COMMAND with this wParam hands the window what to draw: lParam's low word is an entry's data
// block, its high word the format (2 bitmap, 3 metafile picture). The window keeps the pair and
// draws it at its next paint; it does not invalidate itself. The block stays the stack's.
inline constexpr WPARAM kPictureShowEntry = 1;

LRESULT ClipboardPictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The viewport extent that shows a metafile picture of mapping mode MM_ISOTROPIC or
// MM_ANISOTROPIC in a window of `width` x `height` pixels, on a device of `resX` x `resY` pixels
// and `sizeX` x `sizeY` millimetres. xExt and yExt are the picture's extents in hundredths of a
// millimetre: 0 fills the window, positive is the picture's own size, negative gives only the
// aspect, and the picture takes the largest size of that aspect that fits. Signed 32-bit
// arithmetic with the divisions in this order, as pictures of the time expect.
struct PictureDevice {
    int resX, resY;   // pixels
    int sizeX, sizeY; // millimetres
};
POINT PictureViewportExtent(int xExt, int yExt, int width, int height, const PictureDevice& device);

} // namespace orvantex
