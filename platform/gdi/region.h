// A region as a list of rectangles (right and bottom edges excluded).
//
// The rectangles are kept in a canonical banded form: sorted top to bottom, then left to right,
// never overlapping, rows of equal spans merged. Two regions covering the same pixels therefore
// hold the same list, which makes equality a plain comparison.
#pragma once

#include <vector>

#include "win16/types.h"

namespace orv::gdi {

bool rect_empty(const RECT& r);
RECT rect_intersection(const RECT& a, const RECT& b); // empty (all zero) when they do not meet
RECT rect_normalised(RECT r);                         // left <= right, top <= bottom

class Region {
  public:
    enum class Op { And, Or, Xor, Diff };

    Region() = default;
    explicit Region(const RECT& r);
    // Any rectangles, overlapping or not; empty ones are ignored.
    explicit Region(const std::vector<RECT>& rects);

    const std::vector<RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    RECT bounds() const;
    bool contains(int x, int y) const;
    bool intersects(const RECT& r) const;
    void offset(int dx, int dy);

    static Region combine(const Region& a, const Region& b, Op op);
    Region intersected(const RECT& r) const { return combine(*this, Region(r), Op::And); }

    bool operator==(const Region&) const;

  private:
    std::vector<RECT> rects_;
};

} // namespace orv::gdi
