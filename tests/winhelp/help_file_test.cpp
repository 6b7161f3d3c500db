// The help file format, the topic layout, and the help files the viewer brings along.
#include <gtest/gtest.h>

#include <set>

#include "programs/winhelp/help_file.h"
#include "programs/winhelp/topic_layout.h"
#include "winhelp_fixture.h"

namespace winhelp_test {
namespace {

using winhelp::HelpFile;
using winhelp::ParseHelpFile;

// The line starting with ";" yields nothing, and "@contents 7" comes before topic 7 yet is
// accepted, so the contents context is checked only once every topic has been read.
TEST(HelpFileFormat, ReadsTopicsParagraphsBulletsLinksAndKeywords) {
    const auto r = ParseHelpFile("; a comment\r\n"
                                 "@help Sample Help\r\n"
                                 "@contents 7\r\n"
                                 "@topic 5 First\r\n"
                                 "@keywords alpha; Beta ;\r\n"
                                 "One line\r\n"
                                 "joined to the next.\r\n"
                                 "\r\n"
                                 "- a bullet with {a link|7} inside\r\n"
                                 "- another bullet\r\n"
                                 "@topic 7 Second\r\n"
                                 "@keywords aardvark\r\n"
                                 "Back to {the first|5}.\r\n");
    ASSERT_TRUE(r.file.has_value()) << r.error;
    const HelpFile& f = *r.file;
    EXPECT_EQ(f.title, "Sample Help");
    EXPECT_EQ(f.contents, 7);
    ASSERT_EQ(f.topics.size(), 2u);
    const auto& first = f.topics[0];
    EXPECT_EQ(first.context, 5);
    EXPECT_EQ(first.title, "First");
    // The two text lines join with one space into a paragraph, the blank line ends it, and each
    // line starting "- " is a bullet paragraph of its own: three paragraphs in all.
    ASSERT_EQ(first.paragraphs.size(), 3u);
    EXPECT_FALSE(first.paragraphs[0].bullet);
    ASSERT_EQ(first.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(first.paragraphs[0].runs[0].text, "One line joined to the next.");
    EXPECT_TRUE(first.paragraphs[1].bullet);
    ASSERT_EQ(first.paragraphs[1].runs.size(), 3u);
    // A link splits its line into three runs; only the middle one carries a target, the context
    // after the bar.
    EXPECT_EQ(first.paragraphs[1].runs[0].text, "a bullet with ");
    EXPECT_EQ(first.paragraphs[1].runs[1].text, "a link");
    EXPECT_EQ(first.paragraphs[1].runs[1].target, 7);
    EXPECT_EQ(first.paragraphs[1].runs[2].text, " inside");
    EXPECT_TRUE(first.paragraphs[2].bullet);
    // The keyword index is sorted without regard to case.
    const auto keywords = f.Keywords();
    // "alpha; Beta ;" gives two keywords, trimmed and with the empty piece after the last
    // semicolon dropped, and topic 7 adds "aardvark": three. In byte order "Beta" would come
    // first, since capitals sort before small letters.
    ASSERT_EQ(keywords.size(), 3u);
    EXPECT_EQ(keywords[0].first, "aardvark");
    EXPECT_EQ(keywords[1].first, "alpha");
    EXPECT_EQ(keywords[2].first, "Beta");
    EXPECT_EQ(keywords[2].second, 5);
}

TEST(HelpFileFormat, RefusesBrokenFilesNamingTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"@topic 1 T\nx\n", "line 1: the file does not begin with an @help line"},
        {"", "line 1: the file does not begin with an @help line"},
        {"@help H\n", "the file has no topic"},
        {"@help H\ntext\n", "line 2: text before the first @topic"},
        {"@help H\n@topic x T\n", "line 2: @topic needs a context number"},
        {"@help H\n@topic 1 A\n@topic 1 B\n", "line 3: the context 1 is used twice"},
        {"@help H\n@topic 1 A\nsee {there|2}\n", "line 3: a link to the missing topic 2"},
        {"@help H\n@topic 1 A\nsee {there|2\n", "line 3: a link without its closing }"},
        {"@help H\n@topic 1 A\nsee {there}\n", "line 3: a link needs the form {text|context}"},
        {"@help H\n@contents 9\n@topic 1 A\n", "line 2: @contents names a missing topic"},
        {"@help H\n@picture x\n", "line 2: unknown directive @picture"},
    };
    for (const auto& c : cases) {
        const auto r = ParseHelpFile(c.text);
        EXPECT_FALSE(r.file.has_value()) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

// `asked` holds the contexts that must exist; the rest of the loop walks the links outward from
// the contents topic.
TEST(HelpFileFormat, TheShippedFilesHaveTheTopicsProgramsAskForAndNoOrphans) {
    const struct {
        const char* name;
        std::vector<long> asked; // contexts programs open directly
    } files[] = {{"orvantex.hlp", {900, 920, 930}}, {"winhelp.hlp", {}}};
    for (const auto& shipped_file : files) {
        SCOPED_TRACE(shipped_file.name);
        const auto r = ParseHelpFile(shipped(shipped_file.name));
        ASSERT_TRUE(r.file.has_value()) << r.error;
        const HelpFile& f = *r.file;
        for (long context : shipped_file.asked)
            EXPECT_NE(f.Find(context), nullptr) << context;
        // Every topic can be reached from the contents by following links.
        std::set<long> reached = {f.contents};
        // insert().second is true only the first time a context is seen, so each topic is expanded
        // once and links that lead back never loop.
        std::vector<long> open = {f.contents};
        while (!open.empty()) {
            // ParseHelpFile refuses links and contents that name missing topics, so Find returns a
            // topic for every context pushed here.
            const winhelp::Topic* t = f.Find(open.back());
            open.pop_back();
            for (const auto& p : t->paragraphs)
                for (const auto& run : p.runs)
                    if (run.target && reached.insert(*run.target).second) open.push_back(*run.target);
        }
        for (const auto& t : f.topics)
            EXPECT_TRUE(reached.count(t.context)) << "topic " << t.context << " cannot be reached";
    }
}

TEST(TopicLayout, WrapsWordsWithinTheWidthAndKeepsALinksWordsTogether) {
    const auto r = ParseHelpFile("@help H\n@topic 1 Title\naaa bbb {ccc ddd|1} eee\n- fff\n");
    ASSERT_TRUE(r.file.has_value()) << r.error;
    winhelp::TextMetrics m;
    // Ten pixels a character, whatever the kind of text, makes every x and y below a matter of
    // counting letters.
    m.width = [](std::string_view text, winhelp::TextKind) { return static_cast<int>(text.size()) * 10; };
    m.lineHeight = 14;
    m.titleHeight = 18;
    // Room for two words a line: 8 + "aaa bbb" (70) + 8 margin = 86.
    const auto layout = winhelp::LayoutTopic(r.file->topics[0], 90, m);
    std::vector<std::string> words;
    // Only pieces below the top margin are kept, which leaves out the title.
    for (const auto& p : layout.pieces)
        if (p.y > winhelp::kMargin)
            words.push_back(p.text + "@" + std::to_string(p.x) + "," + std::to_string(p.y) +
                            (p.link >= 0 ? "#" + std::to_string(p.link) : ""));
    const int body = winhelp::kMargin + 18 + 7; // below the title and half a line
    // "bbb" starts at 8 + "aaa " (40) = 48. "ccc ddd" is one link run, 70 wide, so it starts a
    // line rather than splitting, and " eee" after it would reach 118 > 90. The bullet sits 49
    // below the first line: two lines (28), one more line (14) and a half-line gap (7) before a
    // new paragraph.
    const std::vector<std::string> expected = {
        "aaa@8," + std::to_string(body),
        "bbb@48," + std::to_string(body),
        "ccc ddd@8," + std::to_string(body + 14) + "#0", // one piece: its underline runs on
        "eee@8," + std::to_string(body + 28),
        "\x95@12," + std::to_string(body + 49),
        "fff@24," + std::to_string(body + 49),
    };
    EXPECT_EQ(words, expected);
    // Links are numbered in the order they appear; targets[0] is the context link 0 jumps to.
    ASSERT_EQ(layout.targets, std::vector<long>{1});
    // x = 50 lies inside "ccc ddd" (8 to 78) on the second line, giving link 0; on the first line
    // it falls within the plain word "bbb", giving -1.
    EXPECT_EQ(winhelp::LinkAt(layout, 50, body + 14 + 3), 0);
    EXPECT_EQ(winhelp::LinkAt(layout, 50, body + 3), -1);
}

} // namespace
} // namespace winhelp_test
