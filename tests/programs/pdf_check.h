// A structural check of a PDF file for the tests: the header, every cross-reference entry
// pointing at its object, startxref at the table, each stream as long as its /Length says, and
// the page count; and qpdf's own check when qpdf is installed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace programs_test {

struct PdfCheck {
    std::string problems; // empty when the file is sound
    int pages = 0;
};

inline PdfCheck CheckPdf(const std::string& pdf) {
    PdfCheck c;
    auto problem = [&](const std::string& p) { c.problems += p + "; "; };
    if (pdf.rfind("%PDF-1.4\n", 0) != 0) problem("no %PDF-1.4 header");
    const std::size_t sx = pdf.rfind("startxref\n");
    if (sx == std::string::npos) {
        problem("no startxref");
        return c;
    }
    const std::size_t xref = std::strtoul(pdf.c_str() + sx + 10, nullptr, 10);
    if (pdf.compare(xref, 5, "xref\n") != 0) {
        problem("startxref does not point at the table");
        return c;
    }
    std::size_t at = xref + 5;
    const unsigned first = std::strtoul(pdf.c_str() + at, nullptr, 10);
    at = pdf.find(' ', at) + 1;
    const unsigned count = std::strtoul(pdf.c_str() + at, nullptr, 10);
    at = pdf.find('\n', at) + 1;
    if (first != 0) problem("the table does not start at object 0");
    for (unsigned n = 0; n < count; ++n, at += 20) {
        const std::string entry = pdf.substr(at, 20);
        if (entry.size() != 20 || (entry[18] != '\r' && entry[18] != ' ') || entry[19] != '\n') {
            problem("entry " + std::to_string(n) + " is not 20 bytes");
            return c;
        }
        if (n == 0) continue;
        const std::size_t offset = std::strtoul(entry.c_str(), nullptr, 10);
        const std::string head = std::to_string(n) + " 0 obj";
        if (entry[17] != 'n' || pdf.compare(offset, head.size(), head) != 0)
            problem("object " + std::to_string(n) + " is not at offset " + std::to_string(offset));
    }
    if (pdf.compare(at, 8, "trailer\n") != 0) problem("no trailer after the table");
    if (pdf.find("/Size " + std::to_string(count), at) == std::string::npos)
        problem("the trailer's /Size is wrong");
    if (pdf.substr(pdf.size() - 6) != "%%EOF\n") problem("no %%EOF at the end");
    // Streams: /Length N, then "stream\n", N bytes, "endstream".
    for (std::size_t s = pdf.find("/Length "); s != std::string::npos; s = pdf.find("/Length ", s + 1)) {
        const std::size_t length = std::strtoul(pdf.c_str() + s + 8, nullptr, 10);
        const std::size_t data = pdf.find("stream\n", s) + 7;
        if (pdf.compare(data + length, 9, "endstream") != 0) problem("a stream's /Length is wrong");
    }
    for (std::size_t p = pdf.find("/Type /Page "); p != std::string::npos;
         p = pdf.find("/Type /Page ", p + 1))
        ++c.pages;
    const std::size_t countAt = pdf.find("/Count ");
    if (countAt == std::string::npos ||
        std::strtoul(pdf.c_str() + countAt + 7, nullptr, 10) != unsigned(c.pages))
        problem("the page tree's /Count is not the number of pages");
    return c;
}

// "" when qpdf accepts the file or is not installed (scripts/install-deps.sh installs it); else
// what it printed.
inline std::string QpdfCheck(const std::string& pdf) {
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "qpdf is not installed: its check is left out\n");
        return "";
    }
    char name[] = "/tmp/kelvad-pdf-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return "cannot make a temporary file";
    close(fd);
    std::ofstream(name, std::ios::binary) << pdf;
    const std::string log = std::string(name) + ".log";
    const int status = std::system(("qpdf --check " + std::string(name) + " >" + log + " 2>&1").c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(name);
    std::filesystem::remove(log);
    return status == 0 ? "" : output;
}

} // namespace programs_test
