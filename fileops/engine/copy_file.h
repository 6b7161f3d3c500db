// The file branch of the copy engine (OEM paths).
#pragma once

#include <string>

#include "fileops/engine/operation.h"

namespace orvantex {

int CopyFile(FileOperation& operation, const std::string& source, std::string destination, bool keep_source);

} // namespace orvantex
