// Where a token came from, and the error the compiler stops with.
//
// The compiler stops at the first error: resource scripts are short, and one precise message
// ("orvantex.rc:41: error: ...") is more use than a cascade.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace orv::rc {

struct SourcePos {
    std::shared_ptr<const std::string> file; // shared by every token of one file
    int line = 0;

    std::string to_string() const {
        std::string name = file ? *file : std::string("<input>");
        return line > 0 ? name + ":" + std::to_string(line) : name;
    }
};

class CompileError : public std::runtime_error {
  public:
    CompileError(const SourcePos& pos, const std::string& message)
        : std::runtime_error(pos.to_string() + ": error: " + message), pos_(pos), message_(message) {}

    const SourcePos& pos() const { return pos_; }
    const std::string& message() const { return message_; }

  private:
    SourcePos pos_;
    std::string message_;
};

} // namespace orv::rc
