/*
 * Loads the main window's selected file into the view's shared buffer and decides how it is shown.
 * LoadViewFile reads the path and name from the main window's controls, opens the file, and fills
 * the buffer with either a ZIP listing or the file's first bytes placed one byte in. ScanLines
 * then splits the buffer into lines in place, and LooksLikeText judges the result. A hexadecimal
 * display reads the bytes again from the file's start, because the scan has changed them. The
 * rows, width and notice flag left in ViewState are what PaintView and UpdateScrollRanges work
 * from.
 */
#include "viewer/window/view_load.h"

#include <cstring>
#include <string>

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "viewer/window/view_scroll.h"
#include "viewer/window/view_state.h"
#include "viewer/zip/zip_listing.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Closes the file whichever way a load ends.
class OpenedFile {
  public:
    explicit OpenedFile(HFILE file) : file_(file) {}
    ~OpenedFile() {
        if (file_ != HFILE_ERROR) _lclose(file_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    HFILE get() const { return file_; }

  private:
    HFILE file_;
};

bool HasZipExtension(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    std::string extension(dot + 1);
    AnsiUpper(extension.data());
    return extension == "ZIP";
}

// The view follows the main window's place: it sits to its right while the main window keeps to
// the screen's left edge.
void MoveMainWindowLeft() {
    HWND main = frameState().mainWindow;
    if (!main || !IsWindow(main)) return;
    RECT r;
    GetWindowRect(main, &r);
    if (r.left != 0) MoveWindow(main, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
}

void ReadSelection(ViewState& v) {
    std::memset(v.path, 0, sizeof v.path);
    std::memset(v.name, 0, sizeof v.name);
    if (HWND main = frameState().mainWindow; main && IsWindow(main)) {
        GetDlgItemText(main, IDC_PATH_CONTROL, v.path, kViewNameLimit + 1);
        GetDlgItemText(main, IDC_FILE_SPEC_BOX, v.name, kViewNameLimit + 1);
    }
}

void ReadFileBytes(HWND view, HFILE file, char* destination, WORD count) {
    const UINT got = _lread(file, destination, count);
    // A short or failed read is reported, but the load goes on; bytes not read stay zero because
    // the caller clears the buffer before each read.
    if (got == static_cast<UINT>(HFILE_ERROR) || got < count)
        ShowSystemMessage(view, ResourceText(IDS_PROBLEM_READING), MB_SYSTEMMODAL | MB_ICONSTOP);
}

bool ListArchive(ViewState& v, HFILE file) {
    zip::ListingOptions options;
    options.dateTimeOption = mainState().settings.dateTimeOption;
    // One byte stays spare after the listing's zero, for the line scan's look at the next byte.
    const zip::ListingResult listing =
        zip::ListZipArchive(file, v.buffer, kViewBufferSize - 1, v.name, options);
    if (!listing.success) return false;
    v.bytes = static_cast<WORD>(listing.length);
    return true;
}

} // namespace

LineScan ScanLines(char* buffer, WORD bytes) {
    LineScan scan;
    // The scan covers indices 0 to `bytes` inclusive, which for a file loaded one byte in is the
    // leading blank and every file byte; buffer[i + 1] at the last index is the spare zero after
    // them.
    for (std::size_t i = 0; i <= bytes; ++i) {
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c < 0x20 || c > 0x7E) ++scan.odd;
        if (c != '\r' && c != '\n') continue;
        const char partner = c == '\r' ? '\n' : '\r';
        buffer[i] = '\0';
        ++scan.lines;
        // Example: " A\r\nB" with bytes 4 becomes " A\0 B": the CR ends a line and the LF turns
        // into the blank that starts the next, giving 2 lines and 1 odd byte.
        if (buffer[i + 1] == partner) buffer[i + 1] = ' ';
    }
    ++scan.lines;
    return scan;
}

bool LooksLikeText(WORD bytes, WORD odd) {
    // A buffer reads as text while its unprintable bytes stay below two per fifteen: 1,500 bytes
    // allow up to 199. Fewer than 15 bytes, an empty file included, always go hexadecimal.
    return (bytes / 15) * 2 > odd;
}

void LoadViewFile(HWND view, LoadKind kind) {
    ViewState& v = viewState();
    if (!v.buffer) return;
    // Only a new selection returns to the automatic choice; a reload keeps the Text or Hex the
    // user picked.
    if (kind == LoadKind::NewSelection) v.forced = false;
    v.zip = false;
    v.vpos = 0;
    v.hpos = 0;
    std::memset(v.buffer, 0, kViewBufferSize);

    ReadSelection(v);
    if (HasZipExtension(v.name)) {
        v.zip = true;
        EnableMenuItem(v.menu, CMD_VIEW_IMAGE, MF_BYCOMMAND | MF_ENABLED);
    }
    AppendPathPart(v.path, v.name);
    const std::string caption = std::string(ResourceText(IDS_VIEW_CAPTION)) + v.path;
    SetWindowText(view, caption.c_str());
    const bool associated = IsAssociatedFile(v.path); // lower-cases the path, used so from here on
    EnableMenuItem(v.menu, CMD_VIEW_RUN, MF_BYCOMMAND | (associated ? MF_ENABLED : MF_GRAYED));
    MoveMainWindowLeft();

    OFSTRUCT of;
    OpenedFile file(OpenFile(v.path, &of, OF_READ | OF_SHARE_DENY_WRITE));
    if (file.get() == HFILE_ERROR) {
        ShowSystemMessage(view, ResourceText(IDS_CANT_OPEN_SOURCE), MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
        // The close is posted rather than sent, so it runs after this load has returned.
        PostMessage(view, WM_COMMAND, CMD_VIEW_CLOSE, 0);
        return;
    }
    std::uint64_t size = 0;
    DosFileSize64(file.get(), &size);

    // A listing is tried only for a .ZIP name with no forced display; a forced Text or Hex, or a
    // listing that fails, shows the file's own bytes.
    if (!(!v.forced && v.zip && ListArchive(v, file.get()))) {
        v.zip = false;
        std::memset(v.buffer, 0, kViewBufferSize); // a failed listing leaves no text behind
        v.bytes = size < kViewFileLimit ? static_cast<WORD>(size) : kViewFileLimit;
        ReadFileBytes(view, file.get(), v.buffer + 1, v.bytes);
        // The file sits one byte in so that ScanLines' range from index 0 covers all of it; this
        // blank becomes the first character of the first text line.
        v.buffer[0] = ' ';
    } else {
        v.textMode = true;
    }

    const LineScan scan = ScanLines(v.buffer, v.bytes);
    v.rows = scan.lines;
    const bool looksText = LooksLikeText(v.bytes, scan.odd);
    if (!v.forced) v.textMode = looksText;
    v.contentWidth = kTextContentColumns * v.cw;
    EnableMenuItem(v.menu, CMD_VIEW_EDIT, MF_BYCOMMAND | MF_ENABLED);

    if ((!looksText && !v.forced) || (v.forced && !v.textMode)) {
        // The scan has replaced line breaks with zeros and blanks, and hexadecimal rows start at
        // index 0, so the same count of bytes is read again from the start.
        _llseek(file.get(), 0, 0);
        std::memset(v.buffer, 0, kViewBufferSize);
        ReadFileBytes(view, file.get(), v.buffer, v.bytes);
        v.contentWidth = kHexContentColumns * v.cw;
        v.remainder = static_cast<INT16>(v.bytes % 16);
        // Example: 100 bytes give remainder 4 and 7 rows, the last holding 4 bytes.
        v.rows = static_cast<WORD>(v.bytes / 16 + (v.remainder ? 1 : 0));
        v.textMode = false;
        EnableMenuItem(v.menu, CMD_VIEW_EDIT, MF_BYCOMMAND | MF_GRAYED);
    }
    if (size > kViewFileLimit && !v.zip) v.noticePending = true;
    InvalidateRect(view, nullptr, TRUE);
    UpdateScrollRanges(view);
}

} // namespace orvantex
