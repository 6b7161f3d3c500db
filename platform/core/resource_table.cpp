#include "core/resource_table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/debug.h"
#include "core/handle_table.h"
#include "core/resource_format.h"
#include "core/resource_strings.h"
#include "win16/kernel.h"
#include "win16/resource.h"

namespace orv::core {

namespace {

// What an HRSRC stands for: one directory entry of one module.
struct FoundResource {
    HMODULE module = 0;
    int entry = -1;
};

// A loaded resource: a moveable global memory block holding a copy of the bytes, so that a program
// may lock it, write through the lock and ask GlobalSize, as on the target, and so that an
// injected allocation failure reaches LoadResource. Loads are counted here; locks by the block.
struct LoadedResource {
    HRSRC source = 0;
    HGLOBAL block = 0;
    int loads = 1;
};

struct AttachedModule {
    std::span<const std::uint8_t> blob;
    ResourceDirectory directory;
    std::map<int, HRSRC> handles; // entry index -> its HRSRC, handed out on first FindResource
};

struct ResourceState {
    std::unordered_map<HMODULE, AttachedModule> modules;
    InstanceModuleResolver resolver;
    HandleTable<FoundResource> found{HandleKind::Resource};
    std::unordered_map<HGLOBAL, LoadedResource> loaded; // by block
    std::unordered_map<HRSRC, HGLOBAL> loaded_by_source;
};

std::unique_ptr<ResourceState>& state_slot() {
    // The handle space must outlive the tables that return their handles to it.
    (void)HandleSpace::instance();
    static std::unique_ptr<ResourceState> state = std::make_unique<ResourceState>();
    return state;
}

ResourceState& state() {
    return *state_slot();
}

const ResourceEntry* entry_of(HRSRC resource) {
    auto& s = state();
    const FoundResource* f = s.found.get(resource);
    if (!f) return nullptr;
    auto m = s.modules.find(f->module);
    if (m == s.modules.end()) return nullptr;
    return &m->second.directory.entries()[f->entry];
}

// Frees a loaded resource's block whatever its lock count, as the last FreeResource did.
void release_block(HGLOBAL block) {
    while (GlobalUnlock(block)) {
    }
    GlobalFree(block);
}

void forget_module_handles(AttachedModule& module) {
    auto& s = state();
    for (auto [entry, hrsrc] : module.handles) {
        auto l = s.loaded_by_source.find(hrsrc);
        if (l != s.loaded_by_source.end()) {
            release_block(l->second);
            s.loaded.erase(l->second);
            s.loaded_by_source.erase(l);
        }
        s.found.remove(hrsrc);
    }
    module.handles.clear();
}

template <class T>
std::optional<T> typed(HINSTANCE instance, LPCSTR name, WORD type,
                       std::optional<T> (*parse)(std::span<const std::uint8_t>)) {
    auto id = ResourceId::from_pointer(name);
    if (!id) return std::nullopt;
    auto data = find_resource_data(instance, ResourceId::number(type), *id);
    if (!data) return std::nullopt;
    return parse(*data);
}

} // namespace

bool attach_resources(HMODULE module, std::span<const std::uint8_t> blob) {
    if (module == 0) return false;
    auto directory = ResourceDirectory::parse(blob);
    if (!directory) {
        debug_log("resource", "refused a malformed resource blob for module " + std::to_string(module));
        return false;
    }
    detach_resources(module);
    state().modules[module] = AttachedModule{blob, std::move(*directory), {}};
    return true;
}

bool detach_resources(HMODULE module) {
    auto& s = state();
    auto it = s.modules.find(module);
    if (it == s.modules.end()) return false;
    forget_module_handles(it->second);
    s.modules.erase(it);
    return true;
}

void set_instance_module_resolver(InstanceModuleResolver resolver) {
    state().resolver = std::move(resolver);
}

HMODULE module_of_instance(HINSTANCE instance) {
    auto& s = state();
    return s.resolver ? s.resolver(instance) : instance;
}

std::optional<std::span<const std::uint8_t>> find_resource_data(HINSTANCE instance, const ResourceId& type,
                                                                const ResourceId& name) {
    auto& s = state();
    auto m = s.modules.find(module_of_instance(instance));
    if (m == s.modules.end()) return std::nullopt;
    int i = m->second.directory.find(type, name);
    if (i < 0) return std::nullopt;
    return m->second.directory.entries()[i].data;
}

std::optional<std::span<const std::uint8_t>> resource_handle_data(HRSRC resource) {
    const ResourceEntry* e = entry_of(resource);
    if (!e) return std::nullopt;
    return e->data;
}

std::optional<DialogTemplate> find_dialog_template(HINSTANCE instance, LPCSTR name) {
    return typed<DialogTemplate>(instance, name, resfmt::kTypeDialog, &DialogTemplate::parse);
}

std::optional<MenuTemplate> find_menu_template(HINSTANCE instance, LPCSTR name) {
    return typed<MenuTemplate>(instance, name, resfmt::kTypeMenu, &MenuTemplate::parse);
}

std::optional<AcceleratorTable> find_accelerator_table(HINSTANCE instance, LPCSTR name) {
    return typed<AcceleratorTable>(instance, name, resfmt::kTypeAccelerator, &AcceleratorTable::parse);
}

std::optional<Picture> find_picture(HINSTANCE instance, LPCSTR name, PictureKind kind) {
    auto id = ResourceId::from_pointer(name);
    if (!id) return std::nullopt;
    WORD type = kind == PictureKind::Bitmap ? resfmt::kTypeBitmap
                : kind == PictureKind::Icon ? resfmt::kTypeIcon
                                            : resfmt::kTypeCursor;
    auto data = find_resource_data(instance, ResourceId::number(type), *id);
    if (!data) return std::nullopt;
    return Picture::parse(*data, kind);
}

std::optional<std::string> find_string(HINSTANCE instance, UINT id) {
    const int block = id / resfmt::kStringsPerBlock + 1;
    auto data = find_resource_data(instance, ResourceId::number(resfmt::kTypeString),
                                   ResourceId::number(static_cast<WORD>(block)));
    if (!data) return std::nullopt;
    auto s = string_in_block(*data, id % resfmt::kStringsPerBlock);
    // The table cannot tell an empty string from a missing one, and neither could the target.
    if (!s || s->empty()) return std::nullopt;
    return s;
}

void reset_resources() {
    for (auto& [block, loaded] : state().loaded)
        release_block(block);
    state_slot() = std::make_unique<ResourceState>();
}

} // namespace orv::core

using namespace orv::core;

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    auto n = ResourceId::from_pointer(name);
    auto t = ResourceId::from_pointer(type);
    if (!n || !t) return 0;
    auto& s = state();
    HMODULE module = module_of_instance(instance);
    auto m = s.modules.find(module);
    if (m == s.modules.end()) return 0;
    int i = m->second.directory.find(*t, *n);
    if (i < 0) return 0;
    auto known = m->second.handles.find(i);
    if (known != m->second.handles.end()) return known->second;
    HRSRC h = s.found.add(std::make_unique<FoundResource>(FoundResource{module, i}));
    if (h) m->second.handles[i] = h;
    return h;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
    // The HRSRC names its module already; handles are unique across modules.
    const ResourceEntry* e = entry_of(resource);
    if (!e) return 0;
    auto& s = state();
    auto known = s.loaded_by_source.find(resource);
    if (known != s.loaded_by_source.end()) {
        if (GlobalSize(known->second) != 0) {
            ++s.loaded[known->second].loads;
            return known->second;
        }
        // The program freed the block itself; load a fresh copy.
        s.loaded.erase(known->second);
        s.loaded_by_source.erase(known);
    }
    // A block holds at least one byte, so that a live one never reports size 0.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(std::max<std::size_t>(e->data.size(), 1)));
    if (!block) return 0;
    void* p = GlobalLock(block);
    if (!e->data.empty()) std::memcpy(p, e->data.data(), e->data.size());
    GlobalUnlock(block);
    s.loaded[block] = LoadedResource{resource, block, 1};
    s.loaded_by_source[resource] = block;
    return block;
}

// On the target these were the global memory calls under other names, and so they are here:
// they work on any global block.
LPVOID LockResource(HGLOBAL resource) {
    return GlobalLock(resource);
}

BOOL UnlockResource(HGLOBAL resource) {
    return GlobalUnlock(resource);
}

BOOL FreeResource(HGLOBAL resource) {
    auto& s = state();
    auto l = s.loaded.find(resource);
    if (l == s.loaded.end()) return TRUE;
    if (--l->second.loads == 0) {
        release_block(resource);
        s.loaded_by_source.erase(l->second.source);
        s.loaded.erase(l);
    }
    return FALSE;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
    const ResourceEntry* e = entry_of(resource);
    return e ? static_cast<DWORD>(e->data.size()) : 0;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    auto s = find_string(instance, id);
    if (!s) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t n = std::min(s->size(), static_cast<std::size_t>(max - 1));
    std::memcpy(buffer, s->data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
