// Archives for the listing's tests: real ones made by Info-ZIP zip in a temporary drive C:, and
// variants of them with bytes changed where a damaged or unusual archive differs.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/faults.h"
#include "mainwin/main_window_fixture.h"
#include "support/file_bytes.h"
#include "user/msgbox.h"
#include "viewer/zip/zip_listing.h"

namespace viewer_test {

namespace fs = std::filesystem;
using Bytes = std::string;

// Extends the main-window fixture with archives made by the zip program, byte reading and
// patching, and a direct run of the listing on an open file handle.
class ZipArchives : public mainwin_test::MainWindowTest {
  protected:
    // Runs Info-ZIP zip in folder `relative` of C: with `arguments` (member names, options).
    void zip(const std::string& relative, const std::string& arguments, const std::string& input = "") {
        const fs::path dir = drive / relative;
        fs::create_directories(dir);
        std::string command = "cd '" + dir.string() + "' && ";
        // When input is given, it is piped to zip's standard input.
        if (!input.empty()) command += "printf '%s' '" + input + "' | ";
        // -q keeps zip quiet, and -X leaves out extra file attributes.
        command += "zip -q -X " + arguments + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    Bytes bytes(const std::string& relative) const { return orv_test::read_bytes(drive / relative); }
    void write(const std::string& relative, const Bytes& content) {
        fs::create_directories((drive / relative).parent_path());
        orv_test::write_bytes(drive / relative, content);
    }

    // Holds what one run of the listing produced, as list() fills it.
    struct Listing {
        bool success = false;
        std::string text;
        std::vector<std::string> messages; // texts of the message boxes shown, in order
        long positionAfter = -1;           // where the file was left
    };
    // Lists C:\`relative` as the view does, into a view-sized buffer; every message box is
    // answered OK.
    Listing list(const std::string& relative, std::size_t capacity = 32767) {
        // Eight OK answers are queued ahead, one for each message box the listing may show, up to
        // eight.
        for (int i = 0; i < 8; ++i)
            orv::user::answer_next_message_box(IDOK);
        // The log's size is taken first, so that only the boxes from this listing are collected.
        const std::size_t boxesBefore = orv::user::message_box_log().size();
        Listing out;
        OFSTRUCT of;
        const std::string path = "C:\\" + relative;
        HFILE file = OpenFile(path.c_str(), &of, OF_READ | OF_SHARE_DENY_WRITE);
        EXPECT_NE(file, HFILE_ERROR) << path;
        if (file == HFILE_ERROR) return out;
        // The buffer is one byte longer than the capacity and zero-filled, so the text stays
        // zero-ended even when the listing fills the capacity.
        std::vector<char> buffer(capacity + 1, '\0');
        const std::string name = fs::path(relative).filename().string();
        const orvantex::zip::ListingResult r =
            orvantex::zip::ListZipArchive(file, buffer.data(), capacity, name.c_str());
        // Seeking 0 from the current position (origin 1) reports where the listing left the file,
        // without moving it.
        out.positionAfter = _llseek(file, 0, 1);
        _lclose(file);
        out.success = r.success;
        out.text.assign(buffer.data(), r.length);
        // The text may hold no zero byte before its length.
        EXPECT_EQ(std::string(buffer.data()).size(), r.length) << "the text is zero-ended at its length";
        const auto& log = orv::user::message_box_log();
        for (std::size_t i = boxesBefore; i < log.size(); ++i)
            out.messages.push_back(log[i].text);
        orv::user::reset_message_boxes();
        return out;
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        // The text is split at each '\n', and a trailing '\n' adds no empty last element: "a\nb\n"
        // gives {"a", "b"}, and "" gives nothing.
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                if (start < text.size()) out.push_back(text.substr(start));
                break;
            }
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // The search resumes one byte past each match, so overlapping matches count: "aa" occurs
        // twice in "aaa".
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Offset of the last end-of-central-directory signature in `archive`.
    static std::size_t endRecord(const Bytes& archive) { return archive.rfind(std::string("PK\x05\x06", 4)); }
    // Offset of the first central-directory header signature, or npos if there is none.
    static std::size_t centralDirectory(const Bytes& archive) {
        return archive.find(std::string("PK\x01\x02", 4));
    }
    // Writes the value low byte first: 0x1234 stores 0x34 and then 0x12. `at` + 1 must lie within
    // b.
    static void put16(Bytes& b, std::size_t at, std::uint16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>(v >> 8);
    }
    static void put32(Bytes& b, std::size_t at, std::uint32_t v) {
        // Writes the four bytes, least significant first; `at` + 3 must lie within b.
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
};

// These texts must match the message boxes' texts exactly, as the tests compare them with the log.
inline const std::string kNoEndRecord =
    "Error in Zip File: Didn't find end-of-central-dir signature at end of central directory.";
inline const std::string kPossiblyCorrupt = "Possible Corrupt Zip File, Viewing Anyway";
inline const std::string kTooMany = "Warning: Too many zip files too list, Truncated";

} // namespace viewer_test
