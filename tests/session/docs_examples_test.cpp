// The examples of the user documentation, read from the .md files of the source tree and run
// headless, so that a changed parser or a changed page cannot leave an example that no longer
// works. Fenced blocks marked `ini` are session configurations, `script` automation scripts and
// `sh` command lines of `orvantex`.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo_program.h"
#include "display/compositor.h"
#include "session/automation.h"
#include "session/options.h"
#include "user_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every page is read relative to this folder, so the test checks the documentation of the tree it
// was built from.
const fs::path kSourceDir = ORV_SOURCE_DIR;
// Only these pages are scanned for examples.
const char* const kPages[] = {"docs/automation.md", "docs/user-guide.md"};

struct Example {
    std::string page;
    int line = 0; // of the opening fence
    std::string kind;
    std::string text;
};

// A line that starts with ``` opens a block when none is open, and the block's kind is the rest of
// that line. For example, "```ini" gives "ini". The next such line closes the block, and the lines
// in between are collected with their newlines.
std::vector<Example> examples_of(const std::string& page) {
    std::ifstream in(kSourceDir / page);
    EXPECT_TRUE(in) << "cannot read " << page;
    std::vector<Example> out;
    std::string line;
    int number = 0;
    Example* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        // rfind(x, 0) == 0 tests whether the line starts with x.
        if (line.rfind("```", 0) != 0) {
            if (open) open->text += line + "\n";
            continue;
        }
        if (open) {
            open = nullptr;
            continue;
        }
        out.push_back({page, number, line.substr(3), ""});
        // The pointer into the vector stays valid because push_back happens only while no block is
        // open.
        open = &out.back();
    }
    // A block still open at the end of the page fails the test.
    EXPECT_EQ(open, nullptr) << page << ": a fenced block is not closed";
    return out;
}

std::vector<Example> examples(const std::string& kind) {
    std::vector<Example> out;
    for (const char* page : kPages)
        for (Example& e : examples_of(page))
            if (e.kind == kind) out.push_back(std::move(e));
    return out;
}

// The words of a line as a shell splits them: blanks separate, double quotes group (and go); a
// '#' after a blank ends the line.
std::vector<std::string> words_of(const std::string& line) {
    // For example, orvantex --script "a b.txt" # go splits into orvantex, --script and a b.txt.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, in_word = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A '#' ends the line only at the start or after a space. Inside quotes, or inside a word
        // as in c#, it is kept.
        if (!quoted && c == '#' && (i == 0 || line[i - 1] == ' ')) break;
        if (c == '"') {
            quoted = !quoted;
            // Setting in_word on a quote lets "" produce an empty word.
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

std::string where(const Example& e) {
    return e.page + ":" + std::to_string(e.line);
}

// What a configuration line sets, read the plain way: KEY=VALUE, a trailing "  # ..." dropped.
std::string value_part(const std::string& line) {
    // "screen=640x480   # WIDTHxHEIGHT" gives "640x480". On a line without '=', npos + 1 wraps to
    // 0 and the whole line becomes the value.
    std::string v = line.substr(line.find('=') + 1);
    const std::size_t comment = v.find(" #");
    if (comment != std::string::npos) v.erase(comment);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.pop_back();
    return v;
}

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orv-docs-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder. If it fails, path_
        // stays empty.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

} // namespace

TEST(DocsExamples, ConfigurationsLoadAndSetWhatTheySay) {
    const std::vector<Example> configs = examples("ini");
    ASSERT_FALSE(configs.empty()) << "no configuration example found";
    for (const Example& e : configs) {
        SCOPED_TRACE(where(e));
        TempFolder dir;
        const fs::path file = dir.path() / "session.ini";
        // Each example is written to its own fresh folder and loaded, and then its lines are read
        // a second time here to see that every key took effect.
        std::ofstream(file) << e.text;
        orv::session::Options o;
        std::string error;
        ASSERT_TRUE(orv::session::load_config(file, &o, &error)) << error;

        std::istringstream lines(e.text);
        std::string line, section;
        std::size_t drives = 0;
        while (std::getline(lines, line)) {
            // Blank lines and '#' lines are skipped. A line starting with '[' changes the section
            // that applies to the lines after it.
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '[') {
                section = line;
                continue;
            }
            const std::string key = line.substr(0, line.find('=')), value = value_part(line);
            if (section == "[session]" && key == "screen") {
                EXPECT_EQ(std::to_string(o.width) + "x" + std::to_string(o.height), value);
            } else if (section == "[session]" && key == "scale") {
                EXPECT_EQ(std::to_string(o.scale), value);
            } else if (section == "[session]" && key == "display") {
                EXPECT_EQ(o.headless, value == "headless");
            } else if (section == "[session]" && key == "path") {
                EXPECT_EQ(o.path, value);
            } else if (section == "[drives]") {
                // The nth line of [drives] must match the nth parsed drive, compared field by
                // field with what parse_drive makes of the same text.
                ASSERT_LT(drives, o.drives.size());
                const orv::session::DriveSpec& d = o.drives[drives++];
                orv::session::DriveSpec expected;
                std::string parse_error;
                ASSERT_TRUE(orv::session::parse_drive(key + "=" + value, &expected, &parse_error))
                    << parse_error;
                EXPECT_EQ(d.letter, expected.letter);
                EXPECT_EQ(d.host, expected.host);
                EXPECT_EQ(d.kind, expected.kind);
                EXPECT_EQ(d.label, expected.label);
            } else {
                // A key this test does not know fails the test, so a page that documents a new
                // setting forces this check to be extended.
                ADD_FAILURE() << "the example sets " << key << " in " << section
                              << ", which this test does not know";
            }
        }
        // The counts must be equal, so loading may not add drives that the example does not list.
        EXPECT_EQ(drives, o.drives.size());
    }
}

// Every `orvantex ...` command line parses, and a script it names is in the tree.
TEST(DocsExamples, CommandLinesParseAndNameScriptsThatExist) {
    const std::vector<Example> commands = examples("sh");
    ASSERT_FALSE(commands.empty()) << "no command line example found";
    for (const Example& e : commands) {
        SCOPED_TRACE(where(e));
        std::istringstream lines(e.text);
        std::string line;
        while (std::getline(lines, line)) {
            const std::vector<std::string> words = words_of(line);
            std::string error;
            // Every line of an sh block must be a command starting with orvantex; a blank line in
            // such a block fails the test.
            ASSERT_FALSE(words.empty());
            ASSERT_EQ(words[0], "orvantex");
            orv::session::Options o;
            ASSERT_TRUE(orv::session::parse_command_line({words.begin() + 1, words.end()}, &o, &error))
                << error;
            // Every drive given is taken, with the kind it names.
            std::size_t drives = 0;
            // Stopping at i + 1 < size means a --drive given as the last word is never read past
            // the end.
            for (std::size_t i = 1; i + 1 < words.size(); ++i) {
                if (words[i] != "--drive") continue;
                ASSERT_LT(drives, o.drives.size());
                const std::string& spec = words[i + 1];
                // The kind is found by the substring ",kind" in the spec and must be the kind that
                // was parsed.
                for (const char* kind : {"removable", "remote", "cdrom", "ramdisk"}) {
                    if (spec.find(std::string(",") + kind) != std::string::npos) {
                        EXPECT_EQ(o.drives[drives].kind, kind);
                    }
                }
                ++drives;
            }
            EXPECT_EQ(drives, o.drives.size());
            if (o.script) {
                // A script path is resolved against the source tree, so the pages may only name
                // scripts that exist there.
                EXPECT_TRUE(fs::exists(kSourceDir / *o.script)) << *o.script;
            }
        }
    }
}

class DocsScripts : public UserTest {
  protected:
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    // The same declaration order as in the other fixture is needed here: backend, then compositor,
    // then automation.
    orv::session::Automation a{&compositor};

    void SetUp() override {
        UserTest::SetUp();
        orv::demo::register_demo();
    }
};

// A script example runs to its end from a fresh folder (its screenshots land there), and what its
// comments say of the demo windows holds afterwards.
TEST_F(DocsScripts, ScriptsRunToTheirEndAndLeaveTheWindowsAsTheySay) {
    const std::vector<Example> scripts = examples("script");
    ASSERT_FALSE(scripts.empty()) << "no script example found";
    const fs::path before = fs::current_path();
    for (const Example& e : scripts) {
        SCOPED_TRACE(where(e));
        TempFolder dir;
        // Changing into the fresh folder makes relative screenshot paths land in it. The working
        // directory is restored before the ASSERT, so a failing script does not leave the process
        // in a folder about to be deleted.
        fs::current_path(dir.path());
        std::istringstream text(e.text);
        std::string line;
        while (std::getline(text, line)) {
            const std::vector<std::string> words = words_of(line);
            if (words.size() == 2 && words[0] == "screenshot")
                fs::create_directories(fs::path(words[1]).parent_path());
        }
        std::istringstream script(e.text);
        std::string error;
        const bool ran = a.run_script(script, &error);
        fs::current_path(before);
        ASSERT_TRUE(ran) << error;

        // clear() resets the end-of-file state, so the seek back to the start can take effect for
        // a second pass.
        text.clear();
        text.seekg(0);
        while (std::getline(text, line)) {
            const std::vector<std::string> words = words_of(line);
            if (words.size() == 2 && words[0] == "screenshot") {
                const fs::path shot = dir.path() / words[1];
                ASSERT_TRUE(fs::exists(shot)) << shot;
                // A file larger than 1000 bytes is taken as evidence that an image was written,
                // not an empty file.
                EXPECT_GT(fs::file_size(shot), 1000u);
            }
        }
        // The desktop script's account of itself: Demo One moved by (60, 40) and clicked last,
        // Demo Three minimized and opened again, Demo Two minimized.
        if (e.text.find("run \"DEMO\"") != std::string::npos) {
            // Demo One starts with its left-top corner at (40, 30), as the dump test shows. Moved
            // by (60, 40), it ends at (100, 70).
            HWND one = FindWindow("DemoWindow", "Demo One"), two = FindWindow("DemoWindow", "Demo Two"),
                 three = FindWindow("DemoWindow", "Demo Three");
            ASSERT_TRUE(one && two && three);
            RECT r;
            GetWindowRect(one, &r);
            EXPECT_EQ(r.left, 100);
            EXPECT_EQ(r.top, 70);
            EXPECT_FALSE(IsIconic(three));
            EXPECT_TRUE(IsIconic(two));
            EXPECT_EQ(GetActiveWindow(), one);
        }
    }
}
