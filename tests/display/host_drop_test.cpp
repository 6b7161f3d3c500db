// Files dragged from the host (a small XDND source written with Xlib) onto a desktop window that
// accepts dropped files, under a private Xvfb.
#include <string>

#include "dos/drives.h"
#include "host_fixture.h"
#include "shell/host_drop.h"
#include "win16/shell.h"
// Xlib last: its macros (None, Bool, Status) would break the layer's headers.
#include "x_peer.h"

namespace display_test {
namespace {

// Where the catcher window copies the files dropped on it.
fs::path& copy_folder() {
    // These function-local statics are shared between catcher_proc, a plain function with no
    // fixture to reach, and the fixture, which resets them in SetUp.
    static fs::path p;
    return p;
}
std::vector<std::string>& dropped_paths() {
    static std::vector<std::string> v;
    return v;
}

// A window that takes dropped files and copies each into copy_folder(), as a file manager's
// drive icon does.
LRESULT catcher_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only WM_DROPFILES is handled. Index 0xFFFF asks for the count of files. Each DOS path is
    // recorded, mapped back to its host file and copied under the host name. Copy errors land in
    // ec, so a failed copy shows up only as a missing file in the test's checks. DragFinish then
    // releases the drop handle.
    if (msg != WM_DROPFILES) return DefWindowProc(hwnd, msg, wParam, lParam);
    HDROP drop = static_cast<HDROP>(wParam);
    UINT n = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        char path[260] = {};
        DragQueryFile(drop, i, path, sizeof path);
        dropped_paths().emplace_back(path);
        fs::path host = orv::dos::host_path_of(path); // plain ASCII names here: ANSI and OEM agree
        std::error_code ec;
        fs::copy_file(host, copy_folder() / host.filename(), ec);
    }
    DragFinish(drop);
    return 0;
}

// Drains the queue without yielding, so that messages posted while the drop is handled reach the
// catcher inside the test's wait loop.
void dispatch_driver_messages() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
        DispatchMessage(&m);
}

class HostDrop : public HostSession {
  protected:
    // The shared statics are reset before any window exists. D: is mounted on home with the label
    // HOME. The catcher accepts files and covers x 100–300, y 100–250; plain lacks
    // WS_EX_ACCEPTFILES and starts at x 400. idle and pump(0) put the windows on the display
    // before the "Orvantex" X window is looked up.
    void SetUp() override {
        HostSession::SetUp();
        if (HasFatalFailure()) return;
        copy_folder() = tmp.path() / "copies";
        fs::create_directories(copy_folder());
        dropped_paths().clear();
        home = tmp.path() / "home";
        fs::create_directories(home / "Letters");
        std::ofstream(home / "Letters" / "Report Final.txt") << "the report";
        std::ofstream(home / "NOTES.TXT") << "some notes";
        ASSERT_TRUE(orv::dos::mount('D', home, orv::dos::DriveKind::Fixed, "HOME"));
        WNDCLASS wc{};
        wc.lpfnWndProc = catcher_proc;
        wc.lpszClassName = "Catcher";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClass(&wc);
        catcher = CreateWindowEx(WS_EX_ACCEPTFILES, "Catcher", "Drive A", WS_POPUP | WS_VISIBLE, 100, 100,
                                 200, 150, 0, 0, 0, nullptr);
        plain = CreateWindow("Catcher", "Plain", WS_POPUP | WS_VISIBLE, 400, 100, 200, 150, 0, 0, 0, nullptr);
        a->idle();
        backend->pump(0);
        XConnection probe(server.display());
        x_window = find_x_window(probe.dpy(), "Orvantex");
        ASSERT_NE(x_window, 0u);
    }
    // Only spaces are escaped, which is enough for the paths these tests use. Every other
    // character passes through unchanged.
    static std::string uri(const fs::path& p) {
        std::string out = "file://";
        for (char c : p.string())
            out += c == ' ' ? std::string("%20") : std::string(1, c);
        return out;
    }
    // Drags `list` to a point of the screen and drops it; the source's view of the outcome.
    void drag(DragSource& source, POINT at) {
        // The source waits for at least one status reply to its position before dropping. It then
        // steps until the drop finishes, dispatching as it goes so that the desktop handles the
        // drop. A last dispatch delivers whatever was posted at the end.
        source.enter(x_window);
        source.move_to(at.x, at.y); // the display window sits at the root's corner, scale 1
        ASSERT_TRUE(run_until([&] { return source.statuses() > 0; }, [&] { source.step(); }));
        source.drop();
        ASSERT_TRUE(run_until([&] { return source.finished(); },
                              [&] {
                                  source.step();
                                  dispatch_driver_messages();
                              }));
        dispatch_driver_messages();
    }

    fs::path home;
    HWND catcher = 0, plain = 0;
    Window x_window = 0;
};

// The point (150, 150) lies in the catcher. The recorded paths are DOS 8.3 names, while the copies
// keep their host names, and no box is shown.
TEST_F(HostDrop, TwoHostFilesDroppedOnAWindowThatAcceptsFilesAreCopied) {
    DragSource source(server.display(),
                      uri(home / "Letters" / "Report Final.txt") + "\r\n" + uri(home / "NOTES.TXT") + "\r\n");
    ASSERT_NO_FATAL_FAILURE(drag(source, {150, 150}));
    EXPECT_TRUE(source.accepted());
    EXPECT_TRUE(source.finished_accepted());
    EXPECT_EQ(dropped_paths(), (std::vector<std::string>{"D:\\LETTERS\\REPORT~1.TXT", "D:\\NOTES.TXT"}));
    EXPECT_EQ(read_file(copy_folder() / "Report Final.txt"), "the report");
    EXPECT_EQ(read_file(copy_folder() / "NOTES.TXT"), "some notes");
    EXPECT_TRUE(orv::user::message_box_log().empty());
}

// A: is mounted before start_orvantex, so that its icon exists to be found. The drop aims at the
// icon's centre, and idle lets the copy engine finish before the files are read.
TEST_F(HostDrop, TwoHostFilesDroppedOnTheFloppyDriveIconAreCopiedThere) {
    const fs::path floppy = tmp.path() / "floppy";
    fs::create_directories(floppy);
    ASSERT_TRUE(orv::dos::mount('A', floppy, orv::dos::DriveKind::Floppy35, "FLOPPY"));
    ASSERT_NO_FATAL_FAILURE(start_orvantex());
    HWND icon = FindWindow("Floppy3", "A:");
    ASSERT_NE(icon, 0) << "Orvantex shows no icon for drive A:";
    ASSERT_TRUE(IsIconic(icon));
    RECT r;
    GetWindowRect(icon, &r);
    DragSource source(server.display(),
                      uri(home / "Letters" / "Report Final.txt") + "\r\n" + uri(home / "NOTES.TXT") + "\r\n");
    ASSERT_NO_FATAL_FAILURE(drag(source, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    EXPECT_TRUE(source.finished_accepted());
    a->idle();
    // The drive icon copies through the copy engine, under the files' DOS names.
    EXPECT_EQ(read_file(floppy / "REPORT~1.TXT"), "the report");
    EXPECT_EQ(read_file(floppy / "NOTES.TXT"), "some notes");
}

// One file outside every drive refuses the entire drop, NOTES.TXT included. The preset IDOK
// answers the refusal box so that it does not hold up the drag.
TEST_F(HostDrop, AFileOnNoDriveRefusesTheWholeDropWithAMessage) {
    fs::create_directories(tmp.path() / "elsewhere");
    std::ofstream(tmp.path() / "elsewhere" / "secret.txt") << "x";
    DragSource source(server.display(), uri(home / "NOTES.TXT") + "\r\n" +
                                            uri(tmp.path() / "elsewhere" / "secret.txt") + "\r\n");
    orv::user::answer_next_message_box(IDOK);
    ASSERT_NO_FATAL_FAILURE(drag(source, {150, 150}));
    EXPECT_FALSE(source.finished_accepted());
    EXPECT_TRUE(dropped_paths().empty());
    ASSERT_EQ(orv::user::message_box_log().size(), 1u);
    const auto& box = orv::user::message_box_log().front();
    EXPECT_EQ(box.caption, orv::shell::kDropRefusedCaption);
    EXPECT_NE(box.text.find((tmp.path() / "elsewhere" / "secret.txt").string()), std::string::npos)
        << box.text;
    EXPECT_EQ(box.text.find("NOTES.TXT"), std::string::npos) << "only the refused file is named";
}

// The point (450, 150) lies in plain, which lacks WS_EX_ACCEPTFILES. The source sees no
// acceptance, and no box appears.
TEST_F(HostDrop, AWindowThatTakesNoFilesRefusesTheDrag) {
    DragSource source(server.display(), uri(home / "NOTES.TXT") + "\r\n");
    ASSERT_NO_FATAL_FAILURE(drag(source, {450, 150}));
    EXPECT_FALSE(source.accepted());
    EXPECT_FALSE(source.finished_accepted());
    EXPECT_TRUE(dropped_paths().empty());
    EXPECT_TRUE(orv::user::message_box_log().empty());
}

} // namespace
} // namespace display_test
