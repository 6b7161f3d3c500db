// The drawing of list items, checked pixel by pixel on a memory bitmap: the tree's indentation by
// depth, the pictures of files, drives and folders, and the colours by DOS attributes.
#include "detail/tiles.h"
#include "main_window_fixture.h"
#include "mainwin/drive_picture.h"
#include "mainwin/list_drawing.h"

using namespace orvantex; // the program under test

namespace mainwin_test {
namespace {

// Every canvas and every item rectangle that draw passes is this many pixels wide, so a pixel read
// at kWidth - 1 samples the rightmost column of the item's fill.
constexpr int kWidth = 160;

// A memory bitmap that one list item is drawn on.
class ItemCanvas {
  public:
    // The bitmap is made compatible with the screen, so pixels read back compare with colours as
    // the screen holds them. The previously selected object is kept so the destructor can put it
    // back.
    explicit ItemCanvas(int height) : height_(height) {
        HDC screen = GetDC(0);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, kWidth, height);
        ReleaseDC(0, screen);
        old_ = SelectObject(dc_, bitmap_);
    }
    // The original object is selected back first, so the bitmap is no longer selected into the DC
    // when it is deleted.
    ~ItemCanvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // Copying is disabled because a copy would delete the same DC and bitmap a second time.
    ItemCanvas(const ItemCanvas&) = delete;
    ItemCanvas& operator=(const ItemCanvas&) = delete;
    HDC dc() const { return dc_; }
    int height() const { return height_; }

  private:
    int height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

class Drawing : public MainWindowTest {
  protected:
    // This is the average character width of the font in the main window's DC. The tests derive
    // every indentation and text offset from it.
    int cx() const {
        HDC dc = GetDC(window);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        ReleaseDC(window, dc);
        return tm.tmAveCharWidth;
    }
    // The directory tree's item height is used for every canvas, including items drawn from the
    // file list and the combo boxes.
    int item_height() const {
        return static_cast<int>(SendDlgItemMessage(window, IDC_DIRECTORY_TREE, LB_GETITEMHEIGHT, 0, 0));
    }

    // Draws item `index` of control `id` as the list would, selected or not.
    void draw(ItemCanvas& canvas, int id, int index, bool selected) {
        // Builds the structure an owner-drawn control would send and delivers it to the main
        // window's WM_DRAWITEM handler. The control type is chosen from the class name, so the
        // drive and pattern boxes draw as combo boxes. The item rectangle covers the whole canvas.
        DRAWITEMSTRUCT di;
        HWND control = item(id);
        char cls[16] = {};
        GetClassName(control, cls, sizeof cls);
        di.CtlType = lstrcmpi(cls, "combobox") == 0 ? ODT_COMBOBOX : ODT_LISTBOX;
        di.CtlID = static_cast<UINT>(id);
        di.itemID = static_cast<UINT>(index);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = selected ? ODS_SELECTED : 0;
        di.hwndItem = control;
        di.hDC = canvas.dc();
        di.rcItem = RECT{0, 0, kWidth, canvas.height()};
        SendMessage(window, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&di));
    }
    // A start index of -1 searches the whole list. The result is negative when the text is absent,
    // which callers check with ASSERT_GE.
    int index_of(int id, const std::string& text) const {
        return static_cast<int>(SendDlgItemMessage(window, id, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(text.c_str())));
    }
    // The tile drawn at x on the list background, as the item should show it left of its text.
    static bool shows_tile_at(const ItemCanvas& drawn, POINT tile, int x, int text_x) {
        ItemCanvas expected(drawn.height());
        RECT all{0, 0, kWidth, drawn.height()};
        HBRUSH ground = CreateSolidBrush(Highlights().backgroundColor);
        FillRect(expected.dc(), &all, ground);
        DeleteObject(ground);
        DrawTile(expected.dc(), tile.x, tile.y, x, 0, kTileTransparent);
        for (int px = 0; px < text_x; ++px)
            for (int py = 0; py < drawn.height(); ++py)
                if (GetPixel(drawn.dc(), px, py) != GetPixel(expected.dc(), px, py)) return false;
        return true;
    }
};

TEST_F(Drawing, TreeLevelsIndentByDepthAndSubdirectoriesFollowTheCurrentLevel) {
    folder("DOS/TEMP/SUB");
    open();
    enter("c:\\dos\\temp");
    ASSERT_EQ(list_items(IDC_DIRECTORY_TREE),
              (std::vector<std::string>{"[<00c:\\]", "[<01dos]", "[>02temp]", "[sub]"}));
    const int w = cx();
    ASSERT_GT(w, 0);
    // Each level of depth adds w to the tile's x, and the subdirectory sits one level past the
    // current one. For example, with w = 8 the tiles start at 4, 12, 20 and 28, and text is
    // checked from 24, 32, 40 and 48.
    struct Row {
        int index;
        POINT tile;
        int x;
    } rows[] = {
        {0, kTileOpenFolder, w / 2},
        {1, kTileOpenFolder, 3 * w / 2},
        {2, kTileOpenGreyFolder, 5 * w / 2},
        {3, kTileClosedFolder, 5 * w / 2 + w},
    };
    for (const Row& r : rows) {
        ItemCanvas canvas(item_height());
        draw(canvas, IDC_DIRECTORY_TREE, r.index, false);
        EXPECT_TRUE(shows_tile_at(canvas, r.tile, r.x, r.x + 5 * w / 2)) << "item " << r.index;
    }
    // The widest text seen sets the tree's horizontal extent.
    EXPECT_GT(mainState().drawing.maxListExtent, 5 * w / 2 + w);
}

TEST_F(Drawing, AfterUpTheFirstBracketedEntryMovesOneCharacterLeftOnce) {
    folder("A/B");
    folder("A/C");
    open();
    command(CMD_INCLUDE_DIRS);
    enter("c:\\a\\b");
    command(IDC_UP);
    const int w = cx();
    // UP leaves its flag for the next bracketed entry drawn; the repaint after the step has used
    // it already, so it is set again here as UP sets it.
    EXPECT_EQ(mainState().upPressed, 0);
    mainState().upPressed = 1;
    // "[..]" of the file list is the first bracketed entry drawn.
    const int parent = index_of(IDC_FILE_LIST, "[..]");
    ASSERT_GE(parent, 0);
    ItemCanvas first(item_height());
    draw(first, IDC_FILE_LIST, parent, false);
    EXPECT_TRUE(shows_tile_at(first, kTileOpenFolder, w / 2 - w, w / 2 - w + 5 * w / 2));
    // The first bracketed entry clears the flag, so drawing the same entry again puts its tile
    // back at w / 2.
    EXPECT_EQ(mainState().upPressed, 0);
    ItemCanvas again(item_height());
    draw(again, IDC_FILE_LIST, parent, false);
    EXPECT_TRUE(shows_tile_at(again, kTileOpenFolder, w / 2, w / 2 + 5 * w / 2));
}

TEST_F(Drawing, FilesShowTheirKindsPictures) {
    put("NOTES.TXT");
    put("DATA.DAT");
    put("PROG.EXE", "not a real program");
    open();
    struct Row {
        const char* name;
        POINT tile;
    } rows[] = {
        {"data.dat", kTileNoSign}, {"prog.exe", kTileRunningFigure}, // a program file without an icon
    };
    for (const Row& r : rows) {
        // Each file's tile is expected at x = 0, with its text starting at 5 * cx() / 2.
        const int index = index_of(IDC_FILE_LIST, r.name);
        ASSERT_GE(index, 0) << r.name;
        ItemCanvas canvas(item_height());
        draw(canvas, IDC_FILE_LIST, index, false);
        EXPECT_TRUE(shows_tile_at(canvas, r.tile, 0, 5 * cx() / 2)) << r.name;
    }
    // A document whose program has no icon of its own shows the page (or the program's icon when
    // the associated program is found with one).
    const int notes = index_of(IDC_FILE_LIST, "notes.txt");
    ItemCanvas canvas(item_height());
    draw(canvas, IDC_FILE_LIST, notes, false);
    EXPECT_FALSE(shows_tile_at(canvas, kTileNoSign, 0, 5 * cx() / 2));
}

TEST_F(Drawing, SelectedFilesFillWithTheirAttributeColour) {
    struct Row {
        const char* host;
        const char* listed;
        WORD attributes;
        // The member pointer picks which highlight colour each file's selected fill must match.
        // The rows expect hidden to win over system, and system to win over read-only.
        COLORREF HighlightColors::*colour;
    } rows[] = {
        {"HIDSYS.DAT", "hidsys.dat", _A_HIDDEN | _A_SYSTEM, &HighlightColors::hiddenColor},
        {"SYSRO.DAT", "sysro.dat", _A_SYSTEM | _A_RDONLY, &HighlightColors::systemColor},
        {"RO.DAT", "ro.dat", _A_RDONLY, &HighlightColors::readOnlyColor},
        {"ARCH.DAT", "arch.dat", _A_ARCH, &HighlightColors::archiveColor},
        {"PLAIN.DAT", "plain.dat", 0, &HighlightColors::plainColor},
    };
    for (const Row& r : rows)
        put(r.host);
    for (const Row& r : rows)
        ASSERT_EQ(DosSetFileAttr((std::string("C:\\") + r.host).c_str(), r.attributes), 0) << r.host;
    open();
    // Without including hidden files, the hidden file would not be listed and its index lookup
    // would fail.
    command(CMD_INCLUDE_HIDDEN);
    for (const Row& r : rows) {
        const int index = index_of(IDC_FILE_LIST, r.listed);
        ASSERT_GE(index, 0) << r.listed;
        ItemCanvas canvas(item_height());
        draw(canvas, IDC_FILE_LIST, index, true);
        EXPECT_EQ(GetPixel(canvas.dc(), kWidth - 1, 1), Highlights().*(r.colour)) << r.listed;
    }
    // While a comparison runs no attribute colours are used: the selection is in reverse system colours.
    mainState().compareState = 1;
    ItemCanvas canvas(item_height());
    draw(canvas, IDC_FILE_LIST, index_of(IDC_FILE_LIST, "hidsys.dat"), true);
    EXPECT_EQ(GetPixel(canvas.dc(), kWidth - 1, 1), GetSysColor(COLOR_WINDOWTEXT));
    mainState().compareState = 0;
}

TEST_F(Drawing, FilesOnAFloppyUseTheSystemColours) {
    folder("FLOPPY");
    put("FLOPPY/DISK.DAT");
    ASSERT_TRUE(orv::dos::mount('A', drive / "FLOPPY", orv::dos::DriveKind::Floppy35));
    open();
    enter("a:");
    const int index = index_of(IDC_FILE_LIST, "disk.dat");
    ASSERT_GE(index, 0);
    ItemCanvas selected(item_height());
    // On a floppy, even a file's selected fill uses the system text colour instead of an attribute
    // colour.
    draw(selected, IDC_FILE_LIST, index, true);
    EXPECT_EQ(GetPixel(selected.dc(), kWidth - 1, 1), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(Drawing, TheDriveBoxAloneOfTheMainWindowsListsKeepsTheWindowColour) {
    open();
    ItemCanvas drive_item(item_height());
    draw(drive_item, IDC_DRIVE_BOX, 0, false);
    EXPECT_EQ(GetPixel(drive_item.dc(), kWidth - 1, 1), GetSysColor(COLOR_WINDOW));
    ItemCanvas pattern_item(item_height());
    draw(pattern_item, IDC_PATTERN_BOX, 1, false);
    // Item 1 of the pattern box is expected to fill with the list background colour, while the
    // drive box keeps the window colour.
    EXPECT_EQ(GetPixel(pattern_item.dc(), kWidth - 1, 1), Highlights().backgroundColor);
}

TEST_F(Drawing, DrivesShowTheirKindAndLabel) {
    // Each lettered folder is mounted as a drive of a different kind. D is mounted without a
    // label, so its expected label is empty, and labels are expected in lower case.
    for (const char* f : {"A", "D", "E", "N", "R"})
        folder(f);
    ASSERT_TRUE(orv::dos::mount('A', drive / "A", orv::dos::DriveKind::Floppy35, "FLOPPY"));
    ASSERT_TRUE(orv::dos::mount('D', drive / "D", orv::dos::DriveKind::Fixed));
    ASSERT_TRUE(orv::dos::mount('E', drive / "E", orv::dos::DriveKind::CdRom, "DISC"));
    ASSERT_TRUE(orv::dos::mount('N', drive / "N", orv::dos::DriveKind::Remote, "SHARE"));
    ASSERT_TRUE(orv::dos::mount('R', drive / "R", orv::dos::DriveKind::RamDisk, "RAM"));
    struct Row {
        char letter;
        POINT tile;
        const char* label;
    } rows[] = {
        {'a', kTileFloppy, ""}, {'c', kTileHardDisk, "system"}, {'d', kTileHardDisk, ""},
        {'e', kTileCdRom, ""},  {'n', kTileNetwork, "share"},   {'r', kTileMemoryChip, "ram"},
    };
    DosSetDrive(2, nullptr);
    for (const Row& r : rows) {
        const mw::DrivePicture picture = mw::DescribeDrive(r.letter);
        EXPECT_EQ(picture.tile.x, r.tile.x) << r.letter;
        EXPECT_EQ(picture.tile.y, r.tile.y) << r.letter;
        EXPECT_EQ(picture.label, r.label) << r.letter;
        // DescribeDrive is expected to leave the current drive as it found it, even after
        // describing other drives.
        EXPECT_EQ(DosGetDrive(), 2) << "the current drive is put back";
    }
}

} // namespace
} // namespace mainwin_test
