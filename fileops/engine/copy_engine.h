// The copy and move engine: one item at a time, a file or a whole directory tree, asking before
// it overwrites, copying in 32 KB blocks while the progress dialog stays responsive, and noticing
// Cancel there. Nothing is lost on the way: an overwritten file is replaced only by a complete
// copy, and a move deletes a source only once its copy is complete and in place.
#pragma once

#include <string_view>

#include "fileops/engine/operation.h"

namespace orvantex {

inline constexpr unsigned kCopyBlockSize = 32768;
// Files larger than this move the progress dialog's second meter.
inline constexpr unsigned kDetailMeterThreshold = 100000;
// Longest destination directory path that a copy creates.
inline constexpr std::size_t kLongestCreatedPath = 66;

// Copies (keep_source) or moves one item. `source` and `destination` are item paths in ANSI
// characters: a file's path, or a directory item (C:\DIR\[SUB]) whose destination has the same
// form. Returns 1 (file copied, or "."/".." skipped), 6 (directory done, or a file skipped by
// Replace or Update Newer), 7 (No to the overwrite question), 0 (no memory for the copy), or
// the button of an error box; 2 stops the whole operation.
int CopyItem(FileOperation& operation, std::string_view source, std::string_view destination,
             bool keep_source);

} // namespace orvantex
