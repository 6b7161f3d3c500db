// The engines' message boxes through the real dialogs: each goes to the owner the engine names
// (the main window, the progress dialog, or none), with the program's caption or the system's,
// and its answer becomes the engine's result.
#include "dialog_fixture.h"
#include "dos/faults.h"
#include "fileops/engine/copy_engine.h"
#include "fileops/engine/delete_engine.h"

namespace fileops_dialog_test {
namespace {

// Which window a row expects to own its box: Host is the fixture's host window, Progress is the
// progress dialog captured during that row's step, and None is 0.
enum class Owner { Host, Progress, None };

using EngineBoxesTest = DialogTest;

// Each row runs a one-item operation in the host, takes the newest logged box, checks its text,
// caption and owner, answers it with the row's button, and expects that answer's result as the
// run's only entry. All rows share the files written below.
TEST_F(EngineBoxesTest, EveryBoxHasTheOwnerAndCaptionTheEngineNames) {
    struct Row {
        const char* name;
        std::function<int(FileOperation&)> step;
        const char* text;
        Owner owner;
        const char* caption;
        const char* button;
        int result;
    } rows[] = {
        {"same path", [](FileOperation& op) { return CopyItem(op, "C:\\A.TXT", "C:\\A.TXT", true); },
         "Source and Dest. Match, choose new target", Owner::Host, "Orvantex", "Cancel", kResultCancel},
        {"missing source",
         [](FileOperation& op) { return CopyItem(op, "C:\\GONE.TXT", "C:\\OUT\\GONE.TXT", true); },
         "Can't Open Source File: C:\\GONE.TXT", Owner::None, "Orvantex", "OK", kResultOk},
        {"short read",
         [](FileOperation& op) { return CopyItem(op, "C:\\SRC\\B.BIN", "C:\\OUT\\B.BIN", false); },
         "Unexpected End of File", Owner::None, "Error", "OK", kResultOk},
        {"vanished file", [](FileOperation& op) { return DeleteItem(op, "C:\\GONE.TXT"); },
         "Can't Delete File: C:\\GONE.TXT", Owner::Progress, "Orvantex", "Cancel", kResultCancel},
    };
    Write("A.TXT", "a");
    Write("SRC/B.BIN", std::string(50000, 'b'));
    fs::create_directories(drive / "OUT");
    // The short-read fault on C:\SRC is what makes copying B.BIN end early and raise the
    // "Unexpected End of File" box of the short-read row.
    orv::dos::inject_fault({orv::dos::FaultKind::ShortRead, "C:\\SRC", 40000});
    OperationSettings settings;
    settings.delete_prompt = false;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<int> results;
        HWND progress = 0;
        // Run returns while the box still waits, so `results` is only filled after a.answer, and
        // must be checked after it.
        Run([&](HWND h) {
            DialogOperationUi ui(h);
            results = RunOperation(ui, settings, 1, [&](FileOperation& op, int) {
                // Captured inside the step because CloseProgressDialog runs once the step returns,
                // after which ProgressDialog() gives 0.
                progress = ProgressDialog();
                return r.step(op);
            });
        });
        ASSERT_FALSE(orv::user::message_box_log().empty());
        const auto box = orv::user::message_box_log().back();
        EXPECT_EQ(box.text, r.text);
        EXPECT_EQ(box.caption, r.caption);
        const HWND owner = r.owner == Owner::Host ? host : r.owner == Owner::Progress ? progress : 0;
        EXPECT_EQ(box.owner, owner);
        ASSERT_EQ(a.answer(r.button), "");
        // With one item the vector holds one entry even when that entry is kResultCancel.
        EXPECT_EQ(results, std::vector<int>{r.result});
    }
    // The short-read row runs CopyItem with keep_source false.
    EXPECT_TRUE(Exists("C:\\SRC\\B.BIN")); // a move keeps its source after a short read
}

} // namespace
} // namespace fileops_dialog_test
