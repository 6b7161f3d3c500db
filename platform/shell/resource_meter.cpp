// GetFreeSystemResources and the heap measure behind it and behind KERNEL's heap report.
//
// The layer has no 64 KB USER and GDI heaps. Each live object of the layer's handle space is
// charged roughly what the same object took in those heaps of the target; the heaps are one
// segment (65,535 bytes) each. The figures fall as programs make windows and drawing objects and
// rise when they free them, which is what the program's report shows the user.
#include <algorithm>

#include "core/handle_table.h"
#include "shell/heap_meter.h"
#include "win16/shell.h"

namespace orv::shell {

namespace {

using orv::core::HandleKind;

HeapUse charge_of(HandleKind kind) {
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

} // namespace

HeapUse heap_use() {
    const auto& space = orv::core::HandleSpace::instance();
    HeapUse total;
    for (unsigned h = 1; h < 65536; ++h) {
        HeapUse c = charge_of(space.kind_of(static_cast<HANDLE>(h)));
        total.user += c.user;
        total.gdi += c.gdi;
    }
    return total;
}

long heap_free(long used) {
    return std::max(0L, kSystemHeapBytes - used);
}

} // namespace orv::shell

namespace {

UINT percent_free(long used) {
    return static_cast<UINT>(orv::shell::heap_free(used) * 100 / orv::shell::kSystemHeapBytes);
}

} // namespace

UINT GetFreeSystemResources(UINT which) {
    orv::shell::HeapUse use = orv::shell::heap_use();
    UINT user = percent_free(use.user);
    UINT gdi = percent_free(use.gdi);
    switch (which) {
        case GFSR_GDIRESOURCES: return gdi;
        case GFSR_USERRESOURCES: return user;
        default: return std::min(user, gdi);
    }
}
