// Device contexts: where a drawing call goes and with which attributes.
//
// A DC draws into a target bitmap. Its device coordinates start at `origin`, a pixel of the target
// (a window DC's origin is the window's corner on the screen). What it may touch is the target,
// cut to the `visible` region the windowing layer sets (device coordinates; none = the whole
// target) and to the program's clip region. Attributes that SaveDC keeps live in DcState.
#pragma once

#include <optional>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/region.h"
#include "win16/gdi.h"

namespace orv::gdi {

enum class DcKind {
    Memory,  // CreateCompatibleDC: draws into its selected bitmap
    Display, // CreateDC("DISPLAY"): the whole screen
    Info,    // CreateIC: answers questions, draws nothing
    Surface, // an area of a bitmap with a visible region (window DCs)
};

// The attributes SaveDC keeps and RestoreDC brings back.
struct DcState {
    int map_mode = MM_TEXT;
    POINT window_org{0, 0};
    SIZE window_ext{1, 1};
    POINT viewport_org{0, 0};
    SIZE viewport_ext{1, 1};

    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF bk_colour = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    UINT text_align = 0; // TA_LEFT | TA_TOP
    int text_char_extra = 0;
    int break_extra = 0; // SetTextJustification
    int break_count = 0;
    int rop2 = R2_COPYPEN;
    int stretch_mode = BLACKONWHITE;
    int poly_fill_mode = ALTERNATE;
    POINT current_position{0, 0}; // logical
    POINT brush_origin{0, 0};     // device

    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0; // memory DCs only

    std::optional<Region> clip; // the program's clip region, device coordinates
};

struct DC : DcState {
    DcKind kind = DcKind::Memory;
    Bitmap* target = nullptr;
    POINT origin{0, 0};
    std::optional<Region> visible;
    std::vector<DcState> saved; // SaveDC stack
    HWND window = 0;            // set by the windowing layer for its DCs
    void* metafile = nullptr;   // reserved: a recording metafile DC

    // Where drawing may go, in target pixel coordinates; recomputed when `clip_dirty`.
    const std::vector<RECT>& clip_rects();
    void invalidate_clip() { clip_dirty_ = true; }

  private:
    std::vector<RECT> clip_rects_;
    bool clip_dirty_ = true;
    int target_width_ = -1;
    int target_height_ = -1;
};

// The DC of a handle, or nullptr for 0, stale or foreign handles.
DC* dc_from_handle(HDC dc);

// A new DC onto `target` (which must outlive it, like the screen) whose device point (0,0) is the
// target's pixel `origin` and which draws only inside `visible` (device coordinates). The windowing
// layer makes its window DCs with this and moves them with set_surface. DeleteDC frees it.
HDC create_surface_dc(Bitmap& target, POINT origin, const Region& visible);
void set_surface(HDC dc, POINT origin, const Region& visible);
// Puts every attribute back to the defaults of a new DC and empties the SaveDC stack (GetDC hands
// out a window DC with default attributes).
void reset_dc_attributes(DC& dc);

// Logical <-> device coordinates by the DC's mapping mode (device = relative to the DC's origin).
POINT lp_to_dp(const DC& dc, POINT p);
POINT dp_to_lp(const DC& dc, POINT p);
// Lengths along each axis, as unsigned sizes (a flipped axis still gives a positive length).
int lx_to_dx(const DC& dc, int length);
int ly_to_dy(const DC& dc, int length);
int dx_to_lx(const DC& dc, int length);
int dy_to_ly(const DC& dc, int length);
// A logical rectangle to device coordinates, normalised so that left <= right, top <= bottom.
RECT lp_to_dp_rect(const DC& dc, const RECT& r);

// Fills a device rectangle with a colour, clipped (text backgrounds, opaque boxes).
void fill_device_rect(DC& dc, const RECT& device, COLORREF colour);
// Sets to `colour` every pixel whose mask bit is 1 (most significant bit first, rows `pitch` bytes
// apart), with the mask's corner at device point (x, y). Clipped to the DC and, when given, to the
// device rectangle `extra_clip`.
void draw_mono_mask(DC& dc, int x, int y, const std::uint8_t* bits, int width, int height, int pitch,
                    COLORREF colour, const RECT* extra_clip);

} // namespace orv::gdi
