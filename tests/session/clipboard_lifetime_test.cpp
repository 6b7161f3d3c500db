// The clipboard and the life of windows: what it remembers of a window ends with the window, the
// data stays, and a reset of the window manager frees the clipboard.
#include <cstring>

#include "user/clipboard.h"
#include "user_fixture.h"

namespace {

HGLOBAL text_block(const char* text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(std::strlen(text) + 1));
    std::strcpy(static_cast<char*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    return block;
}

class ClipboardLifetime : public UserTest {};

} // namespace

TEST_F(ClipboardLifetime, DestroyedOwnerLeavesTheDataAndNoOwner) {
    HWND owner = top("Owner");
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, text_block("kept"));
    SetClipboardData(CF_DIF, 0); // only promised: nobody can render it once the owner is gone
    CloseClipboard();
    ASSERT_EQ(GetClipboardOwner(), owner);
    DestroyWindow(owner);
    EXPECT_EQ(orv::user::clipboard_state().owner, 0);
    EXPECT_EQ(orv::user::clipboard_text(), "kept");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIF));
    // A new window that may get the old handle does not become the owner.
    HWND next = top("Next");
    EXPECT_EQ(GetClipboardOwner(), 0);
    // Emptying tells no stale owner, and the new opener owns the clipboard.
    received().clear();
    ASSERT_TRUE(OpenClipboard(next));
    EmptyClipboard();
    CloseClipboard();
    for (UINT m : all_messages())
        EXPECT_NE(m, WM_DESTROYCLIPBOARD);
    EXPECT_EQ(GetClipboardOwner(), next);
}

TEST_F(ClipboardLifetime, DestroyedOpenerAndViewerAreForgotten) {
    HWND opener = top("Opener");
    HWND viewer = top("Viewer");
    SetClipboardViewer(viewer);
    ASSERT_TRUE(OpenClipboard(opener));
    DestroyWindow(opener);
    DestroyWindow(viewer);
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
    EXPECT_EQ(GetClipboardViewer(), 0);
    // The task that opened it still holds it until it closes it.
    HWND other = top("Other");
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(other));
    CloseClipboard();
}

TEST_F(ClipboardLifetime, WindowManagerResetEmptiesTheClipboard) {
    ASSERT_TRUE(orv::user::put_clipboard_text("before the reset"));
    orv::session::reset_module();
    EXPECT_TRUE(orv::user::clipboard_formats().empty());
    EXPECT_EQ(orv::user::clipboard_text(), std::nullopt);
    EXPECT_EQ(CountClipboardFormats(), 0);
}
