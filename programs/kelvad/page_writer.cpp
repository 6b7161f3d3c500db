// The layout of text into pages and the two page description writers.
#include "page_writer.h"

#include <algorithm>
#include <cstdio>

namespace kelvad {

namespace {

// US Letter in points; text starts 36 points from the left, with the first baseline 42 points
// below the top (792 - 750).
constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;
constexpr int kLeft = 36;
constexpr int kFirstBaseline = 750;
// 11-point lines for 10-point type: 66 lines from baseline 750 end at 750 - 65 * 11 = 35, just
// above the bottom edge.
constexpr int kLeading = 11;
constexpr int kFontSize = 10;

// A string literal of either language: parentheses and backslashes escaped, everything outside
// printable ASCII as a three-digit octal escape.
std::string Literal(const std::string& line) {
    std::string out = "(";
    for (unsigned char c : line) {
        // "a(b)" becomes "(a\(b\))", a tab becomes "\011", and every byte above 126 is also
        // written in octal.
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + ")";
}

std::string PdfContent(const Page& page) {
    // Font, leading and start point are set once; every line after the first is preceded by T*,
    // which moves down one leading.
    std::string s = "BT\n/F1 " + std::to_string(kFontSize) + " Tf\n" + std::to_string(kLeading) + " TL\n" +
                    std::to_string(kLeft) + " " + std::to_string(kFirstBaseline) + " Td\n";
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (i > 0) s += "T* ";
        s += Literal(page[i]) + " Tj\n";
    }
    return s + "ET\n";
}

} // namespace

bool LooksLikeText(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c < 32 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 26) return false;
    return true;
}

std::vector<Page> LayOutPages(std::string_view text) {
    if (const std::size_t eof = text.find('\x1A'); eof != std::string_view::npos) text = text.substr(0, eof);
    // Layout starts with one empty page, so an empty text yields one empty page.
    std::vector<Page> pages(1);
    std::string line;
    auto endLine = [&] {
        // A full page of 66 lines is closed only when another line arrives, so no page is opened
        // that stays empty.
        if (static_cast<int>(pages.back().size()) == kLinesPerPage) pages.emplace_back();
        pages.back().push_back(line);
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one line end, and a lone CR or LF is one each: "a\r\n\nb" gives "a", "",
            // "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endLine();
        } else if (c == '\f') {
            // A pending partial line is ended first; a page opens only if the current one has
            // lines, so two form feeds in a row make no blank page.
            if (!line.empty()) endLine();
            if (!pages.back().empty()) pages.emplace_back();
        } else {
            // Wrapping happens before the 81st character is added: an 85-character line becomes
            // lines of 80 and 5.
            if (static_cast<int>(line.size()) == kColumns) endLine();
            if (c == '\t') {
                // Tabs pad to the next multiple of 8, capped at 80: from column 5 to 8, from
                // column 77 to 80, and the next character then wraps.
                const std::size_t to = std::min<std::size_t>((line.size() / 8 + 1) * 8, kColumns);
                line.append(to - line.size(), ' ');
            } else {
                line += c;
            }
        }
    }
    if (!line.empty()) endLine();
    // Drops the empty page a closing form feed opened, while keeping at least one page.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back(); // a closing form feed
    return pages;
}

std::string WritePdf(const std::vector<Page>& pages) {
    // Objects: 1 catalog, 2 page tree, 3 font, then for page i its page (4 + 2i) and contents (5 + 2i).
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        // Each object's byte offset is recorded before it is appended, and its number is the count
        // so far, so call order fixes numbering: catalog 1, page tree 2, font 3.
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += (i ? " " : "") + std::to_string(4 + 2 * i) + " 0 R";
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(kPageWidth) + " " +
               std::to_string(kPageHeight) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
               std::to_string(5 + 2 * i) + " 0 R >>");
        const std::string content = PdfContent(pages[i]);
        // Length is the content's byte count, including its final newline, and "endstream" follows
        // directly.
        object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    const std::size_t xref = out.size();
    // Entry 0 is the free head, so the entry count and /Size are the objects plus one; every entry
    // is exactly 20 bytes: 10-digit offset, space, 5-digit generation, space, flag, space,
    // newline.
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    // startxref is the byte offset of "xref", taken before the table was appended.
    out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string WritePostScript(const std::vector<Page>& pages) {
    // The prolog copies Courier without FID, sets ISOLatin1Encoding and defines it as
    // Courier-Latin1; "string x y L" moves to the point and shows the string.
    std::string out = "%!PS-Adobe-3.0\n%%Creator: Kelvad\n%%Pages: " + std::to_string(pages.size()) +
                      "\n%%DocumentNeededResources: font Courier\n%%BoundingBox: 0 0 " +
                      std::to_string(kPageWidth) + " " + std::to_string(kPageHeight) +
                      "\n%%EndComments\n%%BeginProlog\n" +
                      "/Courier findfont dup length dict begin\n"
                      "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
                      "  /Encoding ISOLatin1Encoding def currentdict end\n"
                      "/Courier-Latin1 exch definefont pop\n"
                      "/L { moveto show } bind def\n%%EndProlog\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The font is set on each page, so each page carries its own font setting.
        out += "%%Page: " + n + " " + n + "\n/Courier-Latin1 findfont " + std::to_string(kFontSize) +
               " scalefont setfont\n";
        for (std::size_t l = 0; l < pages[i].size(); ++l)
            out += Literal(pages[i][l]) + " " + std::to_string(kLeft) + " " +
                   std::to_string(kFirstBaseline - static_cast<int>(l) * kLeading) + " L\n";
        out += "showpage\n";
    }
    return out + "%%Trailer\n%%EOF\n";
}

} // namespace kelvad
