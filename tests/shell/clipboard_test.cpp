// The clipboard: ownership of entries, opening rules, formats and their order, text in both code
// pages, promised data, and the viewer chain.
#include <cstring>
#include <map>

#include "core/memory.h"
#include "shell_fixture.h"
#include "user/clipboard.h"
#include "win16/metafile.h"
#include "win16/shell.h"

namespace orv::shell::test {
namespace {

// Logs only the four clipboard messages these tests check, into the shared received() list, and
// leaves all handling to DefWindowProc.
LRESULT recording_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROYCLIPBOARD || msg == WM_DRAWCLIPBOARD || msg == WM_CHANGECBCHAIN ||
        msg == WM_RENDERFORMAT)
        received().push_back(Received{hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Allocates strlen + 1 bytes so that the zero is copied too. The default flags include
// GMEM_DDESHARE, which the producer test shows decides whether a block outlives the task that set
// it.
HGLOBAL text_block(const char* text, UINT flags = GMEM_MOVEABLE | GMEM_DDESHARE) {
    HGLOBAL h = GlobalAlloc(flags, static_cast<DWORD>(std::strlen(text) + 1));
    std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
    GlobalUnlock(h);
    return h;
}

// strnlen is bounded by the block size, so a block without a zero is not read past its end. A null
// lock gives an empty string.
std::string block_text(HANDLE h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s = p ? std::string(p, strnlen(p, GlobalSize(h))) : std::string();
    GlobalUnlock(h);
    return s;
}

// Passing back the last format walks the list. 0 ends it, and 0 is also returned when the
// clipboard is not open.
std::vector<UINT> enumerate() {
    std::vector<UINT> out;
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f))
        out.push_back(f);
    return out;
}

// Two top-level windows of the recording class: one takes the clipboard, and the other takes it
// over.
class Clipboard : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        register_class("Rec", recording_proc);
        a = top("Rec", "A");
        b = top("Rec", "B");
    }
    HWND a = 0, b = 0;
};

TEST_F(Clipboard, OwnershipPassesWithEmptyAndThePreviousOwnerHearsOfIt) {
    // EmptyClipboard fails unless the caller has the clipboard open.
    EXPECT_FALSE(EmptyClipboard()); // not open
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    EXPECT_FALSE(OpenClipboard(b)); // another window has it open
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), a);
    HGLOBAL first = text_block("first");
    // Setting data returns the handle given, and the block then belongs to the clipboard.
    EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
    EXPECT_FALSE(CloseClipboard());
    // With the clipboard closed, the set fails and returns 0.
    EXPECT_EQ(SetClipboardData(CF_TEXT, text_block("closed")), 0);

    ASSERT_TRUE(OpenClipboard(b));
    EXPECT_EQ(block_text(GetClipboardData(CF_TEXT)), "first");
    // The log is cleared so that only messages sent by the EmptyClipboard below are counted.
    received().clear();
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].hwnd, a);
    EXPECT_EQ(received()[0].msg, WM_DESTROYCLIPBOARD);
    EXPECT_EQ(GetClipboardOwner(), b);
    // A size of 0 shows that the block handed over earlier has been freed.
    EXPECT_EQ(GlobalSize(first), 0u); // the clipboard freed its data
    EXPECT_EQ(CountClipboardFormats(), 0);
    CloseClipboard();
}

TEST_F(Clipboard, FormatsComeInTheOrderSetWithSynthesizedTextLast) {
    UINT custom = RegisterClipboardFormat("Orvantex Selection");
    // Registered formats start at 0xC000, and the next call shows that names match regardless of
    // case.
    EXPECT_GE(custom, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("ORVANTEX selection"), custom);
    char name[64];
    // "Orvantex Selection" is 8 + 1 + 9 = 18 characters, the count returned. A predefined format
    // has no name and gives 0.
    EXPECT_EQ(GetClipboardFormatName(custom, name, sizeof name), 18);
    EXPECT_STREQ(name, "Orvantex Selection");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);

    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    ASSERT_TRUE(OpenClipboard(a));
    EmptyClipboard();
    SetClipboardData(custom, text_block("raw"));
    SetClipboardData(CF_TEXT, text_block("caf\xe9")); // café in ANSI
    SetClipboardData(CF_BITMAP, bitmap);
    // Formats enumerate in the order they were set. CF_OEMTEXT follows because CF_TEXT is present,
    // though nobody set it.
    EXPECT_EQ(enumerate(), (std::vector<UINT>{custom, CF_TEXT, CF_BITMAP, CF_OEMTEXT}));
    EXPECT_EQ(CountClipboardFormats(), 4);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    UINT wanted[] = {CF_DIB, CF_BITMAP, CF_TEXT};
    // The first format in the caller's list that is available wins: CF_DIB is absent and CF_BITMAP
    // present. -1 means none of the list is available.
    EXPECT_EQ(GetPriorityClipboardFormat(wanted, 3), static_cast<int>(CF_BITMAP));
    UINT absent[] = {CF_DIB};
    EXPECT_EQ(GetPriorityClipboardFormat(absent, 1), -1);

    // The OEM copy is made on request, in code page 437, and stays the clipboard's.
    HANDLE oem = GetClipboardData(CF_OEMTEXT);
    EXPECT_EQ(block_text(oem), "caf\x82");
    // The converted block is made once and kept, so a second request returns the same handle.
    EXPECT_EQ(GetClipboardData(CF_OEMTEXT), oem);
    EXPECT_EQ(enumerate(), (std::vector<UINT>{custom, CF_TEXT, CF_BITMAP, CF_OEMTEXT}));
    // New ANSI text makes the converted copy stale; it is converted again from the new text.
    SetClipboardData(CF_TEXT, text_block("na\xefve"));
    // Replacing CF_TEXT drops the old converted copy, and the next request converts the new text.
    EXPECT_EQ(block_text(GetClipboardData(CF_OEMTEXT)), "na\x8bve");
    EXPECT_EQ(GetClipboardData(CF_DIB), 0);
    CloseClipboard();
    // Enumeration and GetClipboardData both need the clipboard open.
    EXPECT_EQ(EnumClipboardFormats(0), 0u); // only while open
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);

    // OEM text set by a program gives ANSI text on request.
    ASSERT_TRUE(OpenClipboard(b));
    EmptyClipboard();
    // Emptying deleted the bitmap the clipboard held, so deleting it again fails.
    EXPECT_FALSE(DeleteObject(bitmap));               // emptying deleted the bitmap
    SetClipboardData(CF_OEMTEXT, text_block("\x84")); // ä in code page 437
    // The conversion works the other way too: CF_TEXT is listed after the CF_OEMTEXT that was set.
    EXPECT_EQ(enumerate(), (std::vector<UINT>{CF_OEMTEXT, CF_TEXT}));
    EXPECT_EQ(block_text(GetClipboardData(CF_TEXT)), "\xe4");
    CloseClipboard();
}

// The clipboard owns a metafile picture's metafile as well as its block. Both survive
// CloseClipboard and are freed together when another window empties the clipboard.
TEST_F(Clipboard, AMetafilePictureGoesWithItsMetafile) {
    HDC rec = CreateMetaFile(nullptr);
    MoveToEx(rec, 0, 0, nullptr);
    LineTo(rec, 10, 10);
    HMETAFILE mf = CloseMetaFile(rec);
    ASSERT_NE(mf, 0);
    HGLOBAL pict = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(METAFILEPICT));
    auto* p = static_cast<METAFILEPICT*>(GlobalLock(pict));
    p->mm = 8; // anisotropic
    p->xExt = 1000;
    p->yExt = 1000;
    p->hMF = mf;
    GlobalUnlock(pict);

    ASSERT_TRUE(OpenClipboard(a));
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, pict);
    CloseClipboard();
    EXPECT_NE(GlobalSize(mf), 0u);
    ASSERT_TRUE(OpenClipboard(b));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(GlobalSize(pict), 0u);
    EXPECT_EQ(GlobalSize(mf), 0u);
}

// A program task that puts data on the clipboard and ends: shareable blocks stay, others go.
struct Producer {
    // Shareable, and set as CF_TEXT.
    HGLOBAL shared = 0;
    // Allocated without GMEM_DDESHARE, and set as CF_DIF.
    HGLOBAL private_block = 0;
};
// producer_main takes no arguments, so the test passes its Producer through this pointer.
Producer* producer = nullptr;

// Runs as its own task. It creates a window, takes the clipboard, sets both blocks and returns
// while its window still owns the clipboard.
int producer_main() {
    HWND w =
        CreateWindow("Rec", "Producer", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, ShellTest::kInstance, nullptr);
    OpenClipboard(w);
    EmptyClipboard();
    producer->shared = text_block("kept");
    producer->private_block = text_block("lost", GMEM_MOVEABLE);
    SetClipboardData(CF_TEXT, producer->shared);
    SetClipboardData(CF_DIF, producer->private_block);
    CloseClipboard();
    return 0;
}

TEST_F(Clipboard, SharedDataOutlivesTheTaskThatSetItAndPrivateBlocksGoWithIt) {
    Producer p;
    producer = &p;
    user::Task* t = user::start_task("PRODUCER", 0x55, 0x56, producer_main);
    ASSERT_NE(t, nullptr);
    // idle lets the started task run, and it must have finished before the checks.
    user::idle();
    ASSERT_EQ(t->state, user::TaskState::Finished);
    // The finished task leaves no owner. Its private CF_DIF block is freed and dropped from the
    // list, while the shared text stays with its converted copy.
    EXPECT_EQ(GetClipboardOwner(), 0);
    EXPECT_EQ(user::clipboard_formats(), (std::vector<UINT>{CF_TEXT, CF_OEMTEXT}));
    EXPECT_EQ(user::clipboard_text(), std::optional<std::string>("kept"));
    EXPECT_EQ(GlobalSize(p.private_block), 0u);
}

// Logs a WM_RENDERFORMAT request and answers it by setting the requested format, wParam, while the
// requesting window holds the clipboard open.
LRESULT render_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_RENDERFORMAT) {
        received().push_back(Received{hwnd, msg, wParam, lParam});
        SetClipboardData(wParam, text_block("rendered late"));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(Clipboard, PromisedDataIsRenderedByTheOwnerWhenAskedFor) {
    register_class("Render", render_proc);
    HWND owner = top("Render", "Owner");
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // A zero handle promises the format without data, and the call returns 0.
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Nothing is rendered when the format is promised or when the clipboard is closed.
    EXPECT_TRUE(received().empty());

    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_EQ(block_text(GetClipboardData(CF_TEXT)), "rendered late");
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].hwnd, owner);
    EXPECT_EQ(received()[0].wParam, CF_TEXT);
    GetClipboardData(CF_TEXT);
    // Once rendered, the data is stored, so the owner is not asked again.
    EXPECT_EQ(received().size(), 1u); // rendered once
    CloseClipboard();
}

// ---- The viewer chain ----

std::map<HWND, HWND>& next_viewer() {
    static std::map<HWND, HWND> next;
    return next;
}

// A well-behaved viewer: it remembers its next viewer, passes WM_DRAWCLIPBOARD on, and repairs the
// chain on WM_CHANGECBCHAIN.
LRESULT viewer_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_DRAWCLIPBOARD:
            received().push_back(Received{hwnd, msg, wParam, lParam});
            if (next_viewer()[hwnd]) SendMessage(next_viewer()[hwnd], msg, wParam, lParam);
            return 0;
        case WM_CHANGECBCHAIN:
            received().push_back(Received{hwnd, msg, wParam, lParam});
            // When the leaving window is this viewer's next, the viewer takes the window after it
            // from the low word of lParam. Otherwise it passes the message down, and a viewer
            // whose next is 0 stops it.
            if (wParam == next_viewer()[hwnd])
                next_viewer()[hwnd] = LOWORD(lParam);
            else if (next_viewer()[hwnd])
                SendMessage(next_viewer()[hwnd], msg, wParam, lParam);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Holds only the window and the message, so sequences compare without wParam and lParam.
struct Seen {
    HWND hwnd;
    UINT msg;
    bool operator==(const Seen&) const = default;
};

// Drains received(), so each call reports only what arrived since the previous one.
std::vector<Seen> seen() {
    std::vector<Seen> out;
    for (auto& r : received())
        out.push_back(Seen{r.hwnd, r.msg});
    received().clear();
    return out;
}

class ViewerChain : public Clipboard {
  protected:
    void SetUp() override {
        Clipboard::SetUp();
        next_viewer().clear();
        register_class("Viewer", viewer_proc);
        v1 = top("Viewer", "V1");
        v2 = top("Viewer", "V2");
        v3 = top("Viewer", "V3");
    }
    // SetClipboardViewer returns the previous head, which becomes this viewer's next.
    void join(HWND v) { next_viewer()[v] = SetClipboardViewer(v); }
    void change() { ASSERT_TRUE(user::put_clipboard_text("news")); }
    HWND v1 = 0, v2 = 0, v3 = 0;
};

TEST_F(ViewerChain, JoiningDrawsAtOnceAndEachChangeRunsDownTheChain) {
    join(v1);
    EXPECT_EQ(seen(), (std::vector<Seen>{{v1, WM_DRAWCLIPBOARD}}));
    // The joining viewer hears WM_DRAWCLIPBOARD before SetClipboardViewer has told it its next
    // viewer, so that first one stops with it.
    join(v2);
    EXPECT_EQ(next_viewer()[v2], v1);
    EXPECT_EQ(seen(), (std::vector<Seen>{{v2, WM_DRAWCLIPBOARD}}));
    join(v3);
    EXPECT_EQ(next_viewer()[v3], v2);
    EXPECT_EQ(seen(), (std::vector<Seen>{{v3, WM_DRAWCLIPBOARD}}));
    EXPECT_EQ(GetClipboardViewer(), v3);

    change();
    // A change reaches the head first, and each viewer passes it on: V3, then V2, then V1.
    EXPECT_EQ(seen(),
              (std::vector<Seen>{{v3, WM_DRAWCLIPBOARD}, {v2, WM_DRAWCLIPBOARD}, {v1, WM_DRAWCLIPBOARD}}));
    // Opening and closing without a change tells nobody.
    ASSERT_TRUE(OpenClipboard(a));
    GetClipboardData(CF_TEXT);
    CloseClipboard();
    EXPECT_TRUE(seen().empty());
}

TEST_F(ViewerChain, LeavingFromTheMiddleAndFromTheHead) {
    join(v1);
    join(v2);
    join(v3);
    // Discards the messages from joining.
    seen();

    // V2 leaves: the head hears of it with V2 in wParam and V1 in the low word of lParam.
    EXPECT_FALSE(ChangeClipboardChain(v2, next_viewer()[v2])); // the viewers answer 0
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].hwnd, v3);
    EXPECT_EQ(received()[0].msg, WM_CHANGECBCHAIN);
    EXPECT_EQ(received()[0].wParam, v2);
    EXPECT_EQ(LOWORD(received()[0].lParam), v1);
    seen();
    // V3's next was V2, so V3 took V1 from lParam, and the chain now skips V2.
    EXPECT_EQ(next_viewer()[v3], v1);
    change();
    EXPECT_EQ(seen(), (std::vector<Seen>{{v3, WM_DRAWCLIPBOARD}, {v1, WM_DRAWCLIPBOARD}}));

    // The head leaves: its next viewer becomes the head and nobody needs telling.
    EXPECT_TRUE(ChangeClipboardChain(v3, next_viewer()[v3]));
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(GetClipboardViewer(), v1);
    change();
    EXPECT_EQ(seen(), (std::vector<Seen>{{v1, WM_DRAWCLIPBOARD}}));
}

} // namespace
} // namespace orv::shell::test
