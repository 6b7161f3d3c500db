// Raster operations: how a pattern P, a source S and the destination D combine into a new pixel.
//
// A ternary operation's index (bits 16-23 of its code) is its truth table: bit number
// (p << 2 | s << 1 | d) of the index is the result for those input bits, so PATCOPY is 0xF0,
// SRCCOPY 0xCC and DSTINVERT 0x55. Every operation is evaluated from that table, bit by bit over
// whole pixel values, so all 256 work the same way. A binary operation (SetROP2) is the ternary one
// that ignores S, with the pen as P.
#pragma once

#include <cstdint>

namespace orv::gdi {

constexpr std::uint8_t rop3_index(std::uint32_t code) {
    return static_cast<std::uint8_t>((code >> 16) & 0xFF);
}

// The general evaluator: each set bit of the table contributes its minterm.
constexpr std::uint32_t rop3(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (((index >> i) & 1) == 0) continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result;
}

// R2_BLACK (1) .. R2_WHITE (16): the value minus one is a table indexed by (pen << 1 | dest).
constexpr std::uint8_t rop3_from_rop2(int rop2) {
    const int table = (rop2 - 1) & 0xF;
    std::uint8_t index = 0;
    for (int i = 0; i < 8; ++i) {
        int p = (i >> 2) & 1, d = i & 1;
        if ((table >> (p << 1 | d)) & 1) index = static_cast<std::uint8_t>(index | (1 << i));
    }
    return index;
}

constexpr bool rop_uses_pattern(std::uint8_t i) {
    return ((i >> 4) & 0x0F) != (i & 0x0F);
}
constexpr bool rop_uses_source(std::uint8_t i) {
    return ((i >> 2) & 0x33) != (i & 0x33);
}
constexpr bool rop_uses_dest(std::uint8_t i) {
    return ((i >> 1) & 0x55) != (i & 0x55);
}

// Applies the operation over a row: d[i] = rop(p[i], s[i], d[i]) & mask. `p` or `s` may be null
// when the operation does not use them. Common operations take shortcuts with the same results.
void rop_row(std::uint8_t index, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d, int n,
             std::uint32_t mask);

} // namespace orv::gdi
