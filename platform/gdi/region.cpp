/*
 * Provides rectangle helpers and a Region held as a banded list of rectangles. banded performs the
 * set operations. It cuts the plane at every top and bottom edge of both operands and takes each
 * band's x-spans from spans_at. It then combines them with combine_spans for the chosen Op and
 * emits one rectangle per span, or stretches the band above when the spans match. The constructors
 * and combine produce their lists this way, or through shortcuts with the same result, which lets
 * operator== compare the lists element by element.
 */
#include "gdi/region.h"

#include <algorithm>
#include <utility>

namespace orv::gdi {

bool rect_empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT rect_intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet give an all-zero rectangle rather than an inverted one.
    return rect_empty(r) ? RECT{} : r;
}

RECT rect_normalised(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

namespace {

using Spans = std::vector<std::pair<int, int>>; // sorted, disjoint [left, right)

// The x-spans of `rects` that cover the band starting at y (bands never cut a rectangle).
Spans spans_at(const std::vector<RECT>& rects, int y) {
    // Every top and bottom edge is a band edge, so a rectangle covering row y covers the whole
    // band, and one row is enough to sample it.
    Spans s;
    for (const RECT& r : rects)
        if (r.top <= y && y < r.bottom) s.emplace_back(r.left, r.right);
    std::sort(s.begin(), s.end());
    Spans merged;
    for (auto& sp : s) {
        if (!merged.empty() && sp.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, sp.second);
        else
            merged.push_back(sp);
    }
    return merged;
}

bool inside(const Spans& s, int x) {
    for (auto& sp : s)
        if (sp.first <= x && x < sp.second) return true;
    return false;
}

// The sorted distinct edges split the row into intervals, each wholly inside or outside each
// operand, so testing the left end of an interval decides it. For example, a=[0,4), b=[2,6) with
// Xor: the edges are 0,2,4,6, and the result is [0,2) and [4,6).
Spans combine_spans(const Spans& a, const Spans& b, Region::Op op) {
    std::vector<int> xs;
    for (auto& sp : a)
        xs.insert(xs.end(), {sp.first, sp.second});
    for (auto& sp : b)
        xs.insert(xs.end(), {sp.first, sp.second});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Spans out;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        bool in_a = inside(a, xs[i]), in_b = inside(b, xs[i]);
        bool keep = false;
        switch (op) {
            case Region::Op::And: keep = in_a && in_b; break;
            case Region::Op::Or: keep = in_a || in_b; break;
            case Region::Op::Xor: keep = in_a != in_b; break;
            case Region::Op::Diff: keep = in_a && !in_b; break;
        }
        if (!keep) continue;
        // Kept intervals that meet are joined, so the spans stay disjoint and maximal.
        if (!out.empty() && out.back().second == xs[i])
            out.back().second = xs[i + 1];
        else
            out.emplace_back(xs[i], xs[i + 1]);
    }
    return out;
}

// Builds the banded list from bands of spans; a band equal to the one above extends it.
std::vector<RECT> banded(const std::vector<RECT>& a, const std::vector<RECT>& b, Region::Op op) {
    std::vector<int> ys;
    for (const auto* list : {&a, &b})
        for (const RECT& r : *list)
            ys.insert(ys.end(), {r.top, r.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<RECT> out;
    Spans previous;
    std::size_t previous_start = 0;
    int previous_bottom = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        Spans s = combine_spans(spans_at(a, ys[i]), spans_at(b, ys[i]), op);
        // A band with the same spans as the band above stretches that band's rectangles down
        // instead of adding new ones.
        if (!s.empty() && s == previous && previous_bottom == ys[i]) {
            for (std::size_t k = previous_start; k < out.size(); ++k)
                out[k].bottom = ys[i + 1];
        } else {
            // An empty band adds nothing and resets previous, so bands separated by a gap are
            // never merged.
            previous_start = out.size();
            for (auto& sp : s)
                out.push_back(RECT{sp.first, ys[i], sp.second, ys[i + 1]});
        }
        previous = std::move(s);
        previous_bottom = ys[i + 1];
    }
    return out;
}

} // namespace

// An empty rectangle gives the empty region.
Region::Region(const RECT& r) {
    if (!rect_empty(r)) rects_.push_back(r);
}

Region::Region(const std::vector<RECT>& rects) {
    std::vector<RECT> useful;
    for (const RECT& r : rects)
        if (!rect_empty(r)) useful.push_back(r);
    // Banding against an empty list with Or unions overlapping input into the canonical form.
    rects_ = banded(useful, {}, Op::Or);
}

RECT Region::bounds() const {
    // The empty region has all-zero bounds.
    if (rects_.empty()) return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return true;
    return false;
}

bool Region::intersects(const RECT& rect) const {
    for (const RECT& r : rects_)
        if (!rect_empty(rect_intersection(r, rect))) return true;
    return false;
}

// Moving every rectangle by the same amount keeps the banded order.
void Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

Region Region::combine(const Region& a, const Region& b, Op op) {
    // Painting combines a window's rectangle with a few others many times a second; the cases
    // that need no banding give the same regions at once (both operands are always banded).
    const bool apart =
        a.rects_.empty() || b.rects_.empty() || rect_empty(rect_intersection(a.bounds(), b.bounds()));
    switch (op) {
        case Op::And:
            if (apart) return Region{};
            if (a.rects_.size() == 1 && b.rects_.size() == 1)
                return Region{rect_intersection(a.rects_.front(), b.rects_.front())};
            break;
        case Op::Diff:
            // Subtracting a region that does not meet a leaves a unchanged.
            if (apart) return a;
            break;
        case Op::Or:
        case Op::Xor:
            // A union or Xor with an empty operand is the other operand as it is.
            if (a.rects_.empty()) return b;
            if (b.rects_.empty()) return a;
            break;
    }
    Region out;
    out.rects_ = banded(a.rects_, b.rects_, op);
    return out;
}

// This is correct only because both lists are in canonical banded form.
bool Region::operator==(const Region& other) const {
    if (rects_.size() != other.rects_.size()) return false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const RECT &p = rects_[i], &q = other.rects_[i];
        if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom) return false;
    }
    return true;
}

} // namespace orv::gdi
