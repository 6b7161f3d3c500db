// The target's printf-style formatting (wsprintf), as a string without the 1,024-byte limit, for
// the layer's own use.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "win16/kernel.h"

namespace orv::core {

std::string format_win16(std::string_view format, std::span<const win16::FormatArg> args);

template <class... Args> std::string format_win16(std::string_view format, const Args&... args) {
    const std::array<win16::FormatArg, sizeof...(Args)> list{win16::FormatArg(args)...};
    return format_win16(format, std::span<const win16::FormatArg>(list.data(), list.size()));
}

} // namespace orv::core
