// Program stubs: the small files on the drives that stand for programs built into the runtime
// (C:\WINDOWS\NOTEPAD.EXE names the module NOTEPAD). A stub is a short text file:
//
//     [Orvantex program]
//     module=NOTEPAD
//
// with CR LF line ends. Starting a program by its file finds the module through the stub; the shell
// reads the icons of a stub from its module's resources.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/byte_source.h"

namespace orv::shell {

inline constexpr std::string_view kStubHeader = "[Orvantex program]";
inline constexpr std::size_t kMaxStubSize = 4096;

// The stub file text for a module.
std::string stub_text(std::string_view module);
// The module a stub names (upper case), or nullopt when the bytes are not a stub.
std::optional<std::string> parse_stub(const ByteSource& file);
// Reads the file (ANSI DOS path) as a stub.
std::optional<std::string> read_program_stub(const std::string& ansi_path);
// Writes a stub (ANSI DOS path), replacing any file there. A DOS error code (0 on success).
WORD write_program_stub(const std::string& ansi_path, std::string_view module);
// Writes C:\WINDOWS\<MODULE>.EXE for each module whose file is missing there (an existing file,
// stub or not, is left alone). Returns the number written.
int write_missing_stubs(const std::vector<std::string>& modules);

// Where the shell finds a built-in module's compiled resources: installed by the session, which
// keeps the module registry. Without one, stubs have no icons.
using ModuleResourceLookup =
    std::function<std::optional<std::span<const std::uint8_t>>(std::string_view module)>;
void set_module_resource_lookup(ModuleResourceLookup lookup);
std::optional<std::span<const std::uint8_t>> module_resource_blob(std::string_view module);

} // namespace orv::shell
