// Accelerators: loading tables and turning key messages into commands.
#include "user/accel.h"

#include <memory>
#include <unordered_map>

#include "core/handle_table.h"
#include "core/resource_table.h"
#include "user/menu.h"
#include "user/window.h"

namespace orv::user {

namespace {

// Keyed by handle value; a value counts only while the handle space holds it as an accelerator
// table, as with menus.
std::unordered_map<HACCEL, core::AcceleratorTable>& tables() {
    static std::unordered_map<HACCEL, core::AcceleratorTable> t;
    return t;
}

bool down(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

bool matches(const core::AcceleratorEntry& e, const MSG& m) {
    bool alt_msg = m.message == WM_SYSKEYDOWN || m.message == WM_SYSCHAR;
    bool alt = (e.flags & FALT) != 0;
    if (e.virtkey()) {
        if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) return false;
        if (m.wParam != e.key) return false;
        return down(VK_SHIFT) == ((e.flags & FSHIFT) != 0) &&
               down(VK_CONTROL) == ((e.flags & FCONTROL) != 0) && (alt_msg && (m.lParam & (1 << 29))) == alt;
    }
    // A character entry: the exact character, under Alt as WM_SYSCHAR, else as WM_CHAR.
    if (m.message != (alt ? WM_SYSCHAR : WM_CHAR)) return false;
    return m.wParam == e.key;
}

} // namespace

const core::AcceleratorTable* accelerator_table(HACCEL accel) {
    if (!accel || core::HandleSpace::instance().kind_of(accel) != core::HandleKind::Accel) return nullptr;
    auto it = tables().find(accel);
    return it == tables().end() ? nullptr : &it->second;
}

HACCEL add_accelerator_table(core::AcceleratorTable table) {
    HACCEL h = core::HandleSpace::instance().allocate(core::HandleKind::Accel);
    if (h) tables()[h] = std::move(table);
    return h;
}

void reset_accelerators() {
    for (auto& [h, t] : tables())
        if (core::HandleSpace::instance().kind_of(h) == core::HandleKind::Accel)
            core::HandleSpace::instance().release(h);
    tables().clear();
}

} // namespace orv::user

using namespace orv::user;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    auto t = orv::core::find_accelerator_table(instance, name);
    if (!t) return 0;
    return add_accelerator_table(std::move(*t));
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, const MSG* msg) {
    const orv::core::AcceleratorTable* table = accelerator_table(accel);
    if (!table || !msg || !window(hwnd)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
        msg->message != WM_SYSCHAR)
        return 0;
    for (const auto& e : table->entries) {
        if (!matches(e, *msg)) continue;
        // A greyed or disabled menu item of the same command takes the key without a command.
        HMENU bar = GetMenu(hwnd);
        if (bar) {
            MenuItem* it = find_menu_item(bar, e.command, MF_BYCOMMAND);
            if (it && it->inactive()) return 1;
            if (!IsWindowEnabled(hwnd) || IsIconic(hwnd)) return 1;
            SendMessage(hwnd, WM_INITMENU, bar, 0);
        }
        SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(e.command), MAKELPARAM(0, 1));
        return 1;
    }
    return 0;
}
