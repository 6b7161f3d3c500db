// The progress dialog with the real engines: the second meter following a large file (and only
// a file above 100,000 bytes), the meter given back after nested uses, Cancel clicked in the
// middle of a large file, the ways the dialog ends, its meter colours, and a dialog that cannot
// be made.
#include "dialog_fixture.h"
#include "fileops/engine/copy_engine.h"
#include "user/window.h"
#include "watching_ui.h"

namespace fileops_dialog_test {
namespace {

// Collapses looks to the detail labels in the order shown, skipping looks whose second meter is
// hidden and merging runs of one label: labels D, D, F, F, D give {D, F, D}.
std::vector<std::string> LabelsInTurn(const std::vector<ProgressLook>& looks) {
    std::vector<std::string> out;
    for (const auto& look : looks)
        if (look.detail.visible && (out.empty() || out.back() != look.detail_label))
            out.push_back(look.detail_label);
    return out;
}

using ProgressDialogTest = DialogTest;

// Rows sit on the 100,000-byte boundary: 100000 keeps the second meter hidden, 100001 and 200000
// show it, with the ranges each row expects.
TEST_F(ProgressDialogTest, TheSecondMeterFollowsOnlyFilesAbove100000Bytes) {
    struct Row {
        std::size_t size;
        bool detail;
        WORD range; // of the second meter while the file is copied
    } rows[] = {{100000, false, 0}, {100001, true, 3}, {200000, true, 6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        // Recreated each row because the row ends by removing OUT.
        fs::create_directories(drive / "OUT");
        const std::string content(r.size, 'b');
        Write("BIG.DAT", content);
        std::vector<int> results;
        std::vector<ProgressLook> looks;
        Run([&](HWND h) {
            WatchingUi ui(h);
            results = RunOperation(ui, OperationSettings{}, 1, [](FileOperation& op, int) {
                return CopyItem(op, "C:\\BIG.DAT", "C:\\OUT\\BIG.DAT", true);
            });
            looks = ui.looks;
        });
        EXPECT_EQ(results, std::vector<int>{kResultOk});
        EXPECT_EQ(ReadHost(drive / "OUT" / "BIG.DAT"), content);
        ASSERT_FALSE(looks.empty());
        WORD last_position = 0;
        // Every look must show the overall meter over the single item, and the second meter only
        // as the row says; its position must never go back.
        for (const auto& look : looks) {
            EXPECT_TRUE(look.overall.visible);
            EXPECT_EQ(look.overall.range, 1);
            EXPECT_EQ(look.detail.visible, r.detail);
            if (!r.detail) continue;
            EXPECT_EQ(look.detail_label, "File: c:\\big.dat");
            EXPECT_EQ(look.detail.range, r.range);
            EXPECT_GE(look.detail.position, last_position);
            last_position = look.detail.position;
        }
        if (r.detail) {
            EXPECT_EQ(last_position, r.range); // the last block written shows 100%
        }
        // After RunOperation the dialog is closed, so no progress dialog is left.
        EXPECT_EQ(ProgressDialog(), 0);
        fs::remove_all(drive / "OUT");
    }
}

// WatchingUi records one look per block, and the check compares percentages rather than painted
// pixels: at k = 160 the meter must read 160 * 100 / 320 = 50%.
TEST_F(ProgressDialogTest, AFileOfManyBlocksShowsTheTruePercentageAfterEveryBlock) {
    // 320 blocks: more than the meter has pixels, so many moves would paint the same picture.
    const std::size_t blocks = 320;
    Write("HUGE.DAT", std::string(blocks * kCopyBlockSize, 'h'));
    fs::create_directories(drive / "OUT");
    std::vector<ProgressLook> looks;
    Run([&](HWND h) {
        WatchingUi ui(h);
        RunOperation(ui, OperationSettings{}, 1, [](FileOperation& op, int) {
            return CopyItem(op, "C:\\HUGE.DAT", "C:\\OUT\\HUGE.DAT", true);
        });
        looks = ui.looks;
    });
    ASSERT_EQ(looks.size(), blocks);
    for (std::size_t k = 0; k < looks.size(); ++k) {
        const MeterLook& m = looks[k].detail;
        ASSERT_EQ(m.range, blocks);
        // After block k + 1 the meter stands at the k blocks written before it.
        EXPECT_EQ(m.position * 100 / m.range, k * 100 / blocks) << k;
    }
}

// A directory copy shows the directory on the second meter, switches to the large file while it is
// copied, and must return to the directory afterwards.
TEST_F(ProgressDialogTest, TheSecondMeterIsGivenBackAfterALargeFileInADirectory) {
    Write("SRC/A.TXT", "a");
    Write("SRC/BIG.DAT", std::string(150000, 'b'));
    Write("SRC/Z.TXT", "z");
    fs::create_directories(drive / "OUT");
    std::vector<ProgressLook> looks;
    std::vector<int> results;
    Run([&](HWND h) {
        WatchingUi ui(h);
        results = RunOperation(ui, OperationSettings{}, 1, [](FileOperation& op, int) {
            // The bracketed name stands for the SRC directory written above, copied as one item.
            return CopyItem(op, "C:\\[SRC]", "C:\\OUT\\[SRC]", true);
        });
        looks = ui.looks;
    });
    // A directory copy reports kResultYes where a single file reports kResultOk.
    EXPECT_EQ(results, std::vector<int>{kResultYes});
    EXPECT_EQ(LabelsInTurn(looks), (std::vector<std::string>{"Directory: c:\\src", "File: c:\\src\\big.dat",
                                                             "Directory: c:\\src"}));
    // Back in the directory the meter counts its five entries (".", ".." and three files) again.
    ASSERT_FALSE(looks.empty());
    EXPECT_EQ(looks.back().detail_label, "Directory: c:\\src");
    EXPECT_EQ(looks.back().detail.range, 5);
    for (const auto& look : looks)
        if (look.detail_label.rfind("File: ", 0) == 0) {
            EXPECT_EQ(look.detail.range, 4);
        }
}

// Four rows cross copy or move with a new or an existing destination. Cancel, clicked part way
// through BIG.DAT, must leave the source, any old destination and no temporaries, and must stop
// the second item.
TEST_F(ProgressDialogTest, CancelInTheMiddleOfALargeFileLosesNothing) {
    const std::string big(200000, 'n');
    struct Row {
        const char* name;
        bool old_destination;
        bool keep_source;
    } rows[] = {
        {"copy to a new file", false, true},
        {"copy over an old file", true, true},
        {"move to a new file", false, false},
        {"move over an old file", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // OUT is cleared first so no row sees the previous row's copy; create_directories then
        // does nothing when Write already made OUT.
        fs::remove_all(drive / "OUT");
        Write("BIG.DAT", big);
        Write("NEXT.TXT", "next");
        if (r.old_destination) Write("OUT/BIG.DAT", "old content");
        fs::create_directories(drive / "OUT");
        std::vector<int> results;
        HWND dialog = 0;
        Run([&](HWND h) {
            WatchingUi ui(h);
            ui.click_cancel_at = 3; // the third block is written
            results = RunOperation(ui, OperationSettings{}, 2, [&](FileOperation& op, int i) {
                // Only the first step's dialog is kept, so the check below can see that the very
                // dialog was destroyed.
                dialog = dialog ? dialog : ProgressDialog();
                return i == 0 ? CopyItem(op, "C:\\BIG.DAT", "C:\\OUT\\BIG.DAT", r.keep_source)
                              : CopyItem(op, "C:\\NEXT.TXT", "C:\\OUT\\NEXT.TXT", r.keep_source);
            });
        });
        // The overwrite prompt comes before any block is written, so Run returns waiting on it;
        // Yes lets the copy go on to the Cancel click.
        if (r.old_destination) {
            ASSERT_EQ(a.answer("Yes"), ""); // "... exists, overwrite?"
        }
        // The run stops at the first kResultCancel, so NEXT.TXT's step never runs.
        EXPECT_EQ(results, std::vector<int>{kResultCancel});
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(ProgressDialog(), 0);
        EXPECT_EQ(ReadHost(drive / "BIG.DAT"), big); // the source stays, also of a move
        if (r.old_destination) {
            EXPECT_EQ(ReadHost(drive / "OUT" / "BIG.DAT"), "old content");
        } else {
            EXPECT_FALSE(Exists("C:\\OUT\\BIG.DAT"));
        }
        EXPECT_FALSE(Exists("C:\\OUT\\NEXT.TXT")); // the operation stopped
        EXPECT_TRUE(Temporaries().empty());
    }
}

// The dialog is opened bare in the host, outside RunOperation, so only the way under test can end
// it; each way must destroy it and take it off the modeless list.
TEST_F(ProgressDialogTest, AnyCommandOrClosingEndsTheDialog) {
    const char* ways[] = {"answer \"Cancel\"", "key Esc", "key Enter", "close"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        HWND dialog = 0;
        Run([&](HWND) { dialog = OpenProgressDialog(); });
        ASSERT_NE(dialog, 0);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)));
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), 0);
        // The close row posts WM_CLOSE itself; the other ways go through the automation's command
        // line.
        if (std::string(way) == "close")
            PostMessage(dialog, WM_CLOSE, 0, 0);
        else
            ASSERT_EQ(a.run_line(way), "");
        // Lets the host task handle what was posted or sent before the checks read window state.
        a.idle();
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(ProgressDialog(), 0);
        EXPECT_TRUE(ModelessDialogs().empty());
    }
}

// Asks the dialog, as a meter would, for each meter's colours through WM_CTLCOLOR with the meter
// type; both must get the light grey stock brush and background, with text colour per row.
TEST_F(ProgressDialogTest, TheDetailMeterReadsBlueAndTheOverallOneDarkGreyOnLightGrey) {
    HWND dialog = 0;
    Run([&](HWND) { dialog = OpenProgressDialog(); });
    ASSERT_NE(dialog, 0);
    struct Row {
        int id;
        COLORREF text;
    } rows[] = {{IDC_PROGRESS_DETAIL_METER, RGB(0, 0, 0xFF)},
                {IDC_PROGRESS_OVERALL_METER, RGB(0x40, 0x40, 0x40)}};
    for (const Row& r : rows) {
        HWND meter = GetDlgItem(dialog, r.id);
        HDC dc = GetDC(meter);
        // wParam carries the DC; lParam carries the meter handle in its low word and
        // meter::CTLCOLOR_METER in its high word.
        LRESULT brush = SendMessage(dialog, WM_CTLCOLOR, dc, MAKELPARAM(meter, meter::CTLCOLOR_METER));
        EXPECT_EQ(static_cast<HGDIOBJ>(brush), GetStockObject(LTGRAY_BRUSH)) << r.id;
        EXPECT_EQ(GetTextColor(dc), r.text) << r.id;
        EXPECT_EQ(GetBkColor(dc), RGB(0xC0, 0xC0, 0xC0)) << r.id;
        ReleaseDC(meter, dc);
    }
}

TEST_F(ProgressDialogTest, ADialogThatCannotBeMadeEndsTheProgram) {
    // Starts at 1 so the later check proves OpenProgressDialog returned 0 rather than leaving
    // `dialog` untouched.
    HWND dialog = 1;
    orv::user::state().fail_window_creation = 1;
    Run([&](HWND) { dialog = OpenProgressDialog(); });
    ASSERT_FALSE(orv::user::message_box_log().empty());
    EXPECT_EQ(orv::user::message_box_log().back().text, "Out of Memory");
    // Answering the box lets the host go on; the expected end is the host window destroyed.
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(dialog, 0);
    EXPECT_EQ(ProgressDialog(), 0);
    EXPECT_FALSE(IsWindow(host)); // the main window was told to close
}

// at_call runs on each WatchingUi call; the screenshot is taken once, the first time the second
// meter stands at 6. seen.detail.range stays 0 until then, which guards against later shots.
TEST_F(ProgressDialogTest, ScreenshotMidCopyWithBothMeters) {
    Write("ONE.TXT", "1");
    Write("LARGE.DAT", std::string(400000, 'l'));
    Write("THREE.TXT", "3");
    fs::create_directories(drive / "OUT");
    const fs::path shot = ShotPath("progress-dialog.png");
    ProgressLook seen;
    Run([&](HWND h) {
        WatchingUi ui(h);
        ui.at_call = [&](int) {
            HWND dialog = ProgressDialog();
            ProgressLook look = LookAtProgress(dialog);
            // Half way through the large second file.
            if (look.detail.visible && look.detail.position == 6 && seen.detail.range == 0) {
                seen = look;
                compositor.screenshot(shot, false);
            }
        };
        const char* names[] = {"ONE.TXT", "LARGE.DAT", "THREE.TXT"};
        RunOperation(ui, OperationSettings{}, 3, [&](FileOperation& op, int i) {
            return CopyItem(op, std::string("C:\\") + names[i], std::string("C:\\OUT\\") + names[i], true);
        });
    });
    // RunOperation sets the overall position to i before step i, and LARGE.DAT is i = 1 of 3.
    EXPECT_EQ(seen.overall.position, 1);
    EXPECT_EQ(seen.overall.range, 3);
    EXPECT_EQ(seen.detail.range, 12);
    EXPECT_EQ(seen.detail_label, "File: c:\\large.dat");
    EXPECT_TRUE(fs::exists(shot));
}

} // namespace
} // namespace fileops_dialog_test
