// Feeds any bytes to the help viewer's file reader. A file it takes must hold together: every
// link and the contents name a topic of the file, and every topic lays out inside any width.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "programs/winhelp/help_file.h"
#include "programs/winhelp/topic_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const winhelp::ParseResult r = winhelp::ParseHelpFile(text);
    if (!r.file) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    const winhelp::HelpFile& f = *r.file;
    if (!f.Find(f.contents)) std::abort();
    winhelp::TextMetrics m;
    m.width = [](std::string_view s, winhelp::TextKind) { return static_cast<int>(s.size()) * 7; };
    for (const winhelp::Topic& t : f.topics) {
        for (const auto& p : t.paragraphs)
            for (const auto& run : p.runs)
                if (run.target && !f.Find(*run.target)) std::abort();
        for (int width : {1, 40, 300}) {
            const winhelp::TopicLayout layout = winhelp::LayoutTopic(t, width, m);
            for (const winhelp::Piece& piece : layout.pieces)
                if (piece.link >= static_cast<int>(layout.targets.size()) || piece.y < 0 ||
                    piece.y + piece.height > layout.height)
                    std::abort();
        }
    }
    return 0;
}
