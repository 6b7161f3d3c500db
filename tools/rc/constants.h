// The names the compiler knows without a header: window, dialog and control style bits, the
// dialog answer ids and the virtual key codes, with the target's values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orv::rc {

std::optional<std::int64_t> builtin_constant(std::string_view name);

// Style bits the compiler itself adds.
inline constexpr std::uint32_t kWsPopup = 0x80000000u;
inline constexpr std::uint32_t kWsChild = 0x40000000u;
inline constexpr std::uint32_t kWsVisible = 0x10000000u;
inline constexpr std::uint32_t kWsCaption = 0x00C00000u;
inline constexpr std::uint32_t kWsBorder = 0x00800000u;
inline constexpr std::uint32_t kWsVScroll = 0x00200000u;
inline constexpr std::uint32_t kWsSysMenu = 0x00080000u;
inline constexpr std::uint32_t kWsGroup = 0x00020000u;
inline constexpr std::uint32_t kWsTabStop = 0x00010000u;
inline constexpr std::uint32_t kDsSetFont = 0x40u;

} // namespace orv::rc
