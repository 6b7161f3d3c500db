// Small owners of drawing objects, so that every path out of a drawing function gives back what
// it made: a memory DC with a bitmap selected into it (the DC's own bitmap is selected back
// before the DC goes), and bitmaps made for a moment.
#pragma once

#include "win16/windows.h"

namespace orvantex {

namespace tiles_detail {

class OwnedBitmap {
  public:
    explicit OwnedBitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
    ~OwnedBitmap() {
        if (bitmap_) DeleteObject(bitmap_);
    }
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;
    HBITMAP get() const { return bitmap_; }

  private:
    HBITMAP bitmap_;
};

// A memory DC compatible with `like` holding `bitmap` (not owned) while it lives.
class MemoryDC {
  public:
    MemoryDC(HDC like, HBITMAP bitmap) : dc_(CreateCompatibleDC(like)) {
        if (dc_ && bitmap) previous_ = SelectObject(dc_, bitmap);
    }
    ~MemoryDC() {
        if (!dc_) return;
        if (previous_) SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    // False when the DC could not be made or the bitmap not selected (it sits in another DC).
    bool ok() const { return dc_ && previous_; }
    HDC get() const { return dc_; }

  private:
    HDC dc_;
    HGDIOBJ previous_ = 0;
};

// The screen's DC, made with CreateDC("DISPLAY") and deleted again.
class DisplayDC {
  public:
    DisplayDC() : dc_(CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {}
    ~DisplayDC() {
        if (dc_) DeleteDC(dc_);
    }
    DisplayDC(const DisplayDC&) = delete;
    DisplayDC& operator=(const DisplayDC&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

} // namespace tiles_detail

} // namespace orvantex
