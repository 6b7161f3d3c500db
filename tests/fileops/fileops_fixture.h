// A fresh DOS drive C: on a temporary host folder per test, a scripted stand-in for the progress
// dialog, prompts and message boxes that answers as told and records what it was asked, and
// helpers that read whole trees through the DOS layer.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/memory.h"
#include "dos/drives.h"
#include "dos/faults.h"
#include "dos/state.h"
#include "fileops/engine/operation.h"
#include "support/temp_folder.h"
#include "win16/windows.h"

namespace fileops_test {

namespace fs = std::filesystem;
using namespace orvantex;

class ScriptedUi : public OperationUi {
  public:
    // Answers in order; when they run out the prompt says Yes and boxes their first button.
    std::deque<int> prompt_answers;
    std::deque<int> box_answers;
    // Cancelled() turns true on this call (1 = the first); 0 never.
    int cancel_on_call = 0;
    bool progress_shown = true;
    std::deque<std::string> new_names; // AskNewName answers; empty: Cancel

    // What happened, in order: "ask:<question>", "tell:<text>", "detail:<label>:<range>",
    // "end-detail", "close-progress", "rename:<offered>".
    std::vector<std::string> events;
    std::vector<EngineMessage> told;
    std::vector<std::uint64_t> detail_positions;
    int cancel_calls = 0;
    int open_details = 0;

    int Ask(const std::string& question) override {
        events.push_back("ask:" + question);
        if (prompt_answers.empty()) return kResultYes;
        int a = prompt_answers.front();
        prompt_answers.pop_front();
        return a;
    }
    int Tell(const EngineMessage& message) override {
        events.push_back("tell:" + message.text);
        told.push_back(message);
        if (box_answers.empty()) return (message.style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        int a = box_answers.front();
        box_answers.pop_front();
        return a;
    }
    bool AskNewName(std::string& name) override {
        events.push_back("rename:" + name);
        if (new_names.empty()) return false;
        name = new_names.front();
        new_names.pop_front();
        return true;
    }
    bool Cancelled() override {
        ++cancel_calls;
        if (!progress_shown) return false;
        if (cancel_on_call > 0 && cancel_calls >= cancel_on_call) progress_shown = false;
        return !progress_shown;
    }
    bool ProgressShown() const override { return progress_shown; }
    void CloseProgress() override {
        events.push_back("close-progress");
        progress_shown = false;
    }
    void BeginDetail(const std::string& label, std::uint64_t range) override {
        ++open_details;
        events.push_back("detail:" + label + ":" + std::to_string(range));
    }
    void DetailPosition(std::uint64_t position) override { detail_positions.push_back(position); }
    void EndDetail() override {
        --open_details;
        events.push_back("end-detail");
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& m : told)
            out.push_back(m.text);
        return out;
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.rfind("ask:", 0) == 0) out.push_back(e.substr(4));
        return out;
    }
};

class FileopsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        orv::core::reset_module();
        orv::dos::reset_module();
        root = tmp.path() / "c";
        fs::create_directories(root);
        ASSERT_TRUE(orv::dos::mount('C', root, orv::dos::DriveKind::Fixed, "SYSTEM"));
        ASSERT_EQ(DosSetDrive(2, nullptr), 0);
        memory_before = orv::core::memory_in_use();
    }
    void TearDown() override {
        orv::core::clear_allocation_failures();
        orv::dos::reset_module();
        orv::core::reset_module();
        // Read-only files must be writable again to go with the folder.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(tmp.path(), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // A host file under C:, its folders made as needed. `rel` uses forward slashes.
    fs::path Write(const std::string& rel, const std::string& content) {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    static std::string ReadHost(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A DOS file's date and time, set through a handle.
    static void Stamp(const std::string& dos_path, int year, int month, int day, int hour, int minute,
                      int second) {
        HFILE h = HFILE_ERROR;
        ASSERT_EQ(DosOpen(dos_path.c_str(), OF_READWRITE, &h), 0) << dos_path;
        WORD date = static_cast<WORD>((year - 1980) << 9 | month << 5 | day);
        WORD time = static_cast<WORD>(hour << 11 | minute << 5 | second / 2);
        DosSetFileTime(h, date, time);
        DosClose(h);
    }

    // Every file below a DOS directory by its relative DOS path, with its content read through
    // the layer; directories as "<path>\" with no content. Missing directory: empty.
    static std::map<std::string, std::string> Snapshot(const std::string& dir) {
        std::map<std::string, std::string> out;
        Collect(dir, "", out);
        return out;
    }
    static void Collect(const std::string& dir, const std::string& rel,
                        std::map<std::string, std::string>& out) {
        DOSFINDDATA f;
        std::string pattern = dir + "\\*.*";
        for (WORD e = DosFindFirst(pattern.c_str(), _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &f); e == 0;
             e = DosFindNext(&f)) {
            std::string name = f.name;
            if (name == "." || name == "..") continue;
            if (f.attrib & _A_SUBDIR) {
                out[rel + name + "\\"] = "";
                Collect(dir + "\\" + name, rel + name + "\\", out);
            } else {
                out[rel + name] = ReadDos(dir + "\\" + name);
            }
        }
    }
    static std::string ReadDos(const std::string& path) {
        HFILE h = HFILE_ERROR;
        if (DosOpen(path.c_str(), OF_READ | OF_SHARE_DENY_NONE, &h) != 0) return "<unreadable>";
        std::string out;
        char buf[4096];
        for (UINT n; (n = _lread(h, buf, sizeof buf)) > 0 && n != 0xFFFF;)
            out.append(buf, n);
        DosClose(h);
        return out;
    }
    static bool Exists(const std::string& dos_path) {
        WORD attrib = 0;
        return DosGetFileAttr(dos_path.c_str(), &attrib) == 0;
    }
    static int OpenHandles() {
        int count = 0;
        for (int h = orv::dos::FileTable::kFirstHandle; h < orv::dos::FileTable::kHandleLimit; ++h)
            count += orv::dos::dos_state().files.get(h) != nullptr;
        return count;
    }
    // Names of the engine's temporaries left anywhere below the directory.
    static std::vector<std::string> Temporaries(const std::map<std::string, std::string>& snapshot) {
        std::vector<std::string> out;
        for (auto& [name, content] : snapshot)
            if (name.find("~ORV") != std::string::npos) out.push_back(name);
        return out;
    }

    orv_test::TempFolder tmp;
    fs::path root;
    std::uint64_t memory_before = 0;
};

} // namespace fileops_test
