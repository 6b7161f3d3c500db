/*
 * Records drawing calls on a metafile DC as 16-bit words and turns them into a memory metafile.
 * CreateMetaFile makes a display information context and attaches a MetaRecorder owned by a per-DC
 * map. Drawing code reports each call through the meta_record helpers, which do nothing unless the
 * DC is recording. GDI objects get a create record on first selection and a slot chosen by the
 * same lowest-free rule the player uses, and meta_object_deleted writes a delete record in every
 * recording that knows the object. finish adds the end record and the nine-word header, after
 * which CloseMetaFile drops the recorder.
 */
#include "gdi/metafile_recorder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "gdi/dc.h"
#include "gdi/font_hooks.h"
#include "gdi/metafile_dib.h"
#include "gdi/objects.h"
#include "win16/gdi.h"
#include "win16/gdi_text.h"

namespace orv::gdi {
namespace {

constexpr std::uint16_t kDibPatternBrush = 5; // BS_DIBPATTERN
constexpr std::uint16_t kDibRgbColours = 0;   // DIB_RGB_COLORS

// Truncates to 16 bits; -1 becomes 0xFFFF, which the player reads back as -1.
std::uint16_t word(int v) {
    return static_cast<std::uint16_t>(v);
}
std::uint16_t low(DWORD v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
std::uint16_t high(DWORD v) {
    return static_cast<std::uint16_t>(v >> 16);
}

// Bytes appended as words, the last one padded with a zero byte.
void append_bytes(std::vector<std::uint16_t>& words, const void* data, std::size_t size) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    // Example: 3 bytes make two words, the second with a zero high byte.
    for (std::size_t i = 0; i < size; i += 2) {
        std::uint16_t lo = b[i];
        std::uint16_t hi = i + 1 < size ? b[i + 1] : 0;
        words.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
}

struct Recordings {
    std::unordered_map<HDC, std::unique_ptr<MetaRecorder>> by_dc;
};
// Created on first use and shared by every recording.
Recordings& recordings() {
    static Recordings r;
    return r;
}

} // namespace

void MetaRecorder::record(meta::Function function, std::initializer_list<int> params) {
    std::vector<std::uint16_t> words;
    words.reserve(params.size());
    for (int p : params)
        words.push_back(word(p));
    record_words(function, words);
}

void MetaRecorder::record_words(meta::Function function, std::span<const std::uint16_t> params) {
    // The size counts the three record-header words: a record with four parameters is seven words.
    const std::uint32_t size = static_cast<std::uint32_t>(params.size() + 3);
    words_.push_back(low(size));
    words_.push_back(high(size));
    words_.push_back(function);
    words_.insert(words_.end(), params.begin(), params.end());
    // The largest record goes into the metafile header.
    max_record_words_ = std::max(max_record_words_, size);
}

int MetaRecorder::slot_of(HGDIOBJ object) const {
    auto it = std::find(slots_.begin(), slots_.end(), object);
    // -1 means the object has no create record in this picture yet.
    return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

int MetaRecorder::write_create_record(HGDIOBJ object) {
    std::vector<std::uint16_t> params;
    meta::Function function;
    if (const Pen* pen = pen_from_handle(object)) {
        function = meta::CreatePenIndirect;
        // The zero is the unused y of the pen-width point the player rebuilds.
        params = {word(pen->style), word(pen->width), 0, low(pen->colour), high(pen->colour)};
    } else if (const Brush* brush = brush_from_handle(object)) {
        // Pattern brushes carry their pixels as a DIB so the player can rebuild them; without a
        // bitmap they fall back to the indirect form.
        if (brush->style == BS_PATTERN && brush->pattern) {
            function = meta::DibCreatePatternBrush;
            params = {kDibPatternBrush, kDibRgbColours};
            auto dib = encode_dib(*brush->pattern);
            append_bytes(params, dib.data(), dib.size());
        } else {
            function = meta::CreateBrushIndirect;
            params = {word(brush->style), low(brush->colour), high(brush->colour), word(brush->hatch)};
        }
    } else if (is_font(object)) {
        LOGFONT font{};
        // A font whose data cannot be read is not recorded, and select_object reports failure.
        if (get_font_object(object, sizeof font, &font) == 0) return -1;
        function = meta::CreateFontIndirect;
        append_bytes(params, &font, sizeof font);
    } else {
        // Any other kind of object writes nothing and gets no slot.
        return -1;
    }
    record_words(function, params);
    // The player puts each new object into the lowest free slot; so do we.
    auto free_slot = std::find(slots_.begin(), slots_.end(), HGDIOBJ{0});
    if (free_slot != slots_.end()) {
        *free_slot = object;
        return static_cast<int>(free_slot - slots_.begin());
    }
    slots_.push_back(object);
    return static_cast<int>(slots_.size() - 1);
}

bool MetaRecorder::select_object(HGDIOBJ object) {
    int slot = slot_of(object);
    if (slot < 0) slot = write_create_record(object);
    if (slot < 0) return false;
    // A known object is selected by its existing slot, with no second create record.
    record(meta::SelectObject, {slot});
    return true;
}

void MetaRecorder::forget_object(HGDIOBJ object) {
    int slot = slot_of(object);
    if (slot < 0) return;
    record(meta::DeleteObject, {slot});
    // Freeing the slot lets the next new object reuse it, as the player does after the same
    // delete.
    slots_[slot] = 0;
}

std::vector<std::uint8_t> MetaRecorder::finish() {
    record(meta::EndOfFile, {});
    // Example: one Rectangle record (7 words) plus the end record (3) gives 10 + 9 = 19 words, 38
    // bytes.
    const std::uint32_t total_words = static_cast<std::uint32_t>(words_.size() + meta::kHeaderWords);
    // The object count is the slot table's length, the most slots the picture used at once, so the
    // player can size its table.
    const std::uint16_t header[meta::kHeaderWords] = {
        meta::kMemoryMetafile,  meta::kHeaderWords,      meta::kVersion,
        low(total_words),       high(total_words),       word(static_cast<int>(slots_.size())),
        low(max_record_words_), high(max_record_words_), 0};
    std::vector<std::uint8_t> bytes;
    bytes.reserve(total_words * 2);
    auto put = [&bytes](std::uint16_t w) {
        bytes.push_back(static_cast<std::uint8_t>(w));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    };
    for (std::uint16_t w : header)
        put(w);
    for (std::uint16_t w : words_)
        put(w);
    return bytes;
}

MetaRecorder* recorder_of(const DC& dc) {
    // Null when the DC is not recording.
    return static_cast<MetaRecorder*>(dc.metafile);
}

MetaRecorder* recorder_of(HDC dc) {
    const DC* d = dc_from_handle(dc);
    return d ? recorder_of(*d) : nullptr;
}

// Returns whether the call was captured.
bool meta_record(HDC dc, meta::Function function, std::initializer_list<int> params) {
    MetaRecorder* r = recorder_of(dc);
    if (r) r->record(function, params);
    return r != nullptr;
}

bool meta_record_points(HDC dc, meta::Function function, const POINT* points, int count) {
    MetaRecorder* r = recorder_of(dc);
    if (!r) return false;
    // Point count, then x, y pairs, the layout Player::polygon reads.
    std::vector<std::uint16_t> params{word(count)};
    for (int i = 0; i < count; ++i) {
        params.push_back(word(points[i].x));
        params.push_back(word(points[i].y));
    }
    r->record_words(function, params);
    return true;
}

bool meta_record_text(HDC dc, int x, int y, std::string_view text) {
    MetaRecorder* r = recorder_of(dc);
    if (!r) return false;
    // Byte count, string, then y and x, matching Player::text_out.
    std::vector<std::uint16_t> params{word(static_cast<int>(text.size()))};
    append_bytes(params, text.data(), text.size());
    params.push_back(word(y));
    params.push_back(word(x));
    r->record_words(meta::TextOut, params);
    return true;
}

bool meta_record_ext_text(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                          const int* dx) {
    MetaRecorder* r = recorder_of(dc);
    if (!r) return false;
    std::vector<std::uint16_t> params{word(y), word(x), word(static_cast<int>(text.size())), options};
    // The rectangle is written only when one is given and the options ask for it.
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        for (int v : {rect->left, rect->top, rect->right, rect->bottom})
            params.push_back(word(v));
    }
    append_bytes(params, text.data(), text.size());
    // dx must hold one entry per byte of text.
    if (dx)
        for (std::size_t i = 0; i < text.size(); ++i)
            params.push_back(word(dx[i]));
    r->record_words(meta::ExtTextOut, params);
    return true;
}

bool meta_record_blit(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                      int source_width, int source_height, DWORD rop) {
    MetaRecorder* r = recorder_of(dc);
    if (!r) return false;
    // Without a source DC the blit is a pattern fill recorded as PatBlt.
    if (source == 0 || !dc_from_handle(source)) {
        r->record(meta::PatBlt, {low(rop), high(rop), height, width, y, x});
        return true;
    }
    // The source pixels travel with the record, so the picture does not depend on the source DC.
    const int w = std::max(1, std::abs(source_width)), h = std::max(1, std::abs(source_height));
    // Extents are taken as absolute values and at least one pixel each way.
    Bitmap copy(w, h, 32);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            COLORREF c = GetPixel(source, source_x + col, source_y + row);
            // Pixels GetPixel cannot read come back as 0xFFFFFFFF and are stored as black.
            copy.set_pixel(col, row, c == 0xFFFFFFFF ? RGB(0, 0, 0) : c);
        }
    // Source origin 0, 0 refers to the copied bitmap, not the source DC.
    std::vector<std::uint16_t> params{low(rop), high(rop),    word(h),     word(w), 0,
                                      0,        word(height), word(width), word(y), word(x)};
    auto dib = encode_dib(copy);
    append_bytes(params, dib.data(), dib.size());
    r->record_words(meta::DibStretchBlt, params);
    return true;
}

void meta_object_deleted(HGDIOBJ object) {
    // Each recording that knows the object writes a delete record; the rest are left as they are.
    for (auto& [dc, recorder] : recordings().by_dc)
        recorder->forget_object(object);
}

void forget_recording(HDC dc) {
    // Destroys the recorder; the DC's metafile pointer must be cleared first.
    recordings().by_dc.erase(dc);
}

void reset_metafiles() {
    recordings().by_dc.clear();
}

// The public calls of the recording side live here, next to the recordings they own.
} // namespace orv::gdi

HDC CreateMetaFile(LPCSTR file_name) {
    using namespace orv::gdi;
    if (file_name != nullptr) return 0; // disk metafiles are not made by this desktop
    // The information context gives drawing calls a DC to work on; CloseMetaFile deletes it.
    HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    DC* d = dc_from_handle(dc);
    if (!d) return 0;
    auto recorder = std::make_unique<MetaRecorder>();
    // The raw pointer is taken before the move; the map now owns the recorder, and the pointer
    // stays valid until forget_recording.
    d->metafile = recorder.get();
    recordings().by_dc[dc] = std::move(recorder);
    return dc;
}
