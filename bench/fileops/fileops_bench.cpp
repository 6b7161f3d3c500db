// The copy, move-free tree copy and delete engines against dd, cp and rm on the same data. Each
// round runs ours and the host tool one after the other, so that a busy machine slows both
// alike; the medians of all rounds and their ratio are printed with the goal beside them.
//
//   bench_fileops [--big-mib N] [--files N] [--rounds N] [--only big|tree|delete] [--engine-only 1]
//
// Defaults: a 1 GiB file, a tree of 20,000 small files in 200 folders, 5 rounds. With
// --engine-only the host tools are not run (for counting the engine's system calls): each run of
// the engine is then framed by two failing writes to descriptor -1 with the texts "orv-begin" and
// "orv-end", which a system-call trace shows, so that a script can count what lies between.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/dos/host_command.h"
#include "bench/fileops/host_rounds.h"
#include "core/core_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "fileops/engine/copy_engine.h"
#include "fileops/engine/delete_engine.h"
#include "win16/windows.h"

namespace {

namespace fs = std::filesystem;
using namespace fileops_bench;

// No dialogs: nothing is asked, nothing is cancelled, there is no progress dialog.
class QuietUi : public orvantex::OperationUi {
  public:
    int Ask(const std::string&) override { return orvantex::kResultYes; }
    int Tell(const orvantex::EngineMessage& message) override {
        std::fprintf(stderr, "engine says: %s\n", message.text.c_str());
        ++messages;
        return IDOK;
    }
    bool AskNewName(std::string&) override { return false; }
    bool Cancelled() override { return false; }
    bool ProgressShown() const override { return false; }
    void CloseProgress() override {}
    void BeginDetail(const std::string&, std::uint64_t) override {}
    void DetailPosition(std::uint64_t) override {}
    void EndDetail() override {}
    int messages = 0;
};

struct Options {
    std::uint64_t big_mib = 1024;
    int files = 20000;
    int rounds = 5;
    std::string only;
    bool engine_only = false;
};

// Marks in a system-call trace; the writes fail and do nothing else.
struct TraceFrame {
    TraceFrame() { Mark("orv-begin"); }
    ~TraceFrame() { Mark("orv-end"); }
    static void Mark(const char* text) { [[maybe_unused]] ssize_t n = write(-1, text, std::strlen(text)); }
};

int CopyWithEngine(const std::string& from, const std::string& to, bool keep_dates) {
    QuietUi ui;
    orvantex::OperationSettings settings;
    settings.overwrite_prompt = false;
    settings.existing = orvantex::ExistingFiles::OverwriteQuietly;
    settings.preserve_date = keep_dates;
    orvantex::FileOperation op(ui, settings);
    orvantex::CopyItem(op, from, to, true);
    return ui.messages;
}

int DeleteWithEngine(const std::string& item) {
    QuietUi ui;
    orvantex::OperationSettings settings;
    settings.delete_prompt = settings.directory_prompt = false;
    orvantex::FileOperation op(ui, settings);
    orvantex::DeleteItem(op, item);
    return ui.messages;
}

void BigFile(const fs::path& root, const Options& o) {
    const fs::path big = root / "BIG.BIN";
    {
        std::ofstream out(big, std::ios::binary);
        std::vector<char> block(1 << 20);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 7 + i / 4096);
        for (std::uint64_t i = 0; i < o.big_mib; ++i)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    std::vector<double> ours, dd, cp;
    for (int r = 0; r < o.rounds; ++r) {
        ours.push_back(Seconds([&] {
            TraceFrame frame;
            CopyWithEngine("E:\\BIG.BIN", "E:\\COPY.BIN", false);
        }));
        fs::remove(root / "COPY.BIN");
        if (o.engine_only) continue;
        dd.push_back(Seconds(
            [&] { Host("dd bs=32k status=none if=" + Quote(big) + " of=" + Quote(root / "dd.bin")); }));
        fs::remove(root / "dd.bin");
        cp.push_back(Seconds([&] { Host("cp " + Quote(big) + " " + Quote(root / "cp.bin")); }));
        fs::remove(root / "cp.bin");
    }
    char what[64];
    std::snprintf(what, sizeof what, "copy one %llu MiB file", static_cast<unsigned long long>(o.big_mib));
    Report(38, what, ours, dd, "dd bs=32k", 1.1);
    if (!o.engine_only) Report(38, what, ours, cp, "cp", 0.0);
    fs::remove(big);
}

void Tree(const fs::path& root, const Options& o) {
    MakeTree(root / "TREE", o.files);
    fs::create_directories(root / "OURS");
    std::vector<double> ours, cp;
    for (int r = 0; r < o.rounds; ++r) {
        ours.push_back(Seconds([&] {
            TraceFrame frame;
            CopyWithEngine("E:\\[TREE]", "E:\\OURS\\[TREE]", true);
        }));
        fs::remove_all(root / "OURS" / "TREE");
        if (o.engine_only) continue;
        cp.push_back(Seconds([&] { Host("cp -rp " + Quote(root / "TREE") + " " + Quote(root / "cptree")); }));
        fs::remove_all(root / "cptree");
    }
    char what[64];
    std::snprintf(what, sizeof what, "copy a tree of %d files, dates kept", o.files);
    Report(38, what, ours, cp, "cp -rp", 1.3);
}

void Delete(const fs::path& root, const Options& o) {
    if (!fs::exists(root / "TREE")) MakeTree(root / "TREE", o.files);
    std::vector<double> ours, rm;
    for (int r = 0; r < o.rounds; ++r) {
        Host("cp -rp " + Quote(root / "TREE") + " " + Quote(root / "GONE"));
        ours.push_back(Seconds([&] {
            TraceFrame frame;
            DeleteWithEngine("E:\\[GONE]");
        }));
        if (o.engine_only) continue;
        Host("cp -rp " + Quote(root / "TREE") + " " + Quote(root / "rmtree"));
        rm.push_back(Seconds([&] { Host("rm -rf " + Quote(root / "rmtree")); }));
    }
    char what[64];
    std::snprintf(what, sizeof what, "delete a tree of %d files", o.files);
    Report(38, what, ours, rm, "rm -rf", 1.5);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--big-mib"))
            o.big_mib = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--files"))
            o.files = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--rounds"))
            o.rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--only"))
            o.only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--engine-only"))
            o.engine_only = std::atoi(argv[i + 1]) != 0;
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    std::string templ = (fs::temp_directory_path() / "orvfileops-XXXXXX").string();
    if (!mkdtemp(templ.data())) return 1;
    const fs::path root = templ;
    orv::core::reset_module();
    orv::dos::reset_module();
    orv::dos::mount('E', root, orv::dos::DriveKind::Fixed);
    std::printf("medians of %d alternating rounds; plain cp copies inside the kernel and has no goal\n",
                o.rounds);
    if (o.only.empty() || o.only == "big") BigFile(root, o);
    if (o.only.empty() || o.only == "tree") Tree(root, o);
    if (o.only.empty() || o.only == "delete") Delete(root, o);
    orv::dos::reset_module();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
