// The desktop's side of the host clipboard bridge.
#include "display/desktop_clipboard.h"

#include <algorithm>
#include <cstring>

#include "core/codepage.h"
#include "core/debug.h"
#include "display/png_memory.h"
#include "gdi/objects.h"
#include "user/clipboard.h"
#include "win16/clipboard.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/metafile.h"
#include "win16/user.h"

namespace orv::display {

namespace {

// GetClassInfo is checked before RegisterClass so that a second DesktopClipboard reuses the class
// already registered.
constexpr const char* kOwnerClass = "OrvHostClipboard";
// A metafile picture without a size of its own is drawn this large for the host.
constexpr int kDefaultPictureSide = 256;
// Upper bound of himetric_to_pixels, so a huge metafile extent cannot ask for a giant bitmap.
constexpr int kMaxPictureSide = 4096;

// The owner window only needs to exist and own the clipboard, so every message goes to the default
// handling.
LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND make_owner_window() {
    WNDCLASS wc{};
    wc.lpfnWndProc = owner_proc;
    wc.lpszClassName = kOwnerClass;
    WNDCLASS existing;
    if (!GetClassInfo(0, kOwnerClass, &existing)) RegisterClass(&wc);
    // Hidden and top-level: the caption alone names the source.
    return CreateWindow(kOwnerClass, kHostClipboardCaption, WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

// A shareable text block (the clipboard keeps it beyond the putting task).
HGLOBAL text_block(const std::string& ansi) {
    // The size includes one byte for the terminating zero. A failed allocation returns 0, which
    // put() treats as failure.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(ansi.size() + 1));
    if (!block) return 0;
    auto* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, ansi.c_str(), ansi.size() + 1);
    GlobalUnlock(block);
    return block;
}

// A device bitmap (the screen's format) holding the picture.
HBITMAP device_bitmap(const gdi::Bitmap& picture) {
    int depth = gdi::display_depth();
    // When the depths already match, the picture is added as is. Otherwise each pixel goes through
    // pixel/set_pixel into a bitmap of the display's depth.
    if (depth == picture.bits_per_pixel()) return gdi::add_bitmap(picture);
    gdi::Bitmap device(picture.width(), picture.height(), depth);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            device.set_pixel(x, y, picture.pixel(x, y));
    return gdi::add_bitmap(std::move(device));
}

// Hundredths of a millimetre to pixels at the screen's 96 dots an inch.
int himetric_to_pixels(int extent) {
    // 2540 hundredths of a millimetre is one inch, which gives 96 pixels. For example, 10000 gives
    // 960000 / 2540 = 377. The result is clamped to 1..4096.
    return std::clamp(extent * 96 / 2540, 1, kMaxPictureSide);
}

// Chooses a bitmap size, plays the metafile onto it over white, and copies the pixels out. Map
// modes other than isotropic and anisotropic, or zero or mixed-sign extents, keep the 256x256
// default.
std::optional<gdi::Bitmap> play_picture(const METAFILEPICT& mfp) {
    int width = kDefaultPictureSide, height = kDefaultPictureSide;
    bool scalable = mfp.mm == MM_ISOTROPIC || mfp.mm == MM_ANISOTROPIC;
    // Negative extents give only an aspect. For example, xExt -400 and yExt -200: since 400 >=
    // 200, the height becomes 256 * -200 / -400 = 128 and the width stays 256.
    if (scalable && mfp.xExt > 0 && mfp.yExt > 0) {
        width = himetric_to_pixels(mfp.xExt);
        height = himetric_to_pixels(mfp.yExt);
    } else if (scalable && mfp.xExt < 0 && mfp.yExt < 0) {
        // Only an aspect: the longer side gets the default size.
        if (-mfp.xExt >= -mfp.yExt)
            height = std::max(1, kDefaultPictureSide * mfp.yExt / mfp.xExt);
        else
            width = std::max(1, kDefaultPictureSide * mfp.xExt / mfp.yExt);
    }
    // The screen DC is only the model for the compatible DC and bitmap, so it is released at once.
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(0, screen);
    std::optional<gdi::Bitmap> out;
    if (dc && bitmap) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        // WHITENESS fills the bitmap first, so areas the metafile leaves unpainted come out white.
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        SetMapMode(dc, mfp.mm);
        // In the scalable modes the viewport is set to the whole bitmap, so the metafile's own
        // window extent stretches to fill it. Fixed modes keep their units.
        if (scalable) SetViewportExt(dc, width, height);
        PlayMetaFile(dc, mfp.hMF);
        // The bitmap is deselected before its pixels are copied out and before DeleteObject.
        SelectObject(dc, old);
        if (gdi::BitmapObject* b = gdi::bitmap_from_handle(bitmap)) out = b->bitmap;
    }
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return out;
}

// Opens the clipboard for a read from the driver; closes it when done.
class ClipboardReader {
  public:
    // Opens with no owner window. open_ is false when another window holds the clipboard, and then
    // the destructor does not close it.
    ClipboardReader() : open_(OpenClipboard(0) != 0) {}
    ~ClipboardReader() {
        if (open_) CloseClipboard();
    }
    bool open() const { return open_; }

  private:
    bool open_;
};

} // namespace

// Three steps. First, CR LF becomes LF (a lone CR is kept). Second, the text is converted to ANSI
// and cut at the first zero. Third, each LF becomes CR LF. For example, "a\r\nb\nc" gives
// "a\nb\nc" and then "a\r\nb\r\nc".
std::string host_text_to_desktop(const std::string& utf8) {
    std::string lf;
    lf.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) lf += utf8[i];
    std::string ansi = core::utf8_to_ansi(lf).text;
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 16);
    for (char c : ansi) {
        if (c == '\0') break; // a desktop text ends at its first zero
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The reverse of host_text_to_desktop: CR LF pairs become LF, lone CRs stay, and the result is
// converted to UTF-8.
std::string desktop_text_to_host(const std::string& ansi) {
    std::string lf;
    lf.reserve(ansi.size());
    for (std::size_t i = 0; i < ansi.size(); ++i)
        if (!(ansi[i] == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n')) lf += ansi[i];
    return core::ansi_to_utf8(lf);
}

DesktopClipboard::DesktopClipboard() {
    owner_ = make_owner_window();
    // put() refuses to work without an owner window. Also, with owner_ 0, the change hook below
    // counts every clipboard change as a desktop change.
    if (!owner_) core::fixme("no owner window for the host clipboard: host copies cannot be put");
    // The hook compares the clipboard's owner after each change with the bridge's window, so the
    // bridge's own puts do not set desktop_changed_. Without this check, host data would be echoed
    // back to the host.
    user::clipboard_state().change_hook = [this] {
        HWND owner = user::clipboard_state().owner;
        if (owner_ == 0 || owner != owner_) desktop_changed_ = true;
    };
}

DesktopClipboard::~DesktopClipboard() {
    user::clipboard_state().change_hook = nullptr;
    if (owner_ && IsWindow(owner_)) DestroyWindow(owner_);
}

bool DesktopClipboard::put(const HostClip& clip) {
    // Opening with owner_ makes the bridge window the owner that the change hook sees.
    if (!owner_ || !IsWindow(owner_) || !OpenClipboard(owner_)) return false;
    // Emptying first lets the text and the picture together replace every format in one change.
    bool ok = EmptyClipboard() != 0;
    if (ok && clip.utf8_text) {
        HGLOBAL block = text_block(host_text_to_desktop(*clip.utf8_text));
        ok = block && SetClipboardData(CF_TEXT, block) != 0;
        // A block the clipboard refused still belongs to this code and is freed here. Once
        // SetClipboardData succeeds, the clipboard keeps it.
        if (block && !ok) GlobalFree(block);
    }
    // The picture is only tried when everything before it succeeded, so a failed text leaves the
    // picture unset.
    if (ok && clip.picture) {
        HBITMAP bitmap = device_bitmap(*clip.picture);
        ok = bitmap && SetClipboardData(CF_BITMAP, bitmap) != 0;
        if (bitmap && !ok) DeleteObject(bitmap);
    }
    // The clipboard is closed on every path once it has been opened, success or failure.
    CloseClipboard();
    return ok;
}

// Reads and clears in one step, so each desktop change is reported once.
bool DesktopClipboard::take_desktop_change() {
    bool changed = desktop_changed_;
    desktop_changed_ = false;
    return changed;
}

bool DesktopClipboard::has_text() const {
    return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT);
}

bool DesktopClipboard::has_picture() const {
    return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_METAFILEPICT);
}

std::optional<std::string> DesktopClipboard::text_for_host() {
    ClipboardReader reader;
    if (!reader.open()) return std::nullopt;
    HANDLE h = GetClipboardData(CF_TEXT);
    if (!h) return std::nullopt;
    DWORD size = GlobalSize(h);
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return std::nullopt;
    // The text runs to the first zero, or to the end of the block when no zero lies within
    // GlobalSize bytes.
    std::string ansi(p, static_cast<std::size_t>(std::find(p, p + size, '\0') - p));
    GlobalUnlock(h);
    return desktop_text_to_host(ansi);
}

std::optional<std::vector<std::uint8_t>> DesktopClipboard::picture_for_host() {
    ClipboardReader reader;
    if (!reader.open()) return std::nullopt;
    std::optional<gdi::Bitmap> picture;
    // A bitmap is preferred; the metafile picture is only played when no CF_BITMAP is present.
    if (HANDLE h = GetClipboardData(CF_BITMAP)) {
        if (gdi::BitmapObject* b = gdi::bitmap_from_handle(h)) picture = b->bitmap;
    } else if (HANDLE m = GetClipboardData(CF_METAFILEPICT)) {
        // A block smaller than METAFILEPICT is skipped, so the memcpy never reads past its end.
        if (GlobalSize(m) >= sizeof(METAFILEPICT)) {
            METAFILEPICT mfp;
            std::memcpy(&mfp, GlobalLock(m), sizeof mfp);
            GlobalUnlock(m);
            picture = play_picture(mfp);
        }
    }
    if (!picture) return std::nullopt;
    std::vector<std::uint8_t> png = encode_png(*picture);
    if (png.empty()) return std::nullopt;
    return png;
}

} // namespace orv::display
