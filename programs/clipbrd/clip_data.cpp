/*
 * Turns the clipboard's text, bitmap and metafile picture into ClipItem byte strings, and builds
 * clipboard handles back from them. ReadClipboardItems walks the formats in the clipboard's order
 * and hands each kind once to TextItem, BitmapItem or PictureItem. Those helpers lock or query the
 * handle and put a little-endian header in front of the data. PutClipboardItems empties the
 * clipboard and rebuilds handles with BlockOf, MakeBitmap and MakePicture, skipping any item whose
 * bytes fail their checks. Reading needs the clipboard already open; writing opens and closes it
 * itself.
 */
#include "clip_data.h"

#include <cstring>

namespace clipbrd {

namespace {

// Appends the low 16 bits with the low byte first: 0x1234 gives 0x34 then 0x12, and higher bits
// are dropped.
void PutWord(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

unsigned WordAt(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

// Copies the whole block as GlobalSize reports it, which can be more than the data it holds, so
// text callers trim at the first zero; a block that will not lock gives an empty string.
std::string BlockBytes(HGLOBAL block) {
    const DWORD size = GlobalSize(block);
    const char* p = static_cast<const char*>(GlobalLock(block));
    if (!p) return {};
    std::string bytes(p, size);
    GlobalUnlock(block);
    return bytes;
}

// The block is zero-filled and extra_zeros bytes longer than the data, so an extra_zeros of 1
// leaves text zero-terminated; returns 0 when allocation fails.
HGLOBAL BlockOf(const std::string& bytes, std::size_t extra_zeros) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes.size() + extra_zeros);
    if (!block) return 0;
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

std::optional<ClipItem> TextItem() {
    HANDLE h = GetClipboardData(CF_TEXT);
    if (!h) return std::nullopt;
    std::string text = BlockBytes(h);
    text.resize(std::strlen(text.c_str()));
    return ClipItem{CF_TEXT, text};
}

std::optional<ClipItem> BitmapItem() {
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP bm;
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return std::nullopt;
    // Bit bytes for all planes: a 32 by 10 monochrome bitmap with 4 bytes a line and one plane
    // gives 40, so the item holds 8 header bytes plus 40.
    const long size = static_cast<long>(bm.bmWidthBytes) * bm.bmHeight * bm.bmPlanes;
    std::string bits(static_cast<std::size_t>(size), '\0');
    if (GetBitmapBits(bitmap, size, bits.data()) != size) return std::nullopt;
    std::string bytes;
    PutWord(bytes, static_cast<unsigned>(bm.bmWidth));
    PutWord(bytes, static_cast<unsigned>(bm.bmHeight));
    PutWord(bytes, static_cast<unsigned>(bm.bmWidthBytes));
    bytes += static_cast<char>(bm.bmPlanes);
    bytes += static_cast<char>(bm.bmBitsPixel);
    return ClipItem{CF_BITMAP, bytes + bits};
}

std::optional<ClipItem> PictureItem() {
    HGLOBAL h = GetClipboardData(CF_METAFILEPICT);
    const auto* pict = h ? static_cast<const METAFILEPICT*>(GlobalLock(h)) : nullptr;
    if (!pict) return std::nullopt;
    std::string bytes;
    // Casting through WORD stores a negative extent as its 16-bit two's complement (-100 becomes
    // 0xFF9C), which MakePicture reads back as signed.
    PutWord(bytes, static_cast<unsigned>(static_cast<WORD>(pict->mm)));
    PutWord(bytes, static_cast<unsigned>(static_cast<WORD>(pict->xExt)));
    PutWord(bytes, static_cast<unsigned>(static_cast<WORD>(pict->yExt)));
    const HMETAFILE metafile = pict->hMF;
    GlobalUnlock(h);
    bytes += BlockBytes(static_cast<HGLOBAL>(metafile));
    return ClipItem{CF_METAFILEPICT, bytes};
}

HANDLE MakeBitmap(const std::string& b) {
    if (b.size() < 8) return 0;
    const int width = static_cast<INT16>(WordAt(b, 0));
    const int height = static_cast<INT16>(WordAt(b, 2));
    const long line = static_cast<INT16>(WordAt(b, 4));
    const UINT planes = static_cast<unsigned char>(b[6]);
    const UINT bpp = static_cast<unsigned char>(b[7]);
    // The data must be exactly 8 header bytes plus line times height times planes: 32 by 10 with 4
    // bytes a line and one plane needs 48 bytes in all.
    if (width <= 0 || height <= 0 || line <= 0 ||
        b.size() - 8 != static_cast<std::size_t>(line * height * planes))
        return 0;
    HBITMAP bitmap = CreateBitmap(width, height, planes, bpp, nullptr);
    if (!bitmap) return 0;
    SetBitmapBits(bitmap, static_cast<DWORD>(b.size() - 8), b.data() + 8);
    return bitmap;
}

HANDLE MakePicture(const std::string& b) {
    if (b.size() < 6) return 0;
    // On success SetMetaFileBits turns the block into the metafile, so the block is freed here
    // only when the conversion fails.
    HGLOBAL bits = BlockOf(b.substr(6), 0);
    HMETAFILE metafile = bits ? SetMetaFileBits(bits) : 0;
    if (!metafile) {
        if (bits) GlobalFree(bits);
        return 0;
    }
    METAFILEPICT pict;
    pict.mm = static_cast<INT16>(WordAt(b, 0));
    pict.xExt = static_cast<INT16>(WordAt(b, 2));
    pict.yExt = static_cast<INT16>(WordAt(b, 4));
    pict.hMF = metafile;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof pict);
    void* p = block ? GlobalLock(block) : nullptr;
    if (!p) {
        DeleteMetaFile(metafile);
        if (block) GlobalFree(block);
        return 0;
    }
    std::memcpy(p, &pict, sizeof pict);
    GlobalUnlock(block);
    return block;
}

} // namespace

std::vector<ClipItem> ReadClipboardItems() {
    std::vector<ClipItem> items;
    bool text = false, bitmap = false, picture = false;
    // The flags keep at most one item per kind; a kind is marked before it is read, so when its
    // read fails, later formats of that kind are not tried.
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) {
        std::optional<ClipItem> item;
        // Either text format reads CF_TEXT, so the item is stored as CF_TEXT whichever of the two
        // came first.
        if ((f == CF_TEXT || f == CF_OEMTEXT) && !text) {
            text = true;
            item = TextItem();
        } else if (f == CF_BITMAP && !bitmap) {
            bitmap = true;
            item = BitmapItem();
        } else if (f == CF_METAFILEPICT && !picture) {
            picture = true;
            item = PictureItem();
        }
        if (item) items.push_back(std::move(*item));
    }
    return items;
}

bool PutClipboardItems(HWND owner, const std::vector<ClipItem>& items) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    for (const ClipItem& item : items) {
        HANDLE data = 0;
        switch (item.format) {
            case CF_TEXT: data = BlockOf(item.bytes, 1); break;
            case CF_BITMAP: data = MakeBitmap(item.bytes); break;
            case CF_METAFILEPICT: data = MakePicture(item.bytes); break;
            default: break;
        }
        if (data) SetClipboardData(item.format, data);
    }
    CloseClipboard();
    return true;
}

} // namespace clipbrd
