/*
 * Applies a ternary raster operation along a row of pixel values. rop_row has direct loops for a
 * few common indexes and otherwise evaluates the truth table with per-bit masks. The
 * static_asserts check rop3 and rop3_from_rop2 at compile time.
 */
#include "gdi/rop.h"

#include <algorithm>

namespace orv::gdi {

// PATCOPY yields P and SRCCOPY yields S.
static_assert(rop3(0xF0, 0xF0, 0xCC, 0xAA) == 0xF0 && rop3(0xCC, 0xF0, 0xCC, 0xAA) == 0xCC);
// R2_COPYPEN (13) maps to PATCOPY, R2_XORPEN (7) to P xor D (0x5A), and R2_NOT (6) to DSTINVERT.
static_assert(rop3_from_rop2(13) == 0xF0 && rop3_from_rop2(7) == 0x5A && rop3_from_rop2(6) == 0x55);

void rop_row(std::uint8_t index, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d, int n,
             std::uint32_t mask) {
    switch (index) {
        case 0x00: std::fill_n(d, n, 0u); return;
        case 0xFF: std::fill_n(d, n, mask); return;
        // D is unchanged, so the row is left as it is.
        case 0xAA: return;
        case 0xCC:
            for (int i = 0; i < n; ++i)
                d[i] = s[i] & mask;
            return;
        case 0xF0:
            for (int i = 0; i < n; ++i)
                d[i] = p[i] & mask;
            return;
        case 0x55:
            for (int i = 0; i < n; ++i)
                d[i] = ~d[i] & mask;
            return;
        case 0x88:
            for (int i = 0; i < n; ++i)
                d[i] &= s[i];
            return;
        case 0xEE:
            for (int i = 0; i < n; ++i)
                d[i] = (d[i] | s[i]) & mask;
            return;
        case 0x66:
            for (int i = 0; i < n; ++i)
                d[i] = (d[i] ^ s[i]) & mask;
            return;
        case 0x5A:
            for (int i = 0; i < n; ++i)
                d[i] = (d[i] ^ p[i]) & mask;
            return;
        default: break;
    }
    // The same minterm sum as rop3(), with each table bit turned into an all-ones or all-zeros
    // mask once, so the loop has no branches and the compiler can vectorise it.
    std::uint32_t m[8];
    // m[i] is all ones where table bit i is set.
    for (int i = 0; i < 8; ++i)
        m[i] = ((index >> i) & 1) ? 0xFFFFFFFFu : 0u;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t pv = p != nullptr ? p[i] : 0, sv = s != nullptr ? s[i] : 0, dv = d[i];
        const std::uint32_t ps = pv & sv, pns = pv & ~sv, nps = ~pv & sv, npns = ~(pv | sv);
        // For 0x5A with P all ones and S zero: pns picks m[4], which is set, and m[5], which is
        // clear, so hi is all ones, lo is zero, and d becomes ~d, that is P xor D.
        const std::uint32_t hi = (ps & m[6]) | (pns & m[4]) | (nps & m[2]) | (npns & m[0]); // d = 0
        const std::uint32_t lo = (ps & m[7]) | (pns & m[5]) | (nps & m[3]) | (npns & m[1]); // d = 1
        d[i] = ((dv & lo) | (~dv & hi)) & mask;
    }
}

} // namespace orv::gdi
