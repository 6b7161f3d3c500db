// Copy, move and delete of a small tree with the 1st, 2nd, 3rd, ... allocation or file call made
// to fail, until the operation gets through untouched. Every run must end with a message that
// fits the failure, lose no source, leave no partial or damaged destination, and give back every
// handle and block.
#include <functional>

#include "fileops/engine/copy_engine.h"
#include "fileops/engine/delete_engine.h"
#include "fileops/engine/item_path.h"
#include "fileops/fileops_fixture.h"

namespace fileops_test {
namespace {

// Selects the operation Run performs; Copy and Move both go through CopyItem, told apart by its
// last argument.
enum class Work { Copy, Move, Delete };
enum class Failure { Allocation, Open, Delete, DiskFull, ShortRead };

// One test instance: name becomes its gtest name, and messages lists the prefixes that any text
// shown during a run must begin with.
struct AnomalyCase {
    const char* name;
    Work work;
    Failure failure;
    std::vector<std::string> messages; // the texts (or their beginnings) a run may show
};

// Fills n bytes cycling through seed up to seed+30, so with seed 'a' byte 31 is 'a' again; each
// file gets its own seed, so a swapped or shortened copy no longer matches.
std::string Pattern(std::size_t n, char seed) {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>(seed + i % 31);
    return out;
}

class Anomalies : public FileopsTest, public ::testing::WithParamInterface<AnomalyCase> {
  protected:
    // Rebuilt before every run so each starts from the same tree; dst\a.txt already holds "old",
    // so copying A.TXT always overwrites an existing file.
    void MakeTree() {
        fs::remove_all(root / "src");
        fs::remove_all(root / "dst");
        Write("src/a.txt", Pattern(40000, 'a'));
        Write("src/sub/b.txt", Pattern(100, 'b'));
        Write("src/sub/.hid/c.txt", Pattern(70000, 'c'));
        Write("src/sub/d.txt", "");
        Write("dst/a.txt", "old");
    }

    // The n-th refusal of its kind, once.
    static void Refuse(orv::dos::FaultKind kind, int n) {
        orv::dos::FaultRule rule;
        rule.kind = kind;
        rule.times = 1;
        rule.skip = n - 1;
        orv::dos::inject_fault(rule);
    }

    // Allocation failures are numbered directly; the disk-full and short-read rules take (n - 1) *
    // 7000 as their value, so run 1 passes 0 and run 3 passes 14000.
    void Arm(Failure failure, int n) {
        using orv::dos::FaultKind;
        switch (failure) {
            case Failure::Allocation: orv::core::fail_allocation_number(static_cast<std::uint64_t>(n)); break;
            case Failure::Open: Refuse(FaultKind::OpenRefused, n); break;
            case Failure::Delete: Refuse(FaultKind::DeleteRefused, n); break;
            case Failure::DiskFull:
                orv::dos::inject_fault({FaultKind::DiskFull, "", static_cast<std::uint64_t>(n - 1) * 7000});
                break;
            case Failure::ShortRead:
                orv::dos::inject_fault({FaultKind::ShortRead, "", static_cast<std::uint64_t>(n - 1) * 7000});
                break;
        }
    }

    // Prompts are off and existing files are overwritten quietly, so no question stops a run;
    // A.TXT goes before [SUB], and a cancel ends the list early.
    int Run(Work work, ScriptedUi& ui) {
        OperationSettings settings;
        settings.overwrite_prompt = settings.delete_prompt = settings.directory_prompt = false;
        settings.existing = ExistingFiles::OverwriteQuietly;
        FileOperation op(ui, settings);
        const std::vector<std::pair<std::string, std::string>> items = {{"C:\\SRC\\A.TXT", "C:\\DST\\A.TXT"},
                                                                        {"C:\\SRC\\[SUB]", "C:\\DST\\[SUB]"}};
        int last = kResultOk;
        for (auto& [from, to] : items) {
            last = work == Work::Delete ? DeleteItem(op, from) : CopyItem(op, from, to, work == Work::Copy);
            if (last == kResultCancel) break;
        }
        return last;
    }

    // True when text begins with any allowed prefix, since rfind from position 0 can only match at
    // the start.
    static bool Fits(const std::string& text, const std::vector<std::string>& allowed) {
        for (auto& a : allowed)
            if (text.rfind(a, 0) == 0) return true;
        return false;
    }
};

// Repeats the operation with the 1st, 2nd, ... call of the chosen kind failing, up to 300 times,
// until a run ends complete and without any message.
TEST_P(Anomalies, EveryRunEndsCleanly) {
    const AnomalyCase& c = GetParam();
    MakeTree();
    const auto source = Snapshot("C:\\SRC");
    ASSERT_EQ(source.size(), 6u); // A.TXT, SUB\, its two files, the dot-folder and its file
    // What DST must hold after a fully successful run: A.TXT plus every entry under SUB\, with the
    // source contents.
    std::map<std::string, std::string> done = {{"A.TXT", source.at("A.TXT")}};
    for (auto& [name, content] : source)
        if (name.rfind("SUB\\", 0) == 0) done[name] = content;

    bool got_through = false;
    int n = 1;
    for (; n <= 300 && !got_through; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        MakeTree();
        ScriptedUi ui;
        Arm(c.failure, n);
        Run(c.work, ui);
        // Faults are cleared before the checks, so the snapshots below meet no leftover rule.
        orv::core::clear_allocation_failures();
        orv::dos::clear_faults();

        for (auto& text : ui.Texts())
            EXPECT_TRUE(Fits(text, c.messages)) << text;
        EXPECT_EQ(OpenHandles(), 0);
        EXPECT_EQ(orv::core::memory_in_use(), memory_before);
        EXPECT_EQ(ui.open_details, 0);

        const auto src = Snapshot("C:\\SRC");
        const auto dst = Snapshot("C:\\DST");
        // A temporary is only left where the user was told of it, and then it is complete.
        for (auto& name : Temporaries(dst)) {
            bool told = false;
            for (auto& text : ui.Texts())
                told |= text.find(FilePart(name)) != std::string::npos;
            EXPECT_TRUE(told) << name;
        }
        for (auto& [name, content] : dst) {
            if (name.find("~ORV") != std::string::npos) continue;
            // A.TXT may be the untouched "old" or the full new content, nothing in between.
            if (name == "A.TXT")
                EXPECT_TRUE(content == "old" || content == source.at("A.TXT")) << "damaged A.TXT";
            else
                EXPECT_EQ(content, done.at(name)) << "partial or damaged " << name;
        }
        for (auto& [name, content] : src)
            EXPECT_EQ(content, source.at(name)) << "source changed: " << name;
        // A copy must leave SRC exactly as it was, with no entry missing or added.
        if (c.work == Work::Copy) {
            EXPECT_EQ(src, source);
        }
        if (c.work == Work::Move) {
            // A move may leave an entry in the source or the destination, but in at least one.
            for (auto& [name, content] : source)
                EXPECT_TRUE(src.count(name) || dst.count(name)) << "lost " << name;
        }

        // A move that could not remove an emptied source directory says nothing, as it leaves
        // that directory behind whenever something in it was skipped; its files must be gone.
        bool source_files_left = false;
        for (auto& [name, content] : src)
            source_files_left |= name.back() != '\\';
        // A delete is complete when SRC is empty and SUB is gone, a copy when DST equals done, and
        // a move also needs no file left in SRC.
        const bool complete = c.work == Work::Delete
                                  ? src.empty() && !Exists("C:\\SRC\\SUB")
                                  : dst == done && (c.work == Work::Copy || !source_files_left);
        if (!complete) {
            EXPECT_FALSE(ui.told.empty()) << "an unfinished run without a word";
        }
        // A run that completes but still showed a message does not count, so the loop tries the
        // next n.
        got_through = complete && ui.told.empty();
    }
    EXPECT_TRUE(got_through) << "never got through";
    // n ends one past the last run, so n = 2 means the first run already got through, and the
    // injected failure was never met.
    EXPECT_GT(n, 2) << "no failure was ever met";
}

const std::vector<std::string> kMemory = {"Out of Memory"};
const std::vector<std::string> kOpenCopy = {"Can't Open Source File: ", "Problem Opening Destination File: "};
const std::vector<std::string> kDeleteCopy = {"Can't Delete File: "};
const std::vector<std::string> kFull = {"Disk Full"};
const std::vector<std::string> kShort = {"Unexpected End of File"};
const std::vector<std::string> kDeleteDelete = {"Can't Delete File: ", "Can't Delete Directory:  "};

INSTANTIATE_TEST_SUITE_P(
    Runs, Anomalies,
    ::testing::Values(AnomalyCase{"CopyAllocation", Work::Copy, Failure::Allocation, kMemory},
                      AnomalyCase{"CopyOpen", Work::Copy, Failure::Open, kOpenCopy},
                      AnomalyCase{"CopyDelete", Work::Copy, Failure::Delete, kDeleteCopy},
                      AnomalyCase{"CopyDiskFull", Work::Copy, Failure::DiskFull, kFull},
                      AnomalyCase{"CopyShortRead", Work::Copy, Failure::ShortRead, kShort},
                      AnomalyCase{"MoveAllocation", Work::Move, Failure::Allocation, kMemory},
                      AnomalyCase{"MoveOpen", Work::Move, Failure::Open, kOpenCopy},
                      AnomalyCase{"MoveDelete", Work::Move, Failure::Delete, kDeleteCopy},
                      AnomalyCase{"MoveDiskFull", Work::Move, Failure::DiskFull, kFull},
                      AnomalyCase{"MoveShortRead", Work::Move, Failure::ShortRead, kShort},
                      AnomalyCase{"DeleteAllocation", Work::Delete, Failure::Allocation, kMemory},
                      AnomalyCase{"DeleteDelete", Work::Delete, Failure::Delete, kDeleteDelete}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace fileops_test
