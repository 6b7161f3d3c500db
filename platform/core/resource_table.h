// Resources attached to modules at run time, and the typed lookups the rest of the layer uses.
//
// A program's compiled blob is attached to its module handle when the session registers the
// module; the resource calls of a program name an instance, which the session maps to its module
// through the resolver set here (without one, an instance handle is its own module handle).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/resource_accel.h"
#include "core/resource_dialog.h"
#include "core/resource_directory.h"
#include "core/resource_menu.h"
#include "core/resource_picture.h"
#include "win16/types.h"

namespace orv::core {

// Attaches a blob to a module, replacing what it had. The blob is not copied: it must stay alive
// while attached (linked blobs are static). False, and nothing attached, when the blob is
// malformed or the module is 0.
bool attach_resources(HMODULE module, std::span<const std::uint8_t> blob);
// Detaches a module's blob; its HRSRC and loaded resource handles become stale.
bool detach_resources(HMODULE module);

using InstanceModuleResolver = std::function<HMODULE(HINSTANCE)>;
// Installs the session's mapping from instances to modules; an empty function restores the
// default (an instance is its own module).
void set_instance_module_resolver(InstanceModuleResolver resolver);
HMODULE module_of_instance(HINSTANCE instance);

// The bytes of a resource; nullopt when the module has no such resource.
std::optional<std::span<const std::uint8_t>> find_resource_data(HINSTANCE instance, const ResourceId& type,
                                                                const ResourceId& name);
// The bytes behind an HRSRC from FindResource.
std::optional<std::span<const std::uint8_t>> resource_handle_data(HRSRC resource);

// Typed lookups by the API's name pointer (MAKEINTRESOURCE(n), "#n" or a name). nullopt when the
// resource is missing or malformed.
std::optional<DialogTemplate> find_dialog_template(HINSTANCE instance, LPCSTR name);
std::optional<MenuTemplate> find_menu_template(HINSTANCE instance, LPCSTR name);
std::optional<AcceleratorTable> find_accelerator_table(HINSTANCE instance, LPCSTR name);
std::optional<Picture> find_picture(HINSTANCE instance, LPCSTR name, PictureKind kind);
// A string of the string table; nullopt when the id has no string.
std::optional<std::string> find_string(HINSTANCE instance, UINT id);

// Forgets every attachment, handle and the resolver (tests call it between cases).
void reset_resources();

} // namespace orv::core
