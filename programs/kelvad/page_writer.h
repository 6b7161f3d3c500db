// Text laid out in pages, and written as PDF 1.4 or PostScript with the standard Courier font.
// Window-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvad {

inline constexpr int kLinesPerPage = 66;
inline constexpr int kColumns = 80;

using Page = std::vector<std::string>;

// True when the bytes read as text: no byte below 32 other than tab, line feed, carriage return,
// form feed and the end-of-file mark (26).
bool LooksLikeText(std::string_view bytes);

// Pages of at most 66 lines: CR LF, LF and lone CR end lines, tabs go to the next multiple of 8
// columns, a line longer than 80 columns goes on in the next line, a form feed starts a new page
// (none on a page still empty, and none after the last).
// An empty text is one empty page; the end-of-file mark and what follows it are not printed.
std::vector<Page> LayOutPages(std::string_view text);

// A whole PDF 1.4 file: US Letter pages (612 x 792 points), Courier 10 point on 11 point lines,
// the ANSI (code page 1252) characters in WinAnsiEncoding, with a cross-reference table whose
// offsets are the objects' byte offsets.
std::string WritePdf(const std::vector<Page>& pages);

// A whole PostScript (DSC 3.0) file of the same pages, Courier re-encoded to ISO Latin 1.
std::string WritePostScript(const std::vector<Page>& pages);

} // namespace kelvad
