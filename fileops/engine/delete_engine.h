// The delete engine: one item at a time, a file or a whole directory tree, asking first where the
// operation's prompt flags say so, and noticing Cancel before every item.
#pragma once

#include <string_view>

#include "fileops/engine/operation.h"

namespace orvantex {

// Deletes a file or a directory item (C:\DIR\[SUB]) given in ANSI characters. Returns 6 (deleted,
// or left alone after an answer that is no decision), 1 ("." or "..", or a read-only file kept),
// 7 (No), or 2 (Cancel, or an error that ends the operation).
int DeleteItem(FileOperation& operation, std::string_view item);

} // namespace orvantex
