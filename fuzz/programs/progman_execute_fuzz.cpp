// Feeds any bytes to Program Manager's DDE execute reader. A text it takes, written again with
// every argument quoted, must read back to the same commands; a text it refuses names why and
// returns no command.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "programs/progman/execute_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const progman::ParsedExecute parsed = progman::ParseExecute(text);
    if (!parsed.ok()) {
        if (!parsed.commands.empty()) std::abort();
        return 0;
    }
    if (parsed.commands.empty()) std::abort();
    std::string again;
    for (const auto& c : parsed.commands) {
        again += "[" + c.name + "(";
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            if (c.args[i].find('"') != std::string::npos) std::abort(); // no argument can hold a quote
            again += (i ? ",\"" : "\"") + c.args[i] + "\"";
        }
        again += ")]";
    }
    const progman::ParsedExecute reread = progman::ParseExecute(again);
    if (!reread.ok() || reread.commands.size() != parsed.commands.size()) std::abort();
    for (std::size_t i = 0; i < parsed.commands.size(); ++i)
        if (reread.commands[i].name != parsed.commands[i].name ||
            reread.commands[i].args != parsed.commands[i].args)
            std::abort();
    return 0;
}
