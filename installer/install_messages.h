// The installer's message boxes: a string of its own table, formatted with the arguments and
// shown by the toolkit's message box (the system's when the toolkit is not loaded) with the
// caption "Orvantex" and four blanks.
#pragma once

#include <span>

#include "win16/windows.h"

namespace install {

inline constexpr const char* kMessageCaption = "Orvantex    ";
// The style of the messages of the main flow and of the README window.
inline constexpr UINT kFlowMessageStyle = MB_TASKMODAL | MB_ICONINFORMATION | MB_OK;

int ShowInstallMessageArgs(HWND owner, UINT stringId, UINT style, std::span<const win16::FormatArg> args);

template <class... Args> int ShowInstallMessage(HWND owner, UINT stringId, UINT style, const Args&... args) {
    const std::array<win16::FormatArg, sizeof...(Args)> list{win16::FormatArg(args)...};
    return ShowInstallMessageArgs(owner, stringId, style,
                                  std::span<const win16::FormatArg>(list.data(), list.size()));
}

} // namespace install
