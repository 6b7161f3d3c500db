// GetFreeSystemResources: a measure in place of the 64 KB USER and GDI heaps of the target.
//
// Each live object of the layer's handle space is charged roughly what the same object took in the
// target's heaps; the figure is the percentage of 64 KB left. It falls as programs make windows and
// drawing objects and rises when they free them, which is what the program's report shows the user.
#include <algorithm>

#include "core/handle_table.h"
#include "win16/shell.h"

namespace {

using orv::core::HandleKind;

constexpr long kHeapBytes = 65536;

struct Charge {
    long user = 0;
    long gdi = 0;
};

Charge charge_of(HandleKind kind) {
    switch (kind) {
    case HandleKind::Window: return {100, 0};
    case HandleKind::Menu: return {60, 0};
    case HandleKind::Accel: return {20, 0};
    case HandleKind::Icon:
    case HandleKind::Cursor: return {30, 0};
    case HandleKind::Dc:
    case HandleKind::MetaDc: return {0, 180};
    case HandleKind::Pen:
    case HandleKind::Brush: return {0, 30};
    case HandleKind::Font: return {0, 60};
    case HandleKind::Bitmap: return {0, 40};
    case HandleKind::Region: return {0, 50};
    case HandleKind::Palette: return {0, 40};
    default: return {};
    }
}

UINT percent_free(long used) {
    long left = std::max(0L, kHeapBytes - used);
    return static_cast<UINT>(left * 100 / kHeapBytes);
}

}  // namespace

UINT GetFreeSystemResources(UINT which) {
    const auto& space = orv::core::HandleSpace::instance();
    Charge total;
    for (unsigned h = 1; h < 65536; ++h) {
        Charge c = charge_of(space.kind_of(static_cast<HANDLE>(h)));
        total.user += c.user;
        total.gdi += c.gdi;
    }
    UINT user = percent_free(total.user);
    UINT gdi = percent_free(total.gdi);
    switch (which) {
    case GFSR_GDIRESOURCES: return gdi;
    case GFSR_USERRESOURCES: return user;
    default: return std::min(user, gdi);
    }
}
