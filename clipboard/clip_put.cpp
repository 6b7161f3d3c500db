// Putting data laid out as a history entry back on the system clipboard.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "clipboard/clip_transfer.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr std::size_t kBitmapBitsOffset = 32;
constexpr std::size_t kMetafileOffset = 8;

// A shareable block holding `length` bytes of `bytes` (zero-filled behind them up to `size`).
HGLOBAL SharedCopy(const void* bytes, std::size_t length, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    if (CheckAllocation(block)) return 0;
    if (length) std::memcpy(GlobalLock(block), bytes, length);
    GlobalUnlock(block);
    return block;
}

void PutBitmap(const BYTE* data, std::size_t length) {
    if (length < kBitmapBitsOffset) return;
    BITMAP description;
    std::memcpy(&description, data, sizeof description);
    HGLOBAL bits = SharedCopy(data + kBitmapBitsOffset, length - kBitmapBitsOffset, length);
    if (!bits) return;
    // The layer's bitmaps cannot point at outside bits: they are copied in after creation.
    description.bmBits = 0;
    HBITMAP bitmap = CreateBitmapIndirect(&description);
    if (bitmap) {
        const DWORD size =
            static_cast<DWORD>(description.bmWidthBytes) * description.bmHeight * description.bmPlanes;
        SetBitmapBits(bitmap, std::min<DWORD>(size, static_cast<DWORD>(length - kBitmapBitsOffset)),
                      GlobalLock(bits));
        GlobalUnlock(bits);
        if (!SetClipboardData(CF_BITMAP, bitmap)) DeleteObject(bitmap);
    }
    GlobalFree(bits);
}

// The metafile's own size: its header's total size in words (at byte 6), when the entry holds
// that much; else all the entry's bytes after the record. Sized by the entry alone, the block
// would carry the entry's closing zero and padding along, and the picture would come back larger
// from every capture of its put-back copy.
std::size_t MetafileSize(const BYTE* metafile, std::size_t available) {
    constexpr std::size_t kHeaderSize = 18, kTotalWordsOffset = 6;
    if (available < kHeaderSize) return available;
    std::uint32_t words = 0;
    std::memcpy(&words, metafile + kTotalWordsOffset, sizeof words);
    const std::size_t bytes = std::size_t{words} * 2;
    return bytes >= kHeaderSize && bytes <= available ? bytes : available;
}

void PutMetafilePicture(const BYTE* data, std::size_t length) {
    if (length < kMetafileOffset) return;
    HGLOBAL record = SharedCopy(data, kMetafileOffset, kMetafileOffset);
    if (!record) return;
    const std::size_t size = MetafileSize(data + kMetafileOffset, length - kMetafileOffset);
    HGLOBAL metafile = SharedCopy(data + kMetafileOffset, size, std::max<std::size_t>(size, 1));
    if (!metafile) {
        GlobalFree(record);
        return;
    }
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(record));
    picture->hMF = static_cast<HMETAFILE>(metafile);
    GlobalUnlock(record);
    if (!SetClipboardData(CF_METAFILEPICT, record)) {
        GlobalFree(metafile);
        GlobalFree(record);
    }
}

} // namespace

void PutOnClipboard(HWND owner, const void* data, std::size_t length, int format) {
    // When another window holds the clipboard open, emptying fails too: the box says so, and the
    // clipboard refuses the data, which is then freed here.
    const BOOL opened = OpenClipboard(owner);
    if (!EmptyClipboard()) ShowToolkitMessage(owner, "Problem Emptying Clipboard", MB_ICONSTOP);
    const auto* bytes = static_cast<const BYTE*>(data);
    if (format == CF_BITMAP) {
        PutBitmap(bytes, length);
    } else if (format == CF_METAFILEPICT) {
        PutMetafilePicture(bytes, length);
    } else if (HGLOBAL block = SharedCopy(bytes, length, length + 1)) {
        if (!SetClipboardData(static_cast<UINT>(format), block)) GlobalFree(block);
    }
    if (opened) CloseClipboard();
}

} // namespace orvantex
