// Reads arbitrary bytes as a WM_DROPFILES block through the public calls, and checks that what
// comes back stays inside the block.
#include <cstdint>
#include <cstring>

#include "core/core_state.h"
#include "shell/drop.h"
#include "win16/kernel.h"
#include "win16/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(size));
    if (!block) return 0;
    if (size) std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    UINT count = DragQueryFile(block, 0xFFFF, nullptr, 0);
    if (count > size) __builtin_trap();
    char buffer[64];
    for (UINT i = 0; i < count && i < 256; ++i) {
        UINT length = DragQueryFile(block, i, nullptr, 0);
        if (length > size) __builtin_trap();
        UINT copied = DragQueryFile(block, i, buffer, sizeof buffer);
        if (copied >= sizeof buffer || buffer[copied] != '\0') __builtin_trap();
    }
    POINT pt;
    DragQueryPoint(block, &pt);
    DragFinish(block);
    orv::core::reset_module();
    return 0;
}
