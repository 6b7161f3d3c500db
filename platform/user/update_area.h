// A window's update area: the region that invalidations add to and validations cut.
//
// Additions are collected as rectangles and merged into the region in one pass when it is next
// read: a program that invalidates many small parts before it paints would otherwise rebuild the
// region at every call. The collection is merged early when it grows long, so repeating the same
// invalidation many times stays cheap in memory too.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "gdi/region.h"

namespace orv::user {

class UpdateArea {
  public:
    UpdateArea() = default;
    explicit UpdateArea(const RECT& r) : region_(r) {}

    bool empty() const { return region_.empty() && pending_.empty(); }

    // The bounding box without merging (all zero when empty).
    RECT bounds() const {
        RECT b = region_.empty() ? RECT{} : region_.bounds();
        for (const RECT& r : pending_) {
            if (gdi::rect_empty(b)) {
                b = r;
                continue;
            }
            b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                     std::max(b.bottom, r.bottom)};
        }
        return b;
    }

    void add(const gdi::Region& area) {
        pending_.insert(pending_.end(), area.rects().begin(), area.rects().end());
        if (pending_.size() > kMergeAt) merge();
    }

    // Cuts the merged region only where the area meets it, and the collected rectangles one by
    // one, so validating what was just invalidated costs little.
    void subtract(const gdi::Region& area) {
        if (area.empty() || empty()) return;
        RECT box = area.bounds();
        if (region_.intersects(box)) region_ = gdi::Region::combine(region_, area, gdi::Region::Op::Diff);
        std::vector<RECT> kept;
        for (const RECT& r : pending_) {
            if (gdi::rect_empty(gdi::rect_intersection(r, box))) {
                kept.push_back(r);
                continue;
            }
            gdi::Region rest = gdi::Region::combine(gdi::Region(r), area, gdi::Region::Op::Diff);
            kept.insert(kept.end(), rest.rects().begin(), rest.rects().end());
        }
        pending_ = std::move(kept);
    }

    const gdi::Region& region() {
        if (!pending_.empty()) merge();
        return region_;
    }

    void set(gdi::Region r) {
        region_ = std::move(r);
        pending_.clear();
    }

    // The whole area, leaving it empty.
    gdi::Region take() {
        gdi::Region out = region();
        set(gdi::Region());
        return out;
    }

  private:
    static constexpr std::size_t kMergeAt = 256;

    void merge() {
        std::vector<RECT> all = region_.rects();
        all.insert(all.end(), pending_.begin(), pending_.end());
        region_ = gdi::Region(all);
        pending_.clear();
    }

    gdi::Region region_;
    std::vector<RECT> pending_;
};

} // namespace orv::user
