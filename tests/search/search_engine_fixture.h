// The file search's walk on a fresh drive C: in a temporary folder, with a recording SearchUi that
// answers message boxes as told and can cancel at a given place.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/memory.h"
#include "dos/drives.h"
#include "dos/faults.h"
#include "dos/state.h"
#include "search/engine/file_search.h"
#include "support/temp_folder.h"
#include "win16/windows.h"

namespace search_test {

namespace fs = std::filesystem;
using namespace orvantex;

class RecordingSearchUi : public SearchUi {
  public:
    std::deque<int> box_answers; // in order; when they run out, the first button
    int cancel_at_place = 0;     // Cancelled() turns true at this place (1 = the first); 0 never

    std::vector<std::string> places;
    std::vector<std::string> hits;
    std::vector<EngineMessage> told;
    int cancel_calls = 0;

    bool Cancelled() override {
        ++cancel_calls;
        return cancel_at_place > 0 && cancel_calls >= cancel_at_place;
    }
    void ShowProgress(const std::string& place, std::uint64_t, std::uint64_t, bool) override {
        places.push_back(place);
    }
    void AddHit(const char* full_path) override { hits.emplace_back(full_path); }
    int Tell(const EngineMessage& message) override {
        told.push_back(message);
        if (box_answers.empty()) return IDOK;
        const int a = box_answers.front();
        box_answers.pop_front();
        return a;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : told)
            out.push_back(m.text);
        return out;
    }
};

class SearchEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        orv::core::reset_module();
        orv::dos::reset_module();
        root = tmp.path() / "c";
        fs::create_directories(root);
        ASSERT_TRUE(orv::dos::mount('C', root, orv::dos::DriveKind::Fixed, "SYSTEM"));
        ASSERT_EQ(DosSetDrive(2, nullptr), 0);
    }
    void TearDown() override {
        orv::core::clear_allocation_failures();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    // A host file under C:, its folders made as needed. `rel` uses forward slashes.
    void write(const std::string& rel, const std::string& content = "x") {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    static void hide(const std::string& dos_path) {
        WORD attributes = 0;
        ASSERT_EQ(DosGetFileAttr(dos_path.c_str(), &attributes), 0) << dos_path;
        ASSERT_EQ(DosSetFileAttr(dos_path.c_str(), static_cast<WORD>((attributes & ~_A_SUBDIR) | _A_HIDDEN)),
                  0);
    }

    // Searches `place` and gives the hits' full paths.
    std::vector<std::string> search(const std::string& place, const std::string& pattern,
                                    const std::string& text = "", bool case_sensitive = false) {
        SearchCriteria criteria{pattern, text, case_sensitive};
        if (!case_sensitive) AnsiUpper(criteria.text.data());
        FileSearch engine(ui, criteria);
        last_result = engine.Search(place, true);
        found = engine.files_found();
        searched = engine.files_searched();
        return ui.hits;
    }

    orv_test::TempFolder tmp;
    fs::path root;
    RecordingSearchUi ui;
    SearchResult last_result = SearchResult::Done;
    std::uint64_t found = 0;
    std::uint64_t searched = 0;
};

} // namespace search_test
