// The file branch of the copy engine (OEM paths).
#pragma once

#include <string>

#include "fileops/engine/operation.h"

namespace orvantex {

// `fresh_destination`: the destination lies in a directory this copy has just made, so no file
// can exist there yet and the test for one is saved.
int CopyFile(FileOperation& operation, const std::string& source, std::string destination, bool keep_source,
             bool fresh_destination = false);

} // namespace orvantex
