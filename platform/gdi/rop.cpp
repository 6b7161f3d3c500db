#include "gdi/rop.h"

#include <algorithm>

namespace orv::gdi {

static_assert(rop3(0xF0, 0xF0, 0xCC, 0xAA) == 0xF0 && rop3(0xCC, 0xF0, 0xCC, 0xAA) == 0xCC);
static_assert(rop3_from_rop2(13) == 0xF0 && rop3_from_rop2(7) == 0x5A && rop3_from_rop2(6) == 0x55);

void rop_row(std::uint8_t index, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d, int n,
             std::uint32_t mask) {
    switch (index) {
        case 0x00: std::fill_n(d, n, 0u); return;
        case 0xFF: std::fill_n(d, n, mask); return;
        case 0xAA: return;
        case 0xCC: for (int i = 0; i < n; ++i) d[i] = s[i] & mask; return;
        case 0xF0: for (int i = 0; i < n; ++i) d[i] = p[i] & mask; return;
        case 0x55: for (int i = 0; i < n; ++i) d[i] = ~d[i] & mask; return;
        case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;
        case 0xEE: for (int i = 0; i < n; ++i) d[i] = (d[i] | s[i]) & mask; return;
        case 0x66: for (int i = 0; i < n; ++i) d[i] = (d[i] ^ s[i]) & mask; return;
        case 0x5A: for (int i = 0; i < n; ++i) d[i] = (d[i] ^ p[i]) & mask; return;
        default: break;
    }
    static const std::uint32_t zero = 0;
    const bool has_p = p != nullptr, has_s = s != nullptr;
    for (int i = 0; i < n; ++i)
        d[i] = rop3(index, has_p ? p[i] : zero, has_s ? s[i] : zero, d[i]) & mask;
}

}  // namespace orv::gdi
