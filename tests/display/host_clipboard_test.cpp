// The host clipboard bridge with the real program: ORVANTEX.EXE's history on one side, xclip and
// small Xlib programs on the other, under a private Xvfb.
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "core/codepage.h"
#include "display/png_memory.h"
#include "gdi/bitmap.h"
#include "gdi/objects.h"
#include "host_fixture.h"
#include "user/clipboard.h"
// Xlib last: its macros (None, Bool, Status) would break the layer's headers.
#include "x_peer.h"

namespace display_test {
namespace {

using orv::gdi::Bitmap;

std::string ansi(const std::string& utf8) {
    return orv::core::utf8_to_ansi(utf8).text;
}

// The history line of the newest entry that contains `text`, or "".
std::string line_with(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return l;
    return {};
}

// A picture with a different colour in every pixel of a small block, so that a flipped, shifted
// or scaled copy does not compare equal.
Bitmap test_picture(int w, int h, std::uint32_t seed) {
    Bitmap b(w, h, 32);
    std::uint32_t x = seed;
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) {
            x = x * 1664525u + 1013904223u; // noise: large pictures stay large as PNG
            b.row(y)[i] = (x >> 8) & 0xFFFFFF;
        }
    return b;
}

bool same_pixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// The bitmap on the desktop's clipboard, read as a program would (driver task).
std::optional<Bitmap> desktop_bitmap() {
    if (!OpenClipboard(0)) return std::nullopt;
    std::optional<Bitmap> out;
    if (HANDLE h = GetClipboardData(CF_BITMAP))
        if (orv::gdi::BitmapObject* b = orv::gdi::bitmap_from_handle(h)) out = b->bitmap;
    CloseClipboard();
    return out;
}

class HostClipboard : public HostSession {
  protected:
    void SetUp() override {
        HostSession::SetUp();
        if (HasFatalFailure()) return;
        start_orvantex();
    }
    // Puts text on the host's clipboard with xclip, which keeps serving it until it loses it.
    std::unique_ptr<Peer> host_copy(const std::string& utf8, const char* type = "UTF8_STRING") {
        fs::path f = tmp.path() / "copy.in";
        std::ofstream(f, std::ios::binary) << utf8;
        return host_copy_file(f, type);
    }
    std::unique_ptr<Peer> host_copy_file(const fs::path& f, const char* type) {
        return std::make_unique<Peer>(std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard",
                                                               "-t", type, "-i", f.string()});
    }
    bool history_shows(const std::string& text) {
        return run_until([&] { return !line_with(history(), text).empty(); });
    }
};

TEST_F(HostClipboard, HostTextComesInFromTheHostAndGoesBackAsUtf8) {
    auto peer = host_copy("Grüße, 5 €\n✓ done");
    ASSERT_TRUE(history_shows(ansi("Grüße, 5 €"))) << "the host's text never reached the history";
    std::string line = line_with(history(), ansi("Grüße, 5 €"));
    EXPECT_EQ(line.rfind("[ 1] ", 0), 0u) << line;
    EXPECT_NE(line.find("[Host Clipboard<<]"), std::string::npos) << line;
    // Code page 1252 has the euro sign but no check mark; line ends become CR LF.
    EXPECT_EQ(orv::user::clipboard_text(), ansi("Grüße, 5 €") + "\r\n? done");

    put_back(line);
    EXPECT_EQ(run_peer({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}),
              "Grüße, 5 €\n? done");
    // Older peers ask for Latin-1.
    EXPECT_EQ(run_peer({"xclip", "-o", "-selection", "clipboard", "-t", "STRING"}),
              std::string("Gr\xFC\xDF"
                          "e, 5 ?\n? done"));
    std::string targets = run_peer({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"});
    EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos) << targets;
    EXPECT_EQ(targets.find("image/png"), std::string::npos) << targets;
}

TEST_F(HostClipboard, HostPngBecomesABitmapEntryAndGoesBackAsPng) {
    Bitmap picture = test_picture(40, 30, 7);
    fs::path png = tmp.path() / "in.png";
    ASSERT_TRUE(orv::gdi::write_png(picture, png));
    auto peer = host_copy_file(png, "image/png");
    ASSERT_TRUE(history_shows("<Bitmap>"));
    std::string line = line_with(history(), "<Bitmap>");
    EXPECT_NE(line.find("[Host Clipboard<<]"), std::string::npos) << line;
    std::optional<Bitmap> on_clipboard = desktop_bitmap();
    ASSERT_TRUE(on_clipboard);
    EXPECT_TRUE(same_pixels(*on_clipboard, picture));

    put_back(line);
    std::string out = run_peer({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"});
    std::optional<Bitmap> back =
        orv::display::decode_png(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
    ASSERT_TRUE(back) << "xclip got no PNG (" << out.size() << " bytes)";
    EXPECT_TRUE(same_pixels(*back, picture));
}

TEST_F(HostClipboard, LargePngTravelsByIncrBothWays) {
    // 700 x 700 pixels of noise: about 1.4 MB as PNG, far above one property's 256 KB.
    Bitmap picture = test_picture(700, 700, 11);
    Bytes png = orv::display::encode_png(picture);
    ASSERT_GT(png.size(), 1'300'000u);
    SelectionOwner owner(server.display(), "CLIPBOARD", {{"image/png", png}}, 64 * 1024);
    ASSERT_TRUE(run_until([&] { return desktop_bitmap().has_value(); }, [&] { owner.serve(); }))
        << "the picture never reached the desktop's clipboard";
    EXPECT_TRUE(owner.incr_finished());
    EXPECT_TRUE(same_pixels(*desktop_bitmap(), picture));

    // A desktop program copies it; the host reads it back, which takes INCR on our side too.
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Painter";
    RegisterClass(&wc);
    HWND painter = CreateWindow("Painter", "Painter", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_TRUE(OpenClipboard(painter));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, orv::gdi::add_bitmap(picture));
    CloseClipboard();
    ASSERT_TRUE(run_until([&] {
        return XGetSelectionOwner(owner.dpy(), owner.atom("CLIPBOARD")) != owner.window();
    })) << "the desktop's copy did not take the host's clipboard";
    Requestor paste(server.display(), "CLIPBOARD", "image/png");
    ASSERT_TRUE(run_until([&] { return paste.done(); }, [&] { paste.step(); }));
    EXPECT_TRUE(paste.came_by_incr());
    std::optional<Bitmap> pasted = orv::display::decode_png(paste.data());
    ASSERT_TRUE(pasted) << paste.data().size() << " bytes";
    EXPECT_TRUE(same_pixels(*pasted, picture));
    // xclip reads the same by INCR.
    std::string out = run_peer({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"});
    std::optional<Bitmap> back =
        orv::display::decode_png(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
    ASSERT_TRUE(back) << out.size() << " bytes";
    EXPECT_TRUE(same_pixels(*back, picture));
}

TEST_F(HostClipboard, SecretHintedTextIsNotImported) {
    SelectionOwner secret(
        server.display(), "CLIPBOARD",
        {{"UTF8_STRING", bytes_of("hunter2")}, {"x-kde-passwordManagerHint", bytes_of("secret")}});
    auto serve = [&] { secret.serve(); };
    ASSERT_TRUE(run_until([&] { return !secret.asked().empty(); }, serve));
    // Owning the selection again makes the bridge start over with TARGETS; whatever it asked after
    // the first answer reaches the owner before that second TARGETS request.
    secret.reown();
    ASSERT_TRUE(run_until([&] { return secret.asked().size() >= 2; }, serve));
    EXPECT_EQ(secret.asked(), (std::vector<std::string>{"TARGETS", "TARGETS"}));
    // A later copy arrives; the secret one before it never did.
    auto marker = host_copy("after the secret");
    ASSERT_TRUE(history_shows("after the secret"));
    EXPECT_EQ(line_with(history(), "hunter2"), "");
}

TEST_F(HostClipboard, WhatTheDesktopGaveTheHostDoesNotComeBack) {
    ASSERT_EQ(a->clip_text("from the desktop"), "");
    ASSERT_EQ(run_peer({"xclip", "-o", "-selection", "clipboard"}), "from the desktop");
    {
        XConnection probe(server.display());
        EXPECT_EQ(XGetSelectionOwner(probe.dpy(), XA_PRIMARY), static_cast<Window>(None))
            << "PRIMARY was taken";
    }
    // A host clipboard manager takes over the same text, as such managers do.
    SelectionOwner manager(server.display(), "CLIPBOARD", {{"UTF8_STRING", bytes_of("from the desktop")}});
    auto asked_text = [&] {
        const auto& asked = manager.asked();
        return std::find(asked.begin(), asked.end(), "UTF8_STRING") != asked.end();
    };
    ASSERT_TRUE(run_until(asked_text, [&] { manager.serve(); }));
    auto marker = host_copy("a new host copy");
    ASSERT_TRUE(history_shows("a new host copy"));
    int copies = 0;
    for (const std::string& l : history())
        copies += l.find("from the desktop") != std::string::npos;
    EXPECT_EQ(copies, 1) << "the desktop's own text came back from the host";
}

TEST_F(HostClipboard, WaitLetsAHostPeerActWhileTheVirtualClockStands) {
    auto peer = host_copy("while waiting");
    XConnection probe(server.display());
    ASSERT_NE(probe.dpy(), nullptr);
    // The peer's copy is known to the server before the wait begins.
    ASSERT_TRUE(run_until([&] { return XGetSelectionOwner(probe.dpy(), probe.atom("CLIPBOARD")) != None; }));
    std::uint64_t before = orv::core::now_ms();
    ASSERT_EQ(a->run_line("wait 3000"), "");
    EXPECT_EQ(orv::core::now_ms(), before);
    EXPECT_EQ(orv::user::clipboard_text(), "while waiting");
    EXPECT_EQ(a->run_line("wait soon"), "wait: milliseconds expected");
}

TEST_F(HostClipboard, AMetafilePictureGoesToTheHostAsPng) {
    HDC recorder = CreateMetaFile(nullptr);
    ASSERT_NE(recorder, 0);
    SelectObject(recorder, GetStockObject(BLACK_BRUSH));
    Rectangle(recorder, 10, 10, 50, 30);
    HMETAFILE mf = CloseMetaFile(recorder);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(METAFILEPICT));
    METAFILEPICT mfp{MM_TEXT, 0, 0, mf};
    std::memcpy(GlobalLock(block), &mfp, sizeof mfp);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, block);
    CloseClipboard();

    std::string out = run_peer({"xclip", "-o", "-selection", "clipboard", "-t", "image/png"});
    std::optional<Bitmap> png =
        orv::display::decode_png(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixel(30, 20), RGB(0, 0, 0));         // inside the rectangle
    EXPECT_EQ(png->pixel(100, 100), RGB(255, 255, 255)); // the white ground
}

// With host_primary=yes the desktop's copies also go to PRIMARY, for the middle button.
class HostClipboardWithPrimary : public HostClipboard {
  protected:
    orv::display::X11Options backend_options() const override {
        orv::display::X11Options o = HostClipboard::backend_options();
        o.primary = true;
        return o;
    }
};

TEST_F(HostClipboardWithPrimary, TheDesktopsCopyIsAlsoThePrimarySelection) {
    ASSERT_EQ(a->clip_text("for the middle button"), "");
    EXPECT_EQ(run_peer({"xclip", "-o", "-selection", "primary"}), "for the middle button");
    EXPECT_EQ(run_peer({"xclip", "-o", "-selection", "clipboard"}), "for the middle button");
}

} // namespace
} // namespace display_test

namespace display_test {
namespace {

// A text the host's clipboard held before the desktop started is on the desktop's clipboard and
// in the history once the program runs.
class HostClipboardBeforeStart : public HostSession {
  protected:
    void SetUp() override {} // the session starts in the test, after the host's copy
    // The host clipboard's text, read by xclip while no session runs.
    static std::string host_text(const fs::path& out) {
        Peer reader({"xclip", "-o", "-selection", "clipboard"}, out);
        for (int i = 0; i < 100 && !reader.ended(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(HostClipboardBeforeStart, TheHostsTextFromBeforeTheStartIsBroughtIn) {
    ASSERT_FALSE(server.display().empty()) << missing_tool("/usr/bin/Xvfb");
    ASSERT_EQ(missing_tool("/usr/bin/xclip"), "");
    setenv("DISPLAY", server.display().c_str(), 1);
    const fs::path in = tmp.path() / "early.in", out = tmp.path() / "early.out";
    std::ofstream(in, std::ios::binary) << "copied before the start";
    Peer copier({"xclip", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING", "-i", in.string()});
    // xclip owns the selection once it answers.
    for (int i = 0; i < 100 && host_text(out) != "copied before the start"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(host_text(out), "copied before the start");

    HostSession::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    start_orvantex();
    ASSERT_TRUE(run_until([&] { return !line_with(history(), "copied before the start").empty(); }))
        << "the host's earlier text never reached the history";
    EXPECT_NE(line_with(history(), "copied before the start").find("[Host Clipboard<<]"), std::string::npos);
    EXPECT_EQ(orv::user::clipboard_text(), "copied before the start");
}

} // namespace
} // namespace display_test
