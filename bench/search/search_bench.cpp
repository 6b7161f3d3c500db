// The file search against the host tools a user would pick instead, on the same data: a name
// search against `find -iname`, a text search against `grep -rlF` and, ignoring case, against
// `grep -rliF` (both in the C locale, their fastest). Each round runs ours and the host tool one
// after the other, so that a busy machine slows both alike; the medians of all rounds, their ratio
// and the goal are printed, and both sides' counts of files found must agree.
//
//   bench_search [--entries N] [--text-files N] [--text-kib N] [--rounds N] [--only names|text]
//
// Defaults: 35,000 entries in folders of 100 (one name in ten matches), 5,000 text files of
// 100 KiB (500 MB; one file in fifty holds the text, in mixed case), 5 rounds. The data lives in
// a fresh folder under the system's temporary folder and is deleted at the end.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/fileops/host_rounds.h"
#include "core/core_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "search/engine/file_search.h"
#include "win16/windows.h"

namespace {

namespace fs = std::filesystem;
using namespace fileops_bench;

constexpr const char* kNeedle = "Orvantex-Needle";

// No dialog: nothing is shown, nothing is cancelled; hits are only counted.
class CountingUi : public orvantex::SearchUi {
  public:
    bool Cancelled() override { return false; }
    void ShowProgress(const std::string&, std::uint64_t, std::uint64_t, bool) override {}
    void AddHit(const char*) override { ++hits; }
    int Tell(const orvantex::EngineMessage& message) override {
        std::fprintf(stderr, "engine says: %s\n", message.text.c_str());
        return IDOK;
    }
    std::uint64_t hits = 0;
};

struct Options {
    int entries = 35000;
    int text_files = 5000;
    int text_kib = 100;
    int rounds = 5;
    std::string only;
};

std::uint64_t SearchWithEngine(const std::string& place, const std::string& pattern, std::string text,
                               bool case_sensitive) {
    CountingUi ui;
    if (!case_sensitive) AnsiUpperBuff(text.data(), static_cast<UINT>(text.size()));
    orvantex::FileSearch engine(ui, {pattern, text, case_sensitive});
    engine.Search(place, true);
    return ui.hits;
}

// Every entry of the tree through DOS find, nothing else: the part of a name search that is the
// DOS layer's (with the search's own mask: files by name, directories whole).
std::uint64_t ListWithDos(const std::string& oem_directory) {
    std::uint64_t entries = 0;
    std::vector<std::string> subdirectories;
    DOSFINDDATA found;
    const std::string pattern = oem_directory + "\\*.*";
    for (WORD e = DosFindFirst(pattern.c_str(), _A_HIDDEN | _A_SYSTEM | _A_SUBDIR | FIND_NAMES_ONLY, &found);
         e == 0; e = DosFindNext(&found)) {
        ++entries;
        if (found.attrib == _A_SUBDIR && found.name[0] != '.') subdirectories.push_back(found.name);
    }
    for (const std::string& sub : subdirectories)
        entries += ListWithDos(oem_directory + "\\" + sub);
    return entries;
}

void CheckCounts(const char* what, std::uint64_t ours, std::size_t theirs) {
    if (ours != theirs)
        std::printf("%s: counts differ, ours %llu, host tool %zu\n", what,
                    static_cast<unsigned long long>(ours), theirs);
}

void Names(const fs::path& root, const Options& o) {
    const fs::path tree = root / "NAMES";
    const int folders = std::max(1, o.entries / 100);
    for (int f = 0; f < folders; ++f) {
        char dir[16];
        std::snprintf(dir, sizeof dir, "D%04d", f);
        fs::create_directories(tree / dir);
        for (int i = 0; i < o.entries / folders - 1; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%05d.%s", i, i % 10 ? "TXT" : "DAT");
            std::ofstream(tree / dir / name, std::ios::binary) << 'x';
        }
    }
    std::vector<double> ours, theirs;
    std::uint64_t our_count = 0;
    std::size_t their_count = 0;
    const std::string find = "find " + Quote(tree) + " -iname '*.dat'";
    for (int r = 0; r < o.rounds; ++r) {
        ours.push_back(Seconds([&] { our_count = SearchWithEngine("e:\\[names]", "*.dat", "", false); }));
        theirs.push_back(Seconds([&] { their_count = orv_bench::count_output_lines(find); }));
    }
    CheckCounts("names", our_count, their_count);
    char what[64];
    std::snprintf(what, sizeof what, "name search, %d entries", o.entries);
    Report(36, what, ours, theirs, "find", 1.5);
    std::vector<double> listing;
    for (int r = 0; r < o.rounds; ++r)
        listing.push_back(Seconds([&] { ListWithDos("E:\\NAMES"); }));
    Report(36, "  of which DOS find alone", listing, {}, "", 0);
}

void Texts(const fs::path& root, const Options& o) {
    const fs::path tree = root / "TEXTS";
    const std::size_t size = static_cast<std::size_t>(o.text_kib) * 1024;
    std::string content(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        content[i] =
            i % 64 == 63 ? '\n' : static_cast<char>("etaoin shrdlu ORVANTEX needle"[(i * 7 + i / 5) % 29]);
    const int folders = std::max(1, o.text_files / 100);
    for (int f = 0; f < folders; ++f) {
        char dir[16];
        std::snprintf(dir, sizeof dir, "D%04d", f);
        fs::create_directories(tree / dir);
        for (int i = 0; i < o.text_files / folders; ++i) {
            std::string body = content;
            const int n = f * 100 + i;
            // One file in fifty holds the text as written, one in fifty in other case.
            if (n % 50 == 7) body.replace(size / 3 + n, std::strlen(kNeedle), kNeedle);
            if (n % 50 == 31) body.replace(size / 2 + n, std::strlen(kNeedle), "oRVANTEX-nEEDLE");
            char name[16];
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            std::ofstream(tree / dir / name, std::ios::binary)
                .write(body.data(), static_cast<std::streamsize>(size));
        }
    }
    for (bool case_sensitive : {true, false}) {
        std::vector<double> ours, theirs;
        std::uint64_t our_count = 0;
        std::size_t their_count = 0;
        const std::string grep = std::string("LC_ALL=C grep -rl") + (case_sensitive ? "" : "i") + "F '" +
                                 kNeedle + "' " + Quote(tree);
        for (int r = 0; r < o.rounds; ++r) {
            ours.push_back(Seconds(
                [&] { our_count = SearchWithEngine("e:\\[texts]", "*.*", kNeedle, case_sensitive); }));
            theirs.push_back(Seconds([&] { their_count = orv_bench::count_output_lines(grep); }));
        }
        CheckCounts(case_sensitive ? "text" : "text ignoring case", our_count, their_count);
        char what[80];
        std::snprintf(what, sizeof what, "text search%s, %d MB", case_sensitive ? "" : " ignoring case",
                      static_cast<int>(static_cast<std::uint64_t>(o.text_files) * size / 1000000));
        Report(36, what, ours, theirs, case_sensitive ? "grep -rlF" : "grep -rliF", 1.0);
    }
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--entries"))
            o.entries = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--text-files"))
            o.text_files = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--text-kib"))
            o.text_kib = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--rounds"))
            o.rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--only"))
            o.only = argv[i + 1];
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    std::string templ = (fs::temp_directory_path() / "orvsearch-XXXXXX").string();
    if (!mkdtemp(templ.data())) return 1;
    const fs::path root = templ;
    orv::core::reset_module();
    orv::dos::reset_module();
    orv::dos::mount('E', root, orv::dos::DriveKind::Fixed);
    std::printf("medians of %d alternating rounds\n", o.rounds);
    if (o.only.empty() || o.only == "names") Names(root, o);
    if (o.only.empty() || o.only == "text") Texts(root, o);
    orv::dos::reset_module();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
