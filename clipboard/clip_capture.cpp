// Taking what is on the clipboard into the history: one entry per text, bitmap and metafile
// picture, each laid out as the stack keeps it.
#include <cstring>
#include <vector>

#include "clipboard/clip_transfer.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr DWORD kBitmapBlockExtra = 46; // description, padding to 32, and 14 zero bytes behind
constexpr DWORD kBitmapBitsOffset = 32;
constexpr DWORD kPictureRecordSize = 8;

HGLOBAL NewBlock(DWORD size) {
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

// The clipboard's text block, all of its bytes, and one more zero.
HGLOBAL TextCapture(HANDLE text) {
    const DWORD size = GlobalSize(text);
    HGLOBAL block = NewBlock(size + 1);
    if (!block) return 0;
    std::memcpy(GlobalLock(block), GlobalLock(text), size);
    GlobalUnlock(text);
    GlobalUnlock(block);
    return block;
}

// `skipped` is set (and 0 returned) when the bitmap is too large to keep.
HGLOBAL BitmapCapture(HBITMAP bitmap, HWND mainWindow, bool& skipped) {
    BITMAP description;
    GetObject(bitmap, sizeof description, &description);
    const DWORD bits = static_cast<DWORD>(description.bmWidthBytes) *
                       static_cast<DWORD>(description.bmHeight) * description.bmPlanes;
    skipped = bits > kLargestCapture;
    if (skipped) return 0;
    HGLOBAL block = NewBlock(bits + kBitmapBlockExtra);
    if (!block) return 0;
    auto* out = static_cast<BYTE*>(GlobalLock(block));
    std::memcpy(out, &description, sizeof description);
    const bool copied = !bits || GetBitmapBits(bitmap, static_cast<LONG>(bits), out + kBitmapBitsOffset) != 0;
    GlobalUnlock(block);
    if (!copied) {
        // Blank bits would stand for the picture: the entry is left out instead.
        ShowToolkitMessage(mainWindow, "Bitmap clip copy failed", MB_ICONSTOP);
        GlobalFree(block);
        skipped = true;
        return 0;
    }
    return block;
}

HGLOBAL PictureCapture(HANDLE pictureBlock, bool& skipped) {
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(pictureBlock));
    const HGLOBAL metafile = picture ? static_cast<HGLOBAL>(picture->hMF) : 0;
    const DWORD size = metafile ? GlobalSize(metafile) : 0;
    skipped = !picture || size > kLargestCapture;
    HGLOBAL block = skipped ? 0 : NewBlock(size + kPictureRecordSize);
    if (block) {
        auto* out = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(out, picture, kPictureRecordSize);
        if (size) std::memcpy(out + kPictureRecordSize, GlobalLock(metafile), size);
        if (size) GlobalUnlock(metafile);
        GlobalUnlock(block);
    }
    GlobalUnlock(pictureBlock);
    return block;
}

} // namespace

void CaptureClipboard(ClipStackRef stack, HWND mainWindow) {
    // One clipboard change goes into the history whole or not at all: every format's copy is
    // taken first, and the pushes happen only when all of them (and their entries) could be had.
    std::vector<CapturedData> captured;
    auto release = [&captured] {
        for (const CapturedData& c : captured)
            GlobalFree(c.block);
    };
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        if (format != CF_TEXT && format != CF_BITMAP && format != CF_METAFILEPICT) continue;
        HANDLE data = GetClipboardData(format);
        if (!data) continue;
        bool skipped = false;
        HGLOBAL block = 0;
        if (format == CF_TEXT)
            block = TextCapture(data);
        else if (format == CF_BITMAP)
            block = BitmapCapture(static_cast<HBITMAP>(data), mainWindow, skipped);
        else
            block = PictureCapture(data, skipped);
        if (skipped) continue;
        if (CheckAllocation(block)) {
            release();
            return;
        }
        captured.push_back({block, static_cast<int>(format)});
    }
    if (!captured.empty()) PushEntries(stack, GetClipboardOwner(), captured);
    release();
}

} // namespace orvantex
