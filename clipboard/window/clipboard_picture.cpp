// The clipboard picture window: a bitmap entry squeezed into the window (each axis on its own),
// or a metafile picture played at its mapping mode.
#include "clipboard/window/clipboard_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "clipboard/clip_stack.h"
#include "win16/metafile.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr std::size_t kBitmapBitsOffset = 32;
constexpr std::size_t kMetafileOffset = 8;
// The picture keeps clear of the window's bottom edge.
constexpr int kBottomMargin = 4;

struct PictureState {
    HGLOBAL data = 0;
    int format = 0;
};

// The one picture window of a history dialog exists at a time; keyed by window all the same so
// that a stale window never draws another's entry.
std::map<HWND, PictureState>& Pictures() {
    static std::map<HWND, PictureState> pictures;
    return pictures;
}

// A new movable block holding the entry's bytes from `offset` to the end; 0 when there are none
// or no memory.
HGLOBAL TailCopy(HGLOBAL data, std::size_t offset) {
    const DWORD size = GlobalSize(data);
    if (size <= offset) return 0;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size - offset));
    if (!copy) return 0;
    std::memcpy(GlobalLock(copy), static_cast<const BYTE*>(GlobalLock(data)) + offset, size - offset);
    GlobalUnlock(data);
    GlobalUnlock(copy);
    return copy;
}

RECT PictureRect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    r.bottom -= kBottomMargin;
    return r;
}

void DrawBitmap(HWND window, HDC dc, HGLOBAL data) {
    if (GlobalSize(data) < kBitmapBitsOffset) return;
    HGLOBAL bits = TailCopy(data, kBitmapBitsOffset);
    if (!bits) return;
    BITMAP description;
    std::memcpy(&description, GlobalLock(data), sizeof description);
    GlobalUnlock(data);
    // The layer's bitmaps cannot point at outside bits: they are copied in after creation.
    description.bmBits = 0;
    HBITMAP bitmap = CreateBitmapIndirect(&description);
    if (bitmap) {
        SetBitmapBits(bitmap, GlobalSize(bits), GlobalLock(bits));
        GlobalUnlock(bits);

        const RECT r = PictureRect(window);
        HDC memory = CreateCompatibleDC(dc);
        SetMapMode(memory, GetMapMode(dc));
        HGDIOBJ old = SelectObject(memory, bitmap);
        SetStretchBltMode(dc, COLORONCOLOR);
        // Per axis the smaller of the bitmap and the window: a larger bitmap is squeezed, a
        // smaller one keeps its size.
        POINT source{description.bmWidth, description.bmHeight};
        POINT dest{std::min<int>(description.bmWidth, r.right - r.left),
                   std::min<int>(description.bmHeight, r.bottom - r.top)};
        DPtoLP(memory, &source, 1);
        DPtoLP(dc, &dest, 1);
        StretchBlt(dc, 1, 1, dest.x, dest.y, memory, 0, 0, source.x, source.y, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
    GlobalFree(bits);
}

void DrawMetafilePicture(HWND window, HDC dc, HGLOBAL data) {
    if (GlobalSize(data) < kMetafileOffset) return;
    METAFILEPICT picture;
    std::memcpy(&picture, GlobalLock(data), sizeof picture);
    GlobalUnlock(data);
    HGLOBAL copy = TailCopy(data, kMetafileOffset);
    if (!copy) return;
    // The copy becomes the metafile; deleting the metafile frees it.
    HMETAFILE metafile = SetMetaFileBits(copy);
    if (!metafile) {
        GlobalFree(copy);
        return;
    }
    const RECT r = PictureRect(window);
    const int saved = SaveDC(dc);
    SetMapMode(dc, picture.mm);
    if (picture.mm == MM_ISOTROPIC || picture.mm == MM_ANISOTROPIC) {
        const PictureDevice device{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
                                   GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE)};
        const POINT extent =
            PictureViewportExtent(picture.xExt, picture.yExt, r.right - r.left, r.bottom - r.top, device);
        SetViewportExt(dc, extent.x, extent.y);
    }
    PlayMetaFile(dc, metafile);
    RestoreDC(dc, saved);
    DeleteMetaFile(metafile);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const auto it = Pictures().find(window);
    // Before it has been given an entry the window shows nothing but its background.
    if (it != Pictures().end() && it->second.data && GlobalSize(it->second.data)) {
        if (it->second.format == kClipBitmap) DrawBitmap(window, dc, it->second.data);
        if (it->second.format == kClipMetafilePicture) DrawMetafilePicture(window, dc, it->second.data);
    }
    EndPaint(window, &ps);
}

} // namespace

POINT PictureViewportExtent(int xExt, int yExt, int width, int height, const PictureDevice& device) {
    using I = std::int32_t;
    if (xExt == 0) return {width, height};
    if (device.sizeX == 0 || device.sizeY == 0 || device.resX == 0 || device.resY == 0)
        return {width, height};
    if (xExt > 0) {
        return {static_cast<int>(I{device.resX} * xExt / device.sizeX / 100),
                static_cast<int>(I{device.resY} * yExt / device.sizeY / 100)};
    }
    if (yExt >= 0) return {width, height}; // an aspect needs both extents negative
    const I sx = I{device.sizeX} * width * 100 / device.resX / (-xExt);
    const I sy = I{device.sizeY} * height * 100 / device.resY / (-yExt);
    const I d = std::min(sx, sy);
    return {static_cast<int>(d * (-xExt) * device.resX / device.sizeX / 100),
            static_cast<int>(d * (-yExt) * device.resY / device.sizeY / 100)};
}

LRESULT ClipboardPictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (wParam == kPictureShowEntry)
                Pictures()[hwnd] = {static_cast<HGLOBAL>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam))};
            return 0;
        case WM_PAINT: Paint(hwnd); return 0;
        // A new window starts with nothing to draw, whatever a window that had its handle before
        // was given.
        case WM_CREATE:
        case WM_DESTROY: Pictures().erase(hwnd); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace orvantex
