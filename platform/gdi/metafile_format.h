// The standard Windows metafile format: numbers and little-endian word access.
#pragma once

#include <cstdint>
#include <span>

namespace orv::gdi::meta {

// Nine words: type, header size, version, total size in words (two words), object count, largest
// record in words (two words) and a final zero word.
inline constexpr std::size_t kHeaderBytes = 18;
inline constexpr std::uint16_t kHeaderWords = 9;
inline constexpr std::uint16_t kVersion = 0x0300;
// One of the two type values Header::valid accepts; the recorder always writes this one.
inline constexpr std::uint16_t kMemoryMetafile = 1;
inline constexpr std::uint16_t kDiskMetafile = 2;

// Record function numbers: the low byte identifies the call, the high byte is its usual number of
// parameter words.
enum Function : std::uint16_t {
    // The end marker, a three-word record with no parameters, which stops the player.
    EndOfFile = 0x0000,
    SaveDC = 0x001E,
    RealizePalette = 0x0035,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetROP2 = 0x0104,
    SetRelAbs = 0x0105,
    SetPolyFillMode = 0x0106,
    SetStretchBltMode = 0x0107,
    SetTextCharExtra = 0x0108,
    RestoreDC = 0x0127,
    InvertRegion = 0x012A,
    PaintRegion = 0x012B,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetTextJustification = 0x020A,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    OffsetViewportOrg = 0x0211,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    OffsetClipRgn = 0x0220,
    FillRegion = 0x0228,
    SetMapperFlags = 0x0231,
    SelectPalette = 0x0234,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ScaleViewportExt = 0x0412,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    FloodFill = 0x0419,
    // Example: 0x041B has high byte 4, the four coordinate words the player requires for a
    // rectangle.
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    FrameRegion = 0x0429,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    Escape = 0x0626,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    // Records carrying a DIB are longer than their high byte says; the player works from each
    // record's own size word.
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    DibCreatePatternBrush = 0x0142,
    CreatePatternBrush = 0x01F9,
    CreatePalette = 0x00F7,
    SetDibToDev = 0x0D33,
    StretchDib = 0x0F43,
};

// No bounds check: callers must guarantee two readable bytes.
inline std::uint16_t read_u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t read_u32(const std::uint8_t* p) {
    // The low word comes first, so bytes 01 00 02 00 read as 0x00020001.
    return read_u16(p) | (std::uint32_t{read_u16(p + 2)} << 16);
}

// The 18-byte header; valid() is false when the bytes are no metafile this layer can play.
struct Header {
    std::uint16_t type = 0;
    std::uint16_t header_words = 0;
    std::uint16_t version = 0;
    std::uint32_t size_words = 0;
    std::uint16_t objects = 0;
    std::uint32_t max_record_words = 0;

    static Header read(std::span<const std::uint8_t> bytes) {
        Header h;
        // A span shorter than the header yields all-zero fields, which valid() rejects because
        // type 0 is neither kind.
        if (bytes.size() < kHeaderBytes) return h;
        const std::uint8_t* p = bytes.data();
        h.type = read_u16(p);
        h.header_words = read_u16(p + 2);
        h.version = read_u16(p + 4);
        // Counted in 16-bit words, header included.
        h.size_words = read_u32(p + 6);
        h.objects = read_u16(p + 10);
        h.max_record_words = read_u32(p + 12);
        return h;
    }
    bool valid() const {
        // Version, size and object count are not checked here; the player bounds the size and caps
        // the object count itself.
        return (type == kMemoryMetafile || type == kDiskMetafile) && header_words == kHeaderWords;
    }
};

} // namespace orv::gdi::meta
