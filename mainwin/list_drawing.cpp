// Drawing the items of the owner-drawn lists from their texts. The kinds, in the order they are
// recognised: a program, a document with an associated program, a bracketed entry (a level of the
// current path, a drive, the parent "[..]" or a subdirectory), one of the search dialog's fixed
// places, and any other file.
#include "mainwin/list_drawing.h"

#include <cstring>
#include <optional>
#include <string>

#include "detail/icon_cache.h"
#include "detail/tiles.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/drive_picture.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/window_items.h"
#include "settings/settings_record.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// Items are never lower than 16 pixels, whatever the font.
constexpr int kMinimumItemHeight = 16;

struct FontFigures {
    int averageWidth = 0;
    int height = 0;
    int internalLeading = 0;
};

// A failed GetTextMetrics leaves every figure at 0, so callers then work with a character width of
// 0.
FontFigures WindowFontFigures(HWND window) {
    FontFigures figures;
    HDC dc = GetDC(window);
    TEXTMETRIC metrics;
    if (GetTextMetrics(dc, &metrics)) {
        figures.averageWidth = metrics.tmAveCharWidth;
        figures.height = metrics.tmHeight;
        figures.internalLeading = metrics.tmInternalLeading;
    }
    ReleaseDC(window, dc);
    return figures;
}

// The height is measured once and then cached in the drawing state, so later font changes do not
// alter it. For example, tmHeight 16 minus internal leading 3 gives 13, which is raised to the
// minimum of 16.
INT16 ItemHeight(HWND window) {
    ListDrawingState& d = mainState().drawing;
    if (d.itemHeight == 0) {
        const FontFigures f = WindowFontFigures(window);
        d.itemHeight = static_cast<INT16>(std::max(kMinimumItemHeight, f.height - f.internalLeading));
    }
    return d.itemHeight;
}

// The text is read with the combo box or list box messages, as the control's type requires. A
// negative length, the error result, gives an empty text. The buffer gets one extra byte for the
// zero and is then cut at the first zero.
std::string ItemText(const DRAWITEMSTRUCT& item) {
    const bool combo = item.CtlType == ODT_COMBOBOX;
    const LRESULT length =
        SendMessage(item.hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, item.itemID, 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(item.hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, item.itemID,
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string WindowText(HWND window) {
    char text[kSelectSize] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

// The directory that the items of a list live in.
std::string ItemDirectory(const DRAWITEMSTRUCT& item) {
    // Search results carry their full path in itemData. The directory is everything up to and
    // including the last backslash, so "c:\dos\edit.com" gives "c:\dos\". A path without a
    // backslash gives "".
    if (item.CtlID == IDC_SEARCH_RESULT_LIST && item.itemData) {
        std::string path = reinterpret_cast<const char*>(item.itemData);
        const std::size_t slash = path.rfind('\\');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    return mainState().currentPathText;
}

std::optional<POINT> DocumentPicture(const DRAWITEMSTRUCT& item, const std::string& text) {
    char program[128] = {};
    const std::string directory = ItemDirectory(item);
    // FindExecutable reports success with values of 32 and above. The program's icon tile is used
    // when the icon cache has one; otherwise the page tile is used.
    if (FindExecutable(text.c_str(), directory.c_str(), program) >= 32) {
        if (auto tile = ProgramIconTile(program)) return tile;
    }
    return kTilePage;
}

bool IsSearchPlace(const std::string& text) {
    // This loop depends on the place strings having consecutive resource ids from
    // IDS_CURRENT_DIRECTORY to IDS_ALL_HARD_DRIVES.
    for (UINT id = IDS_CURRENT_DIRECTORY; id <= IDS_ALL_HARD_DRIVES; ++id)
        if (text == ResourceText(id)) return true;
    return false;
}

// The full path of a file item, for its attributes.
std::string FullPath(const DRAWITEMSTRUCT& item, const std::string& shown) {
    const MainState& s = mainState();
    if (item.CtlID == IDC_SEARCH_RESULT_LIST && item.itemData)
        return reinterpret_cast<const char*>(item.itemData);
    HWND main = frameState().mainWindow;
    // In an operation mode, the main window's current file list shows the source directory. Its
    // items therefore take their directory from the source box, and every other list takes it from
    // the path history box.
    const bool fromSource = static_cast<int>(item.CtlID) == s.currentFileList && s.operationMode &&
                            GetParent(item.hwndItem) == main;
    char path[kSelectSize];
    CopyText(path, WindowText(GetDlgItem(main, fromSource ? IDC_SOURCE_DIR : IDC_PATH_HISTORY_BOX)).c_str());
    AppendPathPart(path, shown.c_str());
    return path;
}

COLORREF AttributeColour(WORD attributes) {
    // The tests run in order of precedence. A file that is both hidden and read-only gets the
    // hidden colour.
    const HighlightColors& c = Highlights();
    if (attributes & _A_HIDDEN) return c.hiddenColor;
    if (attributes & _A_SYSTEM) return c.systemColor;
    if (attributes & _A_RDONLY) return c.readOnlyColor;
    if (attributes & _A_ARCH) return c.archiveColor;
    return c.plainColor;
}

// Attributes are read through DOS on the OEM form of the name. A failed read gives 0, which
// selects the plain colour.
WORD ReadAttributes(const std::string& path) {
    char oem[kSelectSize];
    CopyText(oem, path.c_str());
    AnsiToOem(oem, oem);
    WORD attributes = 0;
    if (DosGetFileAttr(oem, &attributes) != 0) return 0;
    return attributes;
}

// What an item shows: its picture, where, and the text beside it.
struct ItemLayout {
    std::optional<POINT> picture;
    int x = 0;
    std::string shown;
    bool isFile = false;
};

// out.shown starts as the full text, and its opening and last closing bracket become blanks. The
// second character chooses the kind: "<" with two digits marks an ancestor level, ">" with two
// digits the current directory, "-" a drive, "." the parent, and anything else a subdirectory.
void LayOutBracketed(const std::string& text, int cx, ItemLayout& out) {
    ListDrawingState& d = mainState().drawing;
    MainState& s = mainState();
    // upPressed takes effect only once: this item and the remembered tree indent both move one
    // character width to the left, and the flag is cleared.
    if (s.upPressed) {
        s.upPressed = 0;
        out.x -= cx;
        d.treeIndent = static_cast<INT16>(d.treeIndent - cx);
    }
    out.shown[0] = ' ';
    const std::size_t close = out.shown.rfind(']');
    if (close != std::string::npos) out.shown[close] = ' ';
    const char kind = text.size() > 1 ? text[1] : '\0';
    if ((kind == '<' || kind == '>') && text.size() >= 4) {
        // The two digits give the level. For example, "[<02" with cx 8 gives level 2 and x = 5 * 8
        // / 2 = 20.
        const int level = (text[2] - '0') * 10 + (text[3] - '0');
        out.x = (2 * level + 1) * cx / 2;
        // This drops the four-character prefix, whose first character is now a blank.
        out.shown = out.shown.substr(4);
        if (kind == '<') {
            out.picture = kTileOpenFolder;
            d.treeIndent = static_cast<INT16>(cx);
            d.treeAfterAncestor = 1;
        } else {
            out.picture = kTileOpenGreyFolder;
            // The current directory puts both indents one character to the right of itself, so the
            // subdirectories drawn after it appear beneath it.
            d.treeIndent = d.currentIndent = static_cast<INT16>(out.x + cx);
            d.treeAfterAncestor = 0;
        }
    } else if (kind == '-' && text.size() > 2) {
        const DrivePicture drive = DescribeDrive(text[2]);
        out.picture = drive.tile;
        // The drive letter is the third character, and the text shown becomes that letter, a colon
        // and the drive's label.
        out.shown = std::string(1, text[2]) + ": " + drive.label;
        out.x += cx / 2;
    } else if (text.size() > 2 && text[2] == '.') {
        out.picture = kTileOpenFolder;
        out.x += cx / 2;
    } else {
        out.picture = kTileClosedFolder;
        // Subdirectories take their indentation from the state left by the level entries drawn
        // before them: currentIndent after an ancestor entry, treeIndent otherwise.
        out.x = d.treeAfterAncestor ? d.currentIndent : d.treeIndent;
    }
}

ItemLayout LayOut(const DRAWITEMSTRUCT& item, const std::string& text, int cx) {
    ItemLayout out;
    out.x = item.rcItem.left;
    out.shown = text;
    char copy[kSelectSize];
    CopyText(copy, text.c_str());
    // The two file tests lower-case their argument in place, so the copy is filled again before
    // the second test.
    if (IsProgramFile(copy)) {
        out.picture = ProgramIconTile(text.c_str());
        if (!out.picture) out.picture = kTileRunningFigure;
        out.isFile = true;
        return out;
    }
    CopyText(copy, text.c_str());
    if (IsAssociatedFile(copy)) {
        out.picture = DocumentPicture(item, text);
        out.isFile = true;
        return out;
    }
    if (!text.empty() && text[0] == '[') {
        LayOutBracketed(text, cx, out);
        return out;
    }
    // Search places get no picture and stay at the item's left edge.
    if (IsSearchPlace(text)) return out;
    out.picture = kTileNoSign;
    out.isFile = true;
    return out;
}

// A new brush is made for every fill and deleted straight after it.
void FillItem(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

void DrawListItem(HWND window, const DRAWITEMSTRUCT& item) {
    MainState& s = mainState();
    HDC dc = item.hDC;
    const int cx = WindowFontFigures(window).averageWidth;
    // Attribute colours apply only when the current DOS drive is a fixed disk and no comparison is
    // running. Otherwise the system colours are used.
    const bool attributesWanted = GetDriveType(DosGetDrive()) == DRIVE_FIXED && s.compareState == 0;
    const std::string text = ItemText(item);
    ItemLayout layout = LayOut(item, text, cx);
    // In the search results, file items are drawn at the tree indentation instead of at the left
    // edge.
    if (item.CtlID == IDC_SEARCH_RESULT_LIST && (text.empty() || text[0] != '['))
        layout.x = s.drawing.treeIndent;

    COLORREF attributeColour = Highlights().plainColor;
    if (attributesWanted) {
        // Entries that are not files get the attributes 0, and therefore the plain colour.
        const WORD attributes = layout.isFile ? ReadAttributes(FullPath(item, layout.shown)) : 0;
        attributeColour = AttributeColour(attributes);
    }
    const bool combo = item.CtlType == ODT_COMBOBOX;
    const bool windowColoured = combo && (item.CtlID == IDC_DRIVE_BOX || item.CtlID == IDC_SEARCH_WHERE_BOX);
    COLORREF fill;
    COLORREF ink;
    if (item.itemState & ODS_SELECTED) {
        // A selected item is drawn inverted: the fill takes the attribute colour and the text
        // takes the highlight background.
        fill = attributesWanted ? attributeColour : GetSysColor(COLOR_WINDOWTEXT);
        ink = attributesWanted ? Highlights().backgroundColor : GetSysColor(COLOR_WINDOW);
    } else {
        // The drive box and the search dialog's place box keep the window colour. Every other
        // control uses the nearest available match to the highlight background.
        fill = windowColoured ? GetSysColor(COLOR_WINDOW) : GetNearestColor(dc, Highlights().backgroundColor);
        ink = attributesWanted ? attributeColour : GetSysColor(COLOR_WINDOWTEXT);
    }
    FillItem(dc, item.rcItem, fill);

    int x = layout.x;
    if (layout.picture) {
        DrawTile(dc, layout.picture->x, layout.picture->y, x, item.rcItem.top, kTileTransparent);
        // The text starts two and a half character widths after the picture. For example, cx 8
        // moves it 20 pixels to the right.
        x += 5 * cx / 2;
    }
    const COLORREF oldInk = SetTextColor(dc, ink);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    ExtTextOut(dc, x, item.rcItem.top, ETO_CLIPPED, &item.rcItem, layout.shown.c_str(),
               static_cast<UINT>(layout.shown.size()), nullptr);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldInk);

    if (!combo) {
        // The width is estimated as the text's start plus its length times the average width. For
        // example, x 20, ten characters and cx 8 give 100. maxListExtent is a single value for all
        // list boxes and only ever grows.
        const int extent = x + static_cast<int>(layout.shown.size()) * cx;
        if (extent > s.drawing.maxListExtent) {
            s.drawing.maxListExtent = static_cast<INT16>(extent);
            SendMessage(item.hwndItem, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
        }
    }
}

int HandleListOwnerDraw(HWND window, UINT msg, LPARAM lParam) {
    // The height is measured before the message is checked, so the first call of any kind fills
    // the cache.
    const INT16 height = ItemHeight(window);
    if (msg == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(height);
        return 1;
    }
    if (msg != WM_DRAWITEM) return 0;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // The item number 0xFFFF stands for an empty list, so only its focus rectangle is drawn.
    if (item.itemID == 0xFFFF) {
        DrawFocusRect(item.hDC, &item.rcItem);
        return 1;
    }
    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        DrawListItem(window, item);
        // An item drawn anew loses its focus rectangle; the list reports the focus with it.
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
    } else if (item.itemAction & ODA_FOCUS) {
        // DrawFocusRect draws by inversion, so a change of focus alone switches the rectangle on
        // or off.
        DrawFocusRect(item.hDC, &item.rcItem);
    }
    return 1;
}

} // namespace mw

} // namespace orvantex
