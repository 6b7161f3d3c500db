// The file operations of the layer on parsed DOS paths, shared by the DOS-level calls (OEM
// names) and the Windows-level calls (ANSI names). Each returns a DOS error code or its value.
#pragma once

#include <cstdint>

#include "dos/path.h"
#include "dos/result.h"
#include "win16/types.h"

namespace orv::dos {

// The DOS error code for a host errno value, or `fallback` for one without a close match.
WORD errno_to_dos(int err, WORD fallback);

// An OEM path from an ANSI one, character by character as AnsiToOem converts.
std::string ansi_to_oem_path(const char* ansi);

// mode: access (0 read, 1 write, 2 both) | share (0x00 .. 0x40).
Result<HFILE> open_file(const DosPath& path, UINT mode);
// Creates or truncates the file with the DOS attribute bits `attrib` and opens it with `mode`.
Result<HFILE> create_file(const DosPath& path, UINT attrib, UINT mode);
WORD close_file(HFILE h);
Result<std::uint64_t> read_file(HFILE h, void* buffer, std::uint64_t count);
// A count of 0 cuts or extends the file at the current position.
Result<std::uint64_t> write_file(HFILE h, const void* buffer, std::uint64_t count);
// The position a seek would reach, without moving: 131 when it lies before the start.
Result<std::int64_t> seek_target(HFILE h, std::int64_t offset, int origin);
Result<std::int64_t> seek_file(HFILE h, std::int64_t offset, int origin);
WORD delete_file(const DosPath& path);

} // namespace orv::dos
