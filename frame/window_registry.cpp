// The registry of the program's windows.
#include "frame/window_registry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "win16/windows.h"

namespace orvantex {

namespace {

// Roles keep one entry per name, dialogs and ownKeys hold each window once, and tabs keep one
// target per source window.
struct Registry {
    std::vector<std::pair<std::string, HWND>> roles;
    std::vector<HWND> dialogs;
    std::vector<HWND> ownKeys;
    std::vector<std::pair<HWND, HWND>> tabs;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

// A handle counts as open only when non-zero and IsWindow still accepts it.
bool Open(HWND window) {
    return window && IsWindow(window);
}

// `window` is `owner` or one of its descendants.
bool InTreeOf(HWND window, HWND owner) {
    for (HWND w = window; w; w = GetParent(w))
        if (w == owner) return true;
    return false;
}

} // namespace

void SetProgramWindow(std::string_view role, HWND window) {
    auto& roles = TheRegistry().roles;
    // The old entry is erased first, so a role never has two entries; with window 0 nothing
    // replaces it.
    auto it = std::find_if(roles.begin(), roles.end(), [&](const auto& r) { return r.first == role; });
    if (it != roles.end()) roles.erase(it);
    if (window) roles.emplace_back(std::string(role), window);
}

HWND ProgramWindow(std::string_view role) {
    for (const auto& [name, window] : TheRegistry().roles)
        if (name == role) return Open(window) ? window : 0;
    return 0;
}

void AddModelessDialog(HWND dialog) {
    auto& dialogs = TheRegistry().dialogs;
    if (dialog && std::find(dialogs.begin(), dialogs.end(), dialog) == dialogs.end())
        dialogs.push_back(dialog);
}

void RemoveModelessDialog(HWND dialog) {
    // Every copy is erased; a dialog never added leaves the list unchanged.
    std::erase(TheRegistry().dialogs, dialog);
}

std::vector<HWND> ModelessDialogs() {
    std::vector<HWND> open;
    // Closed dialogs are skipped here but stay in the list.
    for (HWND d : TheRegistry().dialogs)
        if (Open(d)) open.push_back(d);
    return open;
}

void KeepAcceleratorsOff(HWND window) {
    auto& own = TheRegistry().ownKeys;
    if (window && std::find(own.begin(), own.end(), window) == own.end()) own.push_back(window);
}

bool AcceleratorsOffFor(HWND focus) {
    const auto& own = TheRegistry().ownKeys;
    return focus && Open(focus) && std::find(own.begin(), own.end(), focus) != own.end();
}

void ForwardTab(HWND from, HWND to) {
    auto& tabs = TheRegistry().tabs;
    // An earlier route from `from` is dropped, so a later call replaces it; a 0 at either end only
    // removes.
    std::erase_if(tabs, [&](const auto& t) { return t.first == from; });
    if (from && to) tabs.emplace_back(from, to);
}

HWND TabTarget(HWND from) {
    for (const auto& [source, target] : TheRegistry().tabs)
        if (source == from && Open(source)) return target;
    return 0;
}

void ForgetWindowsOf(HWND owner) {
    Registry& r = TheRegistry();
    // InTreeOf climbs GetParent from each stored window, so entries of the owner and of windows
    // below it go; a tab route is judged by its source only.
    std::erase_if(r.roles, [&](const auto& role) { return InTreeOf(role.second, owner); });
    std::erase_if(r.dialogs, [&](HWND d) { return InTreeOf(d, owner); });
    std::erase_if(r.ownKeys, [&](HWND w) { return InTreeOf(w, owner); });
    std::erase_if(r.tabs, [&](const auto& t) { return InTreeOf(t.first, owner); });
}

void ResetWindowRegistry() {
    TheRegistry() = Registry{};
}

} // namespace orvantex
