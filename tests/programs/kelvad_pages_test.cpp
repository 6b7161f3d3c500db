// Kelvad's page layout and its PDF and PostScript files, checked for their structure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pdf_check.h"
#include "programs/kelvad/page_writer.h"

namespace programs_test {
namespace {

using kelvad::LayOutPages;

std::string Lines(int n, const char* prefix = "line ") {
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += prefix + std::to_string(i) + "\r\n";
    return s;
}

// Empty text gives one empty page; CR, LF and CRLF each end a line; a tab moves to the next
// multiple of 8, so "ab\tc" puts c at column 8; 80 characters still fit a line and the 81st wraps;
// a form feed starts a page, but one at either end makes no empty page; \x1A ends the text.
TEST(KelvadPages, LaysOutLinesPagesTabsAndWraps) {
    struct Case {
        std::string text;
        std::vector<kelvad::Page> pages;
    };
    const std::string eighty(80, 'x');
    const Case cases[] = {
        {"", {{}}},
        {"a\r\nb\nc\rd", {{"a", "b", "c", "d"}}},
        {"a\r\n\r\nb\r\n", {{"a", "", "b"}}},
        {"\tx\r\nab\tc", {{"        x", "ab      c"}}},
        {eighty + "\r\n", {{eighty}}},
        {eighty + "yz", {{eighty, "yz"}}},
        {"one\ftwo", {{"one"}, {"two"}}},
        {"\fone\f", {{"one"}}},
        {"kept\x1A"
         "dropped",
         {{"kept"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayOutPages(c.text), c.pages) << c.text;

    // 66 lines fill one page; the 67th starts the second.
    EXPECT_EQ(LayOutPages(Lines(66)).size(), 1u);
    const auto two = LayOutPages(Lines(67));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].size(), 66u);
    EXPECT_EQ(two[1], kelvad::Page{"line 67"});
}

TEST(KelvadPages, TellsTextFromOtherFiles) {
    EXPECT_TRUE(kelvad::LooksLikeText("plain\r\n\ttabbed\fpage\x1A"));
    EXPECT_TRUE(kelvad::LooksLikeText("caf\xE9 \x80"));
    EXPECT_FALSE(kelvad::LooksLikeText(std::string("MZ\x90\0\x03", 5)));
    EXPECT_FALSE(kelvad::LooksLikeText("bell\x07"));
}

TEST(KelvadPages, WritesAPdfWhoseCrossReferencesAreRight) {
    // 70 lines plus one more make 71, so 66 fill page 1 and 5 go to page 2; the last line mixes in
    // the characters PDF strings must escape.
    const auto pages = LayOutPages(Lines(70) + "(parens) back\\slash caf\xE9");
    const std::string pdf = kelvad::WritePdf(pages);
    const PdfCheck check = CheckPdf(pdf);
    EXPECT_TRUE(check.problems.empty()) << check.problems;
    EXPECT_EQ(check.pages, 2);
    // The text is in the page's content, escaped as PDF strings are.
    EXPECT_NE(pdf.find("(line 1) Tj"), std::string::npos);
    // The byte 0xE9 is 233, octal 351, written as an octal escape; parentheses and the backslash
    // each get a backslash.
    EXPECT_NE(pdf.find("(\\(parens\\) back\\\\slash caf\\351) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Courier"), std::string::npos);
    EXPECT_EQ(QpdfCheck(pdf), "") << "qpdf --check refused the file";

    // The check does see a fault: one byte more before the first object moves every offset.
    std::string shifted = pdf;
    // The space goes in before "1 0 obj", so every object then starts one byte later than its
    // recorded offset.
    shifted.insert(pdf.find("1 0 obj"), " ");
    EXPECT_FALSE(CheckPdf(shifted).problems.empty());
}

TEST(KelvadPages, WritesPostScriptPageByPage) {
    const std::string ps = kelvad::WritePostScript(LayOutPages(Lines(67)));
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    EXPECT_NE(ps.find("%%Pages: 2\n"), std::string::npos);
    EXPECT_NE(ps.find("%%Page: 1 1\n"), std::string::npos);
    EXPECT_NE(ps.find("%%Page: 2 2\n"), std::string::npos);
    EXPECT_NE(ps.find("(line 67) 36 750 L\n"), std::string::npos);
    std::size_t showpages = 0;
    // Resumes one past each match so every occurrence counts once; one showpage is expected per
    // page.
    for (std::size_t at = ps.find("showpage"); at != std::string::npos; at = ps.find("showpage", at + 1))
        ++showpages;
    EXPECT_EQ(showpages, 2u);
    // "%%EOF\n" is 6 characters, so it must be the very end of the file.
    EXPECT_EQ(ps.substr(ps.size() - 6), "%%EOF\n");
}

} // namespace
} // namespace programs_test
