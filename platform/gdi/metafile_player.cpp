// Playing metafile bytes into a DC through the engine's public calls.
//
// Every read is checked against the record and the record against the picture, so damaged or
// hostile bytes end the playback instead of reading past them. Objects the picture creates live
// in a slot table for the playback; they are deselected and deleted when it ends.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gdi/metafile_dib.h"
#include "gdi/metafile_format.h"
#include "gdi/metafile_recorder.h"
#include "gdi/objects.h"
#include "win16/gdi.h"
#include "win16/gdi_text.h"

namespace orv::gdi {
namespace {

// The parameter words of one record.
class Params {
  public:
    // Holds a pointer into the picture, which must outlive it; words counts the parameter words
    // after the three-word record header.
    Params(const std::uint8_t* data, std::size_t words) : data_(data), words_(words) {}
    std::size_t size() const { return words_; }
    // True when at least n words exist, so has(4) permits reading words 0 to 3.
    bool has(std::size_t n) const { return n <= words_; }
    // Past the end this reads 0 rather than memory beyond the record; values are sign-extended, so
    // 0xFFFF reads as -1.
    int s(std::size_t i) const {
        return i < words_ ? static_cast<std::int16_t>(meta::read_u16(data_ + 2 * i)) : 0;
    }
    unsigned u(std::size_t i) const { return i < words_ ? meta::read_u16(data_ + 2 * i) : 0; }
    // Low word first, as colours and raster codes are stored: words 0x00FF, 0x0000 give
    // 0x000000FF.
    DWORD dword(std::size_t i) const { return u(i) | (DWORD{u(i + 1)} << 16); }
    // The bytes from word i to the end of the record.
    std::span<const std::uint8_t> bytes_from(std::size_t i) const {
        // An index at or past the end gives an empty span.
        return i < words_ ? std::span(data_ + 2 * i, 2 * (words_ - i)) : std::span<const std::uint8_t>();
    }

  private:
    const std::uint8_t* data_;
    std::size_t words_;
};

// Marks the slot of an object that could not be made; never a live handle.
constexpr HGDIOBJ kFailedSlot = 0xFFFF;

class Player {
  public:
    // The DC's current pen, brush and font are remembered so they can be put back before the
    // picture's objects are deleted.
    Player(HDC dc, std::size_t object_slots)
        : dc_(dc), slots_(object_slots, 0), original_pen_(GetCurrentObject(dc, OBJ_PEN)),
          original_brush_(GetCurrentObject(dc, OBJ_BRUSH)), original_font_(GetCurrentObject(dc, OBJ_FONT)) {}
    // Restoring first means no object from the slot table is still selected when DeleteObject runs
    // on it.
    ~Player() {
        SelectObject(dc_, original_pen_);
        SelectObject(dc_, original_brush_);
        SelectObject(dc_, original_font_);
        for (HGDIOBJ object : slots_)
            if (object && object != kFailedSlot) DeleteObject(object);
    }

    void play(std::uint16_t function, const Params& p);

  private:
    void add_object(HGDIOBJ object);
    // Unknown indexes give 0, which every caller treats as nothing to select or delete.
    HGDIOBJ slot(unsigned index) const { return index < slots_.size() ? slots_[index] : 0; }
    void text_out(const Params& p);
    void ext_text_out(const Params& p);
    void polygon(const Params& p, bool closed);
    void poly_polygon(const Params& p);
    void dib_blit(const Params& p, bool stretch);
    void stretch_dib(const Params& p, bool set_to_device);

    HDC dc_;
    std::vector<HGDIOBJ> slots_;
    HGDIOBJ original_pen_, original_brush_, original_font_;
};

void Player::add_object(HGDIOBJ object) {
    // A failed creation still takes its slot, or every later slot number would be off by one.
    auto free_slot = std::find(slots_.begin(), slots_.end(), HGDIOBJ{0});
    // Lowest free slot first, the same rule the recorder uses, so slot numbers in the picture
    // match the ones here.
    if (free_slot != slots_.end()) {
        *free_slot = object ? object : kFailedSlot;
    } else {
        // When the header's object count was too small the table grows instead of dropping the
        // object.
        slots_.push_back(object ? object : kFailedSlot);
    }
}

void Player::text_out(const Params& p) {
    // Layout: byte count, the string padded to whole words, then y and x.
    const int count = p.s(0);
    const std::size_t string_words = (static_cast<std::size_t>(std::max(count, 0)) + 1) / 2;
    // Example: count 5 needs three string words, so six words in all, with y at word 4 and x at
    // word 5.
    if (count <= 0 || !p.has(1 + string_words + 2)) return;
    auto text = p.bytes_from(1);
    const int y = p.s(1 + string_words), x = p.s(2 + string_words);
    TextOut(dc_, x, y, reinterpret_cast<const char*>(text.data()), count);
}

// Layout: y, x, byte count, options, a four-word rectangle only when opaque or clipped, the
// string, then optionally one spacing word per byte.
void Player::ext_text_out(const Params& p) {
    if (!p.has(4)) return;
    // A negative count is treated as zero.
    const int y = p.s(0), x = p.s(1), count = std::max(p.s(2), 0);
    const UINT options = static_cast<UINT>(p.u(3));
    std::size_t at = 4;
    RECT rect{};
    const bool has_rect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    if (has_rect) {
        if (!p.has(8)) return;
        rect = RECT{p.s(4), p.s(5), p.s(6), p.s(7)};
        at = 8;
    }
    const std::size_t string_words = (static_cast<std::size_t>(count) + 1) / 2;
    if (!p.has(at + string_words)) return;
    auto text = p.bytes_from(at);
    std::vector<int> dx;
    // Spacing is used only if every entry is present; a partial list is dropped and default
    // spacing applies.
    if (p.has(at + string_words + count) && count > 0) {
        for (int i = 0; i < count; ++i)
            dx.push_back(p.s(at + string_words + i));
    }
    ExtTextOut(dc_, x, y, options, has_rect ? &rect : nullptr, reinterpret_cast<const char*>(text.data()),
               static_cast<UINT>(count), dx.empty() ? nullptr : dx.data());
}

void Player::polygon(const Params& p, bool closed) {
    // Layout: point count, then x, y pairs; three points need seven words.
    const int count = p.s(0);
    if (count <= 0 || !p.has(1 + 2 * static_cast<std::size_t>(count))) return;
    std::vector<POINT> points(count);
    for (int i = 0; i < count; ++i)
        points[i] = POINT{p.s(1 + 2 * i), p.s(2 + 2 * i)};
    if (closed)
        Polygon(dc_, points.data(), count);
    else
        Polyline(dc_, points.data(), count);
}

void Player::poly_polygon(const Params& p) {
    const int polygons = p.s(0);
    // Layout: ring count, one point count per ring, then every ring's x, y pairs back to back.
    if (polygons <= 0 || !p.has(1 + static_cast<std::size_t>(polygons))) return;
    std::size_t at = 1 + polygons;
    for (int i = 0; i < polygons; ++i) {
        const int count = p.s(1 + i);
        // A ring that does not fit ends the record; rings drawn before it stay drawn.
        if (count <= 0 || !p.has(at + 2 * static_cast<std::size_t>(count))) return;
        std::vector<POINT> points(count);
        for (int k = 0; k < count; ++k)
            points[k] = POINT{p.s(at + 2 * k), p.s(at + 2 * k + 1)};
        // Each ring is filled as its own polygon.
        Polygon(dc_, points.data(), count);
        at += 2 * count;
    }
}

// Draws a decoded DIB through a memory DC, so that the DC's raster operation and mapping apply.
void blit_bitmap(HDC dc, Bitmap bitmap, int x, int y, int width, int height, int sx, int sy, int sw, int sh,
                 DWORD rop) {
    // The bitmap becomes a temporary engine object, deleted at the end along with the memory DC.
    HBITMAP handle = add_bitmap(std::move(bitmap));
    if (!handle) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, handle);
    StretchBlt(dc, x, y, width, height, memory, sx, sy, sw, sh, rop);
    // The memory DC's first bitmap goes back in before the DC and the decoded bitmap are deleted,
    // so neither is deleted while selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(handle);
}

void Player::dib_blit(const Params& p, bool stretch) {
    // Without a bitmap the record carries one reserved word more and acts as a pattern blit.
    const std::size_t plain = stretch ? 10 : 8;
    if (!p.has(plain)) return;
    const DWORD rop = p.dword(0);
    int sh, sw, sy, sx, h, w, y, x;
    std::size_t at;
    // Example: a stretch record of exactly 11 words draws PatBlt with x from word 10, y 9, width 8
    // and height 7; a plain one of 9 words uses words 8 down to 5.
    if (p.size() == plain + 1) {
        PatBlt(dc_, p.s(plain), p.s(plain - 1), p.s(plain - 2), p.s(plain - 3), rop);
        return;
    }
    if (stretch) {
        // After the raster code come source height, width, y, x, then destination height, width,
        // y, x; the recorder writes source origin 0, 0, pointing into its own copied pixels.
        sh = p.s(2), sw = p.s(3), sy = p.s(4), sx = p.s(5), h = p.s(6), w = p.s(7), y = p.s(8), x = p.s(9);
        at = 10;
    } else {
        sy = p.s(2), sx = p.s(3), h = p.s(4), w = p.s(5), y = p.s(6), x = p.s(7);
        // A plain blit copies one-to-one, so the source extent equals the destination's.
        sh = h, sw = w;
        at = 8;
    }
    // A DIB that fails to decode skips the record silently.
    auto bitmap = decode_dib(p.bytes_from(at));
    if (bitmap) blit_bitmap(dc_, std::move(*bitmap), x, y, w, h, sx, sy, sw, sh, rop);
}

void Player::stretch_dib(const Params& p, bool set_to_device) {
    if (set_to_device) {
        // colour use, lines, first line, y src, x src, height, width, y dest, x dest, DIB
        if (!p.has(9)) return;
        // Colour use, line count and first line are not read; the whole DIB is drawn one-to-one
        // with SRCCOPY.
        const int sy = p.s(3), sx = p.s(4), h = p.s(5), w = p.s(6), y = p.s(7), x = p.s(8);
        auto bitmap = decode_dib(p.bytes_from(9));
        if (bitmap) blit_bitmap(dc_, std::move(*bitmap), x, y, w, h, sx, sy, w, h, SRCCOPY);
        return;
    }
    // rop, colour use, src height, src width, y src, x src, dest height, dest width, y, x, DIB
    if (!p.has(11)) return;
    // The colour-use word at 2 is not read; decode_dib always takes table entries as RGB.
    const DWORD rop = p.dword(0);
    const int sh = p.s(3), sw = p.s(4), sy = p.s(5), sx = p.s(6), h = p.s(7), w = p.s(8), y = p.s(9),
              x = p.s(10);
    auto bitmap = decode_dib(p.bytes_from(11));
    if (bitmap) blit_bitmap(dc_, std::move(*bitmap), x, y, w, h, sx, sy, sw, sh, rop);
}

void Player::play(std::uint16_t function, const Params& p) {
    using namespace meta;
    // Confirms the record has at least n words before any fixed-position read.
    auto need = [&p](std::size_t n) { return p.has(n); };
    switch (function) {
        case SaveDC: ::SaveDC(dc_); break;
        case RestoreDC:
            if (need(1)) ::RestoreDC(dc_, p.s(0));
            break;
        case SetBkMode:
            if (need(1)) ::SetBkMode(dc_, p.s(0));
            break;
        case SetMapMode:
            if (need(1)) ::SetMapMode(dc_, p.s(0));
            break;
        case SetROP2:
            if (need(1)) ::SetROP2(dc_, p.s(0));
            break;
        case SetPolyFillMode:
            if (need(1)) ::SetPolyFillMode(dc_, p.s(0));
            break;
        case SetStretchBltMode:
            if (need(1)) ::SetStretchBltMode(dc_, p.s(0));
            break;
        case SetTextCharExtra:
            if (need(1)) ::SetTextCharacterExtra(dc_, p.s(0));
            break;
        case SetTextAlign:
            if (need(1)) ::SetTextAlign(dc_, static_cast<UINT>(p.u(0)));
            break;
        case SetBkColor:
            if (need(2)) ::SetBkColor(dc_, p.dword(0));
            break;
        case SetTextColor:
            if (need(2)) ::SetTextColor(dc_, p.dword(0));
            break;
        case SetWindowOrg:
            // Points are stored last coordinate first: word 0 is y and word 1 is x.
            if (need(2)) ::SetWindowOrg(dc_, p.s(1), p.s(0));
            break;
        case SetWindowExt:
            if (need(2)) ::SetWindowExt(dc_, p.s(1), p.s(0));
            break;
        case SetViewportOrg:
            if (need(2)) ::SetViewportOrg(dc_, p.s(1), p.s(0));
            break;
        case SetViewportExt:
            if (need(2)) ::SetViewportExt(dc_, p.s(1), p.s(0));
            break;
        case OffsetWindowOrg:
            if (need(2)) ::OffsetWindowOrg(dc_, p.s(1), p.s(0));
            break;
        case OffsetViewportOrg:
            if (need(2)) ::OffsetViewportOrg(dc_, p.s(1), p.s(0));
            break;
        case OffsetClipRgn:
            if (need(2)) ::OffsetClipRgn(dc_, p.s(1), p.s(0));
            break;
        case LineTo:
            if (need(2)) ::LineTo(dc_, p.s(1), p.s(0));
            break;
        case MoveTo:
            if (need(2)) ::MoveTo(dc_, p.s(1), p.s(0));
            break;
        case ExcludeClipRect:
            // Rectangles are stored bottom, right, top, left, so word 3 becomes left.
            if (need(4)) ::ExcludeClipRect(dc_, p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case IntersectClipRect:
            if (need(4)) ::IntersectClipRect(dc_, p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case Ellipse:
            if (need(4)) ::Ellipse(dc_, p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case Rectangle:
            if (need(4)) ::Rectangle(dc_, p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case RoundRect:
            if (need(6)) ::RoundRect(dc_, p.s(5), p.s(4), p.s(3), p.s(2), p.s(1), p.s(0));
            break;
        case SetPixel:
            // Colour in words 0 and 1, then y, then x.
            if (need(4)) ::SetPixel(dc_, p.s(3), p.s(2), p.dword(0));
            break;
        case PatBlt:
            // Raster code in words 0 and 1, then height, width, y, x.
            if (need(6)) ::PatBlt(dc_, p.s(5), p.s(4), p.s(3), p.s(2), p.dword(0));
            break;
        case TextOut: text_out(p); break;
        case ExtTextOut: ext_text_out(p); break;
        case Polygon: polygon(p, true); break;
        case Polyline: polygon(p, false); break;
        case PolyPolygon: poly_polygon(p); break;
        case DibBitBlt: dib_blit(p, false); break;
        case DibStretchBlt: dib_blit(p, true); break;
        case StretchDib: stretch_dib(p, false); break;
        case SetDibToDev: stretch_dib(p, true); break;
        case SelectObject:
            // Free and failed slots are ignored, so a picture can only select objects it created.
            if (need(1) && slot(p.u(0)) && slot(p.u(0)) != kFailedSlot) ::SelectObject(dc_, slot(p.u(0)));
            break;
        case DeleteObject:
            if (need(1) && slot(p.u(0))) {
                HGDIOBJ object = slot(p.u(0));
                if (object != kFailedSlot) {
                    // Never delete what is selected: put the original back first.
                    if (GetCurrentObject(dc_, OBJ_PEN) == object) ::SelectObject(dc_, original_pen_);
                    if (GetCurrentObject(dc_, OBJ_BRUSH) == object) ::SelectObject(dc_, original_brush_);
                    if (GetCurrentObject(dc_, OBJ_FONT) == object) ::SelectObject(dc_, original_font_);
                    ::DeleteObject(object);
                }
                // The slot is freed even when its creation failed, so the next create reuses this
                // lowest number as the recorder does; a nonzero slot() guarantees the index is in
                // range.
                slots_[p.u(0)] = 0;
            }
            break;
        case CreatePenIndirect:
            if (need(5)) {
                // Style, width as a point, then colour in words 3 and 4.
                LOGPEN pen{static_cast<UINT>(p.u(0)), POINT{p.s(1), p.s(2)}, p.dword(3)};
                add_object(::CreatePenIndirect(&pen));
            } else {
                // Short records still take a slot so later slot numbers stay aligned.
                add_object(0);
            }
            break;
        case CreateBrushIndirect:
            if (need(4)) {
                // Style, colour in words 1 and 2, hatch in word 3.
                LOGBRUSH brush{static_cast<UINT>(p.u(0)), p.dword(1), p.s(3)};
                // A pattern brush needs a bitmap this record cannot carry.
                if (brush.lbStyle == BS_PATTERN) brush.lbStyle = BS_SOLID;
                add_object(::CreateBrushIndirect(&brush));
            } else {
                add_object(0);
            }
            break;
        case CreateFontIndirect:
            if (need(9)) {
                LOGFONT font{};
                auto bytes = p.bytes_from(0);
                // Copies what the record holds, up to the structure's size; missing fields stay
                // zero.
                std::memcpy(&font, bytes.data(), std::min(bytes.size(), sizeof font));
                // The face name is terminated even when the record filled it completely.
                font.lfFaceName[LF_FACESIZE - 1] = 0;
                add_object(::CreateFontIndirect(&font));
            } else {
                add_object(0);
            }
            break;
        case DibCreatePatternBrush: {
            HGDIOBJ brush = 0;
            // Words 0 and 1 hold brush style and colour use; the DIB starts at word 2.
            if (need(2)) {
                if (auto bitmap = decode_dib(p.bytes_from(2))) {
                    HBITMAP pattern = add_bitmap(std::move(*bitmap));
                    brush = ::CreatePatternBrush(pattern); // the brush keeps its own copy
                    ::DeleteObject(pattern);
                }
            }
            add_object(brush);
            break;
        }
        // Objects this player does not make still take their slots.
        case CreatePatternBrush:
        case CreatePalette:
        case CreateRegion: add_object(0); break;
        default: break; // unknown and unsupported records are skipped
    }
}

} // namespace

bool play_metafile(HDC dc, std::span<const std::uint8_t> bytes) {
    // Returns false for a bad header, a record under three words or running past the end, or
    // trailing bytes that make no whole record; the Player's destructor cleans up on every return.
    const meta::Header header = meta::Header::read(bytes);
    if (!header.valid()) return false;
    // The header's size may disagree with the block; trust only what is really there.
    std::size_t end = bytes.size();
    const std::uint64_t declared = std::uint64_t{header.size_words} * 2;
    // Example: a 64-byte block whose header says 25 words plays only 50 bytes; a declared size of
    // 0 or past the block leaves the block size.
    if (declared >= meta::kHeaderBytes && declared < end) end = static_cast<std::size_t>(declared);
    // The cap keeps a damaged object count from reserving a huge slot table; the table can still
    // grow.
    Player player(dc, std::min<std::size_t>(header.objects, 4096));
    // valid() guarantees nine header words, so records start at byte 18.
    std::size_t at = std::size_t{header.header_words} * 2;
    while (at + 6 <= end) {
        const std::uint32_t size_words = meta::read_u32(bytes.data() + at);
        const std::uint16_t function = meta::read_u16(bytes.data() + at + 4);
        // The end record is accepted before its size is checked.
        if (function == meta::EndOfFile) return true;
        // Each record's size counts its own six-byte header; comparing in words cannot overflow.
        if (size_words < 3 || size_words > (end - at) / 2) return false;
        player.play(function, Params(bytes.data() + at + 6, size_words - 3));
        at += std::size_t{size_words} * 2;
    }
    return at == end; // a picture may end without the end-of-file record
}

} // namespace orv::gdi
