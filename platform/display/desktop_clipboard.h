// The desktop's side of the host clipboard bridge: what the host copied goes onto the desktop's
// clipboard as another program would put it, and what a desktop program put there is read for
// the host. Window-system neutral: the X11 backend drives it (see docs/host-integration.md).
//
// Host data is put by a hidden top-level window of the driver task whose caption is "Host
// Clipboard", so that a clipboard history names the host as the source ("Host Clipboard<<").
// Every call here must run in the driver task (the session loop), never inside a program's
// task, since it opens and closes the clipboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "win16/types.h"

namespace orv::display {

inline constexpr const char* kHostClipboardCaption = "Host Clipboard";

// What the host offered, ready for the desktop: text as UTF-8 (the host's), a picture as pixels.
struct HostClip {
    std::optional<std::string> utf8_text;
    std::optional<gdi::Bitmap> picture;
    bool empty() const { return !utf8_text && !picture; }
};

// UTF-8 with LF line ends to code page 1252 with CR LF ("?" for characters it lacks), and back.
std::string host_text_to_desktop(const std::string& utf8);
std::string desktop_text_to_host(const std::string& ansi);

class DesktopClipboard {
  public:
    DesktopClipboard();
    ~DesktopClipboard();
    DesktopClipboard(const DesktopClipboard&) = delete;
    DesktopClipboard& operator=(const DesktopClipboard&) = delete;

    HWND owner_window() const { return owner_; }

    // Empties the desktop's clipboard and puts the host's data in one change (text as CF_TEXT, a
    // picture as a device bitmap). False when the clipboard is open elsewhere or memory fails.
    bool put(const HostClip& clip);

    // True once after each change a desktop program made (the bridge's own puts do not count).
    bool take_desktop_change();

    // What the desktop's clipboard holds now, read for the host; nullopt when it holds none of it.
    std::optional<std::string> text_for_host();
    // A bitmap, or else a metafile picture played onto a white bitmap, as PNG bytes.
    std::optional<std::vector<std::uint8_t>> picture_for_host();
    bool has_text() const;
    bool has_picture() const;

  private:
    HWND owner_ = 0;
    bool desktop_changed_ = false;
};

} // namespace orv::display
