// CLIPBRD.EXE run headless: what it shows of the clipboard, its place in the viewer chain, and
// Edit > Delete.
#include "clipbrd_fixture.h"

namespace clipbrd_test {
namespace {

class Viewer : public ClipbrdRun {
  protected:
    // How many pixels of `colour` the viewer's client area shows in the rectangle (from its
    // client origin).
    int pixels_of(HWND viewer, COLORREF colour, RECT area) {
        const auto shot = screen();
        const POINT o = client_origin(viewer);
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += shot.pixel(o.x + x, o.y + y) == colour;
        return n;
    }
};

TEST_F(Viewer, StartsAsTheFileManagerStartsItWithItsClassAndTitle) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    char text[32] = {};
    GetWindowText(viewer, text, sizeof text);
    EXPECT_STREQ(text, "Clipboard");
    EXPECT_TRUE(IsWindowVisible(viewer));
    EXPECT_EQ(GetClipboardViewer(), viewer);
    // A second start is refused: the file manager looks for the window first.
    EXPECT_LT(WinExec("CLIPBRD.EXE", SW_SHOWNORMAL), 32u);
}

TEST_F(Viewer, ShowsTheTextAnotherWindowPutsOnTheClipboard) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    const RECT first_lines{0, 0, 300, 40};
    EXPECT_EQ(pixels_of(viewer, GetSysColor(COLOR_WINDOWTEXT), first_lines), 0);
    put_text("Hello from another program\r\nand a second line");
    EXPECT_GT(pixels_of(viewer, GetSysColor(COLOR_WINDOWTEXT), first_lines), 50);
    keep_screenshot("clipbrd-text.png");
}

TEST_F(Viewer, ShowsABitmapAtItsOwnSizeAndTheChosenFormatOnRequest) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    MoveWindow(viewer, 20, 20, 420, 320, TRUE);
    a.idle();
    const COLORREF red = RGB(255, 0, 0);
    put_bitmap(120, 80, red, "The text goes first");
    // The clipboard's first format, the text, is shown.
    EXPECT_EQ(pixels_of(viewer, red, RECT{0, 0, 200, 100}), 0);
    command(viewer, CMD_DISPLAY_BITMAP);
    EXPECT_EQ(pixels_of(viewer, red, RECT{0, 0, 200, 100}), 120 * 80);
    keep_screenshot("clipbrd-bitmap.png");
    // Back to Auto: the text again.
    command(viewer, CMD_DISPLAY_AUTO);
    EXPECT_EQ(pixels_of(viewer, red, RECT{0, 0, 200, 100}), 0);

    // A bitmap alone is shown at once, and a new content scrolls back to the top.
    put_bitmap(60, 40, RGB(0, 0, 255));
    EXPECT_EQ(pixels_of(viewer, RGB(0, 0, 255), RECT{0, 0, 100, 60}), 60 * 40);
}

TEST_F(Viewer, FitsAScalablePictureToTheWindow) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    // A picture of 100 x 100 logical units: a blue square filling its left half.
    HDC recorder = CreateMetaFile(nullptr);
    SetWindowExt(recorder, 100, 100);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT half{0, 0, 50, 100};
    FillRect(recorder, &half, blue);
    DeleteObject(blue);
    HMETAFILE picture = CloseMetaFile(recorder);
    ASSERT_NE(picture, 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(METAFILEPICT));
    auto* pict = static_cast<METAFILEPICT*>(GlobalLock(block));
    pict->mm = MM_ANISOTROPIC;
    pict->xExt = 2540; // one inch each way
    pict->yExt = 2540;
    pict->hMF = picture;
    GlobalUnlock(block);
    HWND owner = other_window(false).hwnd;
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, block);
    CloseClipboard();
    a.idle();
    // The left half of the client area is blue, the right half is not.
    RECT client;
    GetClientRect(viewer, &client);
    const int w = client.right, h = client.bottom;
    EXPECT_GT(pixels_of(viewer, RGB(0, 0, 255), RECT{0, 0, w / 2 - 2, h}), (w / 2 - 2) * h * 9 / 10);
    EXPECT_EQ(pixels_of(viewer, RGB(0, 0, 255), RECT{w / 2 + 2, 0, w, h}), 0);
}

TEST_F(Viewer, PassesChangesOnToTheViewerAfterIt) {
    ChainWindow& after = other_window(true);
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    const int before = after.drawn;
    put_text("one");
    EXPECT_EQ(after.drawn, before + 1);
}

TEST_F(Viewer, FollowsTheChainWhenTheViewerAfterItLeaves) {
    ChainWindow& last = other_window(true);
    ChainWindow& middle = other_window(true);
    HWND viewer = start_viewer(); // viewer -> middle -> last
    ASSERT_NE(viewer, 0);
    ChangeClipboardChain(middle.hwnd, middle.next);
    const int middle_before = middle.drawn;
    const int last_before = last.drawn;
    put_text("after the middle left");
    EXPECT_EQ(middle.drawn, middle_before);
    EXPECT_EQ(last.drawn, last_before + 1);
}

TEST_F(Viewer, LeavesTheChainRightWhenItCloses) {
    struct Case {
        const char* name;
        bool another_joins_after_it; // the viewer is then not the first of the chain
    };
    for (const Case c : {Case{"first in the chain", false}, Case{"behind a later viewer", true}}) {
        SCOPED_TRACE(c.name);
        ChainWindow& before = other_window(true);
        HWND viewer = start_viewer(); // viewer -> before
        ASSERT_NE(viewer, 0);
        ChainWindow* later = c.another_joins_after_it ? &other_window(true) : nullptr; // later -> viewer
        command(viewer, CMD_EXIT);
        EXPECT_FALSE(IsWindow(viewer));
        EXPECT_EQ(GetClipboardViewer(), later ? later->hwnd : before.hwnd);
        if (later) {
            EXPECT_EQ(later->next, before.hwnd);
        }
        const int seen = before.drawn;
        put_text("after it left");
        EXPECT_EQ(before.drawn, seen + 1);
        // The test's own windows leave the chain from its head, so that the next case starts anew.
        while (HWND head = GetClipboardViewer()) {
            const ChainWindow* w = nullptr;
            for (const auto& c : chain())
                if (c->hwnd == head) w = c.get();
            ASSERT_NE(w, nullptr);
            ChangeClipboardChain(w->hwnd, w->next);
        }
    }
}

TEST_F(Viewer, DeleteAsksAndClearsTheClipboard) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    put_text("to be cleared");
    command(viewer, CMD_DELETE);
    answer("No");
    EXPECT_EQ(boxes_saying("Clear contents of the Clipboard?"), 1);
    EXPECT_EQ(clipboard_text(), "to be cleared");
    command(viewer, CMD_DELETE);
    answer("Yes");
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(pixels_of(viewer, GetSysColor(COLOR_WINDOWTEXT), RECT{0, 0, 300, 40}), 0);
    // The Del key does the same, and on an empty clipboard nothing is asked.
    put_text("again");
    SetActiveWindow(viewer);
    ASSERT_EQ(a.key("Delete"), "");
    answer("Yes");
    EXPECT_EQ(CountClipboardFormats(), 0);
    command(viewer, CMD_DELETE);
    EXPECT_EQ(boxes_saying("Clear contents of the Clipboard?"), 3);
}

} // namespace
} // namespace clipbrd_test
