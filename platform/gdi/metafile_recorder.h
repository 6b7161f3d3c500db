// Recording drawing calls into a metafile.
//
// CreateMetaFile makes a DC whose `metafile` slot points at a MetaRecorder. Every drawing, state and
// object call of the engine first asks `recorder_of(dc)`: when the DC records, the call appends its
// record and returns as if it had drawn. Objects are written when they are first selected
// (a create record into the lowest free slot, then a select record naming the slot), and a deleted
// object leaves the slots of every recording that holds it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "gdi/metafile_format.h"
#include "win16/types.h"

namespace orv::gdi {

struct DC;

class MetaRecorder {
  public:
    // Appends one record; `params` are the record's parameter words in file order (for most calls
    // the arguments reversed, as the format stores them).
    void record(meta::Function function, std::initializer_list<int> params);
    void record_words(meta::Function function, std::span<const std::uint16_t> params);
    // Writes the object into a slot (once) and selects it. False for a handle that is no pen, brush
    // or font.
    bool select_object(HGDIOBJ object);
    // Writes a delete record and frees the slot when the object has one.
    void forget_object(HGDIOBJ object);
    // The whole metafile: header and records, ended by the end-of-file record.
    std::vector<std::uint8_t> finish();

  private:
    int slot_of(HGDIOBJ object) const;
    int write_create_record(HGDIOBJ object);

    std::vector<std::uint16_t> words_;
    std::vector<HGDIOBJ> slots_; // 0 = free
    std::uint32_t max_record_words_ = 3;
};

// The recorder of a metafile DC, or nullptr for any other DC.
MetaRecorder* recorder_of(HDC dc);
MetaRecorder* recorder_of(const DC& dc);

// Shortcuts for the engine's calls: each returns true when `dc` records (the call is then done).
bool meta_record(HDC dc, meta::Function function, std::initializer_list<int> params);
bool meta_record_points(HDC dc, meta::Function function, const POINT* points, int count);
bool meta_record_text(HDC dc, int x, int y, std::string_view text);
bool meta_record_ext_text(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                          const int* dx);
// A blit from `source` (may be 0 for pattern-only operations) as a device-independent bitmap record.
bool meta_record_blit(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                      int source_width, int source_height, DWORD rop);

// Tells every recording that an object is being deleted.
void meta_object_deleted(HGDIOBJ object);
// Drops the recorder of a metafile DC (CloseMetaFile, DeleteDC of a recording).
void forget_recording(HDC dc);
// Forgets every recording (module reset).
void reset_metafiles();

// Plays metafile bytes into a DC; false when the bytes are damaged (playing stops there).
bool play_metafile(HDC dc, std::span<const std::uint8_t> bytes);

} // namespace orv::gdi
